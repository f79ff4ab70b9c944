/*
 * Checks the way from picture files to the images a game is dealt: listing and decoding files,
 * choosing among them, and reading a photo folder by albums. Most selection tests replace files
 * with made-up item names and a decoder that returns numbered pictures or a null image. Each
 * result can thus be traced back to its item, and counting the decoder's calls shows how much work
 * a selection costs. Random choices come from fixed seeds, so a failure repeats.
 */
#include "model/ModelTestSupport.h"
#include "model/PictureFiles.h"
#include "model/PictureList.h"
#include "platform/FolderPhotoLibrary.h"

#include <QFileInfo>

#include <atomic>
#include <limits>

namespace {
QStringList fileNames(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

// A list of numbered pictures whose decoder counts its calls; the numbers in `broken` do not decode.
struct CountingList {
    // Shared with the decoder that the list keeps, so the test sees the calls made through it. It
    // is declared before the list because the constructor hands it to the decoder.
    std::shared_ptr<int> decodes = std::make_shared<int>(0);
    PictureList list;
    CountingList(int count, QList<int> broken = {})
    {
        QStringList items;
        for (int i = 0; i < count; ++i)
            items.append(QStringLiteral("item%1.png").arg(i));
        list = PictureList(items, [decodes = decodes, broken](const QString& item) {
            ++*decodes;
            // Cuts the number out of the name: "item12.png" loses its first four characters, then
            // the four of ".png", which leaves 12.
            const int n = item.mid(4).chopped(4).toInt();
            return broken.contains(n) ? QImage() : numberedPicture(n);
        });
    }
};

QList<int> numbers(const QList<QImage>& pictures)
{
    QList<int> out;
    for (const QImage& p : pictures)
        out.append(pictureNumber(p));
    return out;
}
} // namespace

TEST(PictureFiles, ListsByFileNameCaseInsensitivelyWithoutHiddenFilesOrOtherTypes)
{
    QTemporaryDir dir;
    // The contents are not pictures at all; listing goes by name alone and decodes nothing.
    for (const char* name : {"b.png", "A.jpg", "c.GIF", ".hidden.png", "d.JPEG"})
        writeFile(dir.filePath(QString::fromLatin1(name)), "x");
    // A folder named like a picture must not be listed either.
    QDir().mkpath(dir.filePath(QStringLiteral("sub.png")));
    const QStringList bundle{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")};
    // Extensions match in any case, so d.JPEG passes for "jpeg", while c.GIF is left out because
    // its type was not asked for.
    EXPECT_EQ(fileNames(PictureFiles::list(dir.path(), bundle, PictureFiles::Order::byFileName).value()),
              (QStringList{QStringLiteral("A.jpg"), QStringLiteral("b.png"), QStringLiteral("d.JPEG")}));

    QTemporaryDir custom;
    for (const char* name : {"z.bmp", "y.heic", "x.TIFF"})
        writeFile(custom.filePath(QString::fromLatin1(name)), "x");
    const QStringList folder{QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                             QStringLiteral("heic"), QStringLiteral("webp"), QStringLiteral("tiff")};
    EXPECT_EQ(fileNames(PictureFiles::list(custom.path(), folder, PictureFiles::Order::byFileName).value()),
              (QStringList{QStringLiteral("x.TIFF"), QStringLiteral("y.heic")}));

    // A folder that does not exist gives no list at all, which a caller can tell from an empty
    // one.
    EXPECT_FALSE(PictureFiles::list(dir.filePath(QStringLiteral("missing")), bundle, PictureFiles::Order::byFileName));
}

TEST(PictureFiles, OnlyPlainNamesAreFolderNames)
{
    // Dots inside a name are fine, as in "a..b"; only the whole names "." and ".." are special.
    for (const char* name : {"Kids", "Classic Cars", "70s", "a..b"})
        EXPECT_TRUE(PictureFiles::isPlainName(QString::fromUtf8(name))) << name;
    // A name that passes is a single path component, so joining it to a folder cannot lead
    // elsewhere. The embedded NUL is rejected too, since system calls taking C strings would see
    // the name end there.
    for (const QString& name : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../Kids"), QStringLiteral("Kids/x"),
                                QStringLiteral("a\\b"), QStringLiteral("/etc"), QStringLiteral("Ki") + QChar(u'\0') + QStringLiteral("ds")})
        EXPECT_FALSE(PictureFiles::isPlainName(name)) << name.toStdString();
}

TEST(PictureFiles, DecodesAtMostCardSizeFillingTheSquare)
{
    QTemporaryDir dir;
    struct Case {
        QSize stored;
        const char* format;
        QSize decoded;
    };
    // The shorter side is brought down to 512 and the longer one is then cut: 1000x3000 becomes
    // 512x1536, then 512x512. With 600x400 the shorter side is already below 512, so nothing is
    // scaled and only the width is cut.
    const Case cases[] = {
        {{2000, 1000}, "png", {512, 512}}, // filled to 1024x512, centre cut
        {{1000, 3000}, "jpg", {512, 512}},
        {{600, 400}, "png", {512, 400}},  // no upscaling: only cut
        {{300, 200}, "png", {300, 200}},
        {{512, 512}, "png", {512, 512}},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("p%1x%2.%3").arg(c.stored.width()).arg(c.stored.height()).arg(QLatin1String(c.format)));
        ASSERT_TRUE(numberedPicture(40, c.stored).save(path));
        EXPECT_EQ(PictureFiles::decode(path).size(), c.decoded) << path.toStdString();
    }
    writeFile(dir.filePath(QStringLiteral("broken.png")), "not a picture");
    // Unreadable contents give a null image, which the lists below take as the sign to skip an
    // item.
    EXPECT_TRUE(PictureFiles::decode(dir.filePath(QStringLiteral("broken.png"))).isNull());
    // Only the last suffix is cut off, so names with dots keep the rest.
    EXPECT_EQ(PictureFiles::key(QStringLiteral("/x/cat.v2.png")), QStringLiteral("cat.v2"));
}

TEST(PictureList, LargePicturesOfFormatsThatDecodeWholeAllLoadSideBySide)
{
    // They share a memory budget while decoding; a broken file (of unknown size) takes all of it.
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
        paths.append(dir.filePath(QStringLiteral("big%1.png").arg(i)));
        // Each is scaled to about 614x512 and then cut to the square.
        ASSERT_TRUE(numberedPicture(i, {1200, 1000}).save(paths.last()));
    }
    paths.insert(2, dir.filePath(QStringLiteral("broken.png")));
    writeFile(paths.at(2), "not a picture");
    // Asking for all five means every file is tried, whatever order the seed gives. Four images
    // must come back, so the broken file may neither block the others nor leave a null image in
    // the result.
    const QList<QImage> pictures = PictureList::ofFiles(paths).randomSelection(5, seededRandom(4));
    ASSERT_EQ(pictures.size(), 4);
    for (const QImage& picture : pictures)
        EXPECT_EQ(picture.size(), QSize(512, 512));
}

TEST(PictureList, DecodesOnlyWhatTheSelectionNeedsAndSkipsBrokenPictures)
{
    CountingList healthy(2000);
    EXPECT_EQ(healthy.list.randomSelection(20, seededRandom(1)).size(), 20);
    // As many decodes as pictures wanted: the other 1980 candidates are never opened.
    EXPECT_EQ(*healthy.decodes, 20);

    // Three broken out of ten leave exactly seven, so the selection has to keep replacing failures
    // until it has found every good one.
    CountingList someBroken(10, {0, 1, 2});
    const QList<QImage> chosen = someBroken.list.randomSelection(7, seededRandom(2));
    EXPECT_EQ(chosen.size(), 7);
    // Also catches a null image, whose number would be -1.
    for (const int n : numbers(chosen))
        EXPECT_GE(n, 3);

    CountingList tooFew(8, {5});
    // Too few good pictures give a shorter result, not a failure.
    EXPECT_EQ(tooFew.list.randomSelection(8, seededRandom(3)).size(), 7);
    EXPECT_TRUE(tooFew.list.randomSelection(0, seededRandom(3)).isEmpty());
}

TEST(PictureList, ConcurrentDecodingChoosesWhatOneAtATimeWouldAndDecodesNoMore)
{
    QStringList items;
    for (int i = 0; i < 60; ++i)
        items.append(QString::number(i));
    // Makes a decoder around the given counter, so that each list counts on its own.
    const auto decoder = [](std::shared_ptr<std::atomic<int>> decodes) {
        return [decodes](const QString& item) {
            // The counter is atomic because concurrent decoding calls this from several threads.
            ++*decodes;
            const int n = item.toInt();
            // Fails for 1, 5, 9 and so on: 15 of the 60 items.
            return n % 4 == 1 ? QImage() : numberedPicture(n);
        };
    };
    for (const unsigned seed : {1u, 2u, 3u}) {
        auto sequentialDecodes = std::make_shared<std::atomic<int>>(0);
        auto concurrentDecodes = std::make_shared<std::atomic<int>>(0);
        const PictureList sequential(items, decoder(sequentialDecodes));
        const PictureList concurrent(items, decoder(concurrentDecodes), PictureList::Decoding::concurrent);
        // Both sides get a source with the same seed. The numbers are compared as lists, so the
        // order of the pictures must agree too, whichever decode finishes first.
        EXPECT_EQ(numbers(concurrent.randomSelection(20, seededRandom(seed))), numbers(sequential.randomSelection(20, seededRandom(seed))));
        // Decoding ahead must not cost extra calls. This is checked before first() adds its own
        // decodes to the counters.
        EXPECT_EQ(concurrentDecodes->load(), sequentialDecodes->load());
        // With every fourth item broken, the first 30 good pictures reach up to item 39.
        EXPECT_EQ(numbers(concurrent.first(30)), numbers(sequential.first(30)));
    }
}

TEST(PictureList, RandomSelectionIsUniformOverThePicturesThatDecode)
{
    CountingList list(10, {4});
    QList<int> hits(10, 0);
    // One source serves all trials; seeding anew in each would repeat a single choice 9000 times.
    const RandomSource random = seededRandom(11);
    const int trials = 9000;
    for (int t = 0; t < trials; ++t) {
        for (const int n : numbers(list.list.randomSelection(3, random)))
            ++hits[n];
    }
    EXPECT_EQ(hits[4], 0);
    // 9 loadable pictures, 3 of them per trial: each is expected 3000 times.
    for (int n = 0; n < 10; ++n) {
        if (n != 4) {
            // The standard deviation is about 45, so 200 leaves ample room for chance. Replacing
            // the broken picture by its neighbour would lift number 5 far past 3200.
            EXPECT_NEAR(hits[n], 3000, 200) << n;
        }
    }
}

TEST(PictureList, PictureAtCountsThePicturesThatDecodeInOrder)
{
    CountingList list(6, {1});
    EXPECT_EQ(pictureNumber(list.list.pictureAt(0).value()), 0);
    EXPECT_EQ(pictureNumber(list.list.pictureAt(3).value()), 4);
    // Item 1 is broken, so index 3 is item 4, and finding it decodes items 0 to 4. The first call
    // cost one decode, and its result was not reused.
    EXPECT_EQ(*list.decodes, 1 + 5);
    // An index from outside beyond the candidates decodes nothing.
    EXPECT_FALSE(list.list.pictureAt(6));
    // The largest index would overflow if the code added one to it before comparing.
    EXPECT_FALSE(list.list.pictureAt(std::numeric_limits<qsizetype>::max()));
    EXPECT_EQ(*list.decodes, 1 + 5);
    // Within the six candidates but beyond the five that decode, so this is known only after
    // trying them.
    EXPECT_FALSE(list.list.pictureAt(5));
    EXPECT_FALSE(list.list.pictureAt(-1));
    EXPECT_EQ(numbers(list.list.first(3)), (QList<int>{0, 2, 3}));
}

TEST(PictureList, KeyedSelectionTakesARandomChoiceOrEverythingInOrder)
{
    CountingList many(30);
    const QList<KeyedPicture> chosen = many.list.keyedSelection(12, seededRandom(5));
    ASSERT_EQ(chosen.size(), 12);
    QSet<QString> keys;
    for (const KeyedPicture& p : chosen) {
        // Key and image must stay together through the shuffle: the picture numbered 7 has to
        // carry "item7".
        EXPECT_EQ(p.key, QStringLiteral("item%1").arg(pictureNumber(p.image)));
        keys.insert(p.key);
    }
    // A set drops duplicates, so 12 keys mean 12 different pictures.
    EXPECT_EQ(keys.size(), 12);
    EXPECT_EQ(*many.decodes, 12);

    // Here -1 means that no item is broken: 8 items with 12 wanted. The other case wants 13 of 13
    // items, of which number 3 fails. Neither leaves a choice, so the result keeps the list's
    // order although a random source is passed.
    for (const int broken : {-1, 3}) {
        CountingList few(broken < 0 ? 8 : 13, {broken});
        const QList<KeyedPicture> all = few.list.keyedSelection(broken < 0 ? 12 : 13, seededRandom(5));
        QStringList got;
        for (const KeyedPicture& p : all)
            got.append(p.key);
        QStringList expected;
        for (int i = 0; i < (broken < 0 ? 8 : 13); ++i) {
            if (i != broken)
                expected.append(QStringLiteral("item%1").arg(i));
        }
        EXPECT_EQ(got, expected) << "broken " << broken;
    }
}

TEST(FolderPhotoLibrary, AsksOnceRemembersTheAnswerAndReadsAlbumsFromSubfolders)
{
    TestPlatform tp;
    QTemporaryDir pictures;
    writePictures(pictures.path(), 2);
    writePictures(pictures.filePath(QStringLiteral("Summer")), 3, 10);
    writeFile(pictures.filePath(QStringLiteral("Summer/clip.mp4")), "video");
    // Neither this nested folder nor the hidden one below may turn up as an album or add pictures.
    writePictures(pictures.filePath(QStringLiteral("Summer/deeper")), 1, 30);
    writePictures(pictures.filePath(QStringLiteral(".hidden")), 1, 40);

    FolderPhotoLibrary library(tp.settings, tp.alerts, pictures.path());
    EXPECT_EQ(library.authorizationStatus(), PhotoAuthorizationStatus::notDetermined);
    tp.alerts.answers.push_back({1, {}}); // the second button refuses
    EXPECT_EQ(library.requestAuthorization(), PhotoAuthorizationStatus::denied);
    EXPECT_EQ(library.requestAuthorization(), PhotoAuthorizationStatus::denied);
    // The second request was answered from memory, so only one alert appeared.
    EXPECT_EQ(tp.alerts.shown.size(), 1);
    // A new library on the same settings knows the answer, so it is kept there and not in the
    // object.
    EXPECT_EQ(FolderPhotoLibrary(tp.settings, tp.alerts, pictures.path()).authorizationStatus(), PhotoAuthorizationStatus::denied);

    const QList<PhotoAlbum> albums = library.albums();
    ASSERT_EQ(albums.size(), 1);
    EXPECT_EQ(albums[0].title, QStringLiteral("Summer"));
    // Two pictures in the top folder and three in Summer; the video does not count here.
    EXPECT_EQ(library.imageAssets().size(), 2 + 3);
    EXPECT_EQ(library.assets(albums[0]).size(), 3 + 1) << "an album holds every media type";
    // A small picture is not enlarged to the requested size.
    EXPECT_EQ(library.image(library.imageAssets().last(), {512, 512}).size(), QSize(8, 8));
    EXPECT_TRUE(library.image(QStringLiteral("/etc/hostname"), {512, 512}).isNull());
}
