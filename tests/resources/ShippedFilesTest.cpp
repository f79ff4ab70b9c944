/*
 * Checks the resource files of the game in the source tree: card pictures, sound effects, the logo
 * and the desktop entry. Pictures and sounds go through Qt's own decoders, so a file with the
 * right name but broken content fails too. The tests share no state. Most of the work lies in the
 * decks, where each picture is compared with each other one of its deck: 24 pictures already make
 * 276 pairs.
 */
#include <QAudioDecoder>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QHash>
#include <QSvgRenderer>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QString kResources = QStringLiteral(VELQUORIN_SOURCE_DIR "/resources");

// These are also the folder names under Cards, so capitals and spaces have to match exactly. A
// deck missing from this list is not checked.
const QStringList kDecks = {"70s", "80s", "Animals", "Classic Cars", "Cyberpunk", "Kids",
                            "Bronze Exclusive", "Silver Exclusive", "Gold Exclusive", "Platinum Exclusive"};

// Mean difference per colour channel (0...255) of two pictures shown at card size.
double differenceAtCardSize(const QImage& a, const QImage& b)
{
    // Bringing both pictures to the same size and 32-bit format lets the loops below compare them
    // pixel by pixel. Smooth scaling blends neighbouring pixels, so tiny details hardly count.
    const QImage x = a.scaled(110, 110, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    const QImage y = b.scaled(110, 110, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int row = 0; row < 110; ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < 110; ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                + std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    // There are 110 * 110 * 3 = 36300 channel values. If each differs by 6, the sum is 217800 and
    // the result 6.0, which is just too little for the deck test, as it demands more than 6.0.
    return double(sum) / (110.0 * 110.0 * 3.0);
}

} // namespace

TEST(ShippedDecks, EachHasAtLeast24DistinctSquarePicturesWithPlainNames)
{
    // Only lowercase ASCII letters before the extension: "cat.png" passes, "Cat.png" and
    // "cat2.png" do not.
    static const QRegularExpression plainName(QStringLiteral("^[a-z]+\\.png$"));
    for (const QString& deck : kDecks) {
        const QDir dir(kResources + QStringLiteral("/Cards/") + deck);
        ASSERT_TRUE(dir.exists()) << qPrintable(deck);
        const QStringList files = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        EXPECT_GE(files.size(), 24) << qPrintable(deck);
        QList<QImage> pictures;
        QSet<QByteArray> hashes;
        for (const QString& name : files) {
            EXPECT_TRUE(plainName.match(name).hasMatch()) << qPrintable(deck + "/" + name);
            QImageReader reader(dir.filePath(name));
            // The reader looks at the content as well as the name, so a JPEG renamed to .png is
            // reported here.
            EXPECT_EQ(reader.format(), QByteArray("png")) << qPrintable(deck + "/" + name);
            const QImage picture = reader.read();
            // Going on without this picture would shift the pictures against the file names, and
            // the last loop uses the same index for both.
            ASSERT_FALSE(picture.isNull()) << qPrintable(deck + "/" + name);
            EXPECT_EQ(picture.size(), QSize(512, 512)) << qPrintable(deck + "/" + name);
            // Hashing pixels instead of file bytes also finds the same picture saved twice with
            // different compression. At the expected width a row has 512 * 4 = 2048 bytes and no
            // padding, so only pixels enter the hash.
            const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
            hashes.insert(QCryptographicHash::hash(
                QByteArrayView(reinterpret_cast<const char*>(rgb.constBits()), rgb.sizeInBytes()), QCryptographicHash::Sha1));
            pictures.append(picture);
        }
        EXPECT_EQ(hashes.size(), files.size()) << qPrintable(deck) << " holds identical pictures";
        // Clearly different at card size, not just a pixel apart.
        for (int i = 0; i < pictures.size(); ++i)
            for (int j = i + 1; j < pictures.size(); ++j)
                EXPECT_GT(differenceAtCardSize(pictures[i], pictures[j]), 6.0)
                    << qPrintable(deck + ": " + files[i] + " looks like " + files[j]);
    }
}

TEST(ShippedSounds, EachEffectDecodesAndIsShort)
{
    const QStringList names = {"card_flip", "card_done", "card_reset", "done", "revanche_request", "message_received",
                               "card_next_round", "got_achievement"};
    for (const QString& name : names) {
        const QString path = kResources + QStringLiteral("/Sounds/") + name + QStringLiteral(".mp3");
        ASSERT_TRUE(QFile::exists(path)) << qPrintable(path);
        QAudioDecoder decoder;
        qint64 decodedMicroseconds = 0;
        bool finished = false;
        bool failed = false;
        // Adding up the decoded buffers measures the audio that really came out, not a length
        // stated in the file.
        QObject::connect(&decoder, &QAudioDecoder::bufferReady, [&] { decodedMicroseconds += decoder.read().duration(); });
        QObject::connect(&decoder, &QAudioDecoder::finished, [&] { finished = true; });
        QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), [&] { failed = true; });
        decoder.setSource(QUrl::fromLocalFile(path));
        decoder.start();
        // Waiting here runs the event loop that delivers the decoder's signals. An error ends the
        // wait as well, so a broken file does not use up the 20 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished || failed; }, 20000)) << qPrintable(name);
        EXPECT_FALSE(failed) << qPrintable(name) << ": " << qPrintable(decoder.errorString());
        // The limits are in microseconds: an effect lasts from 0.1 to 1.5 seconds.
        EXPECT_GE(decodedMicroseconds, 100000) << qPrintable(name);
        EXPECT_LE(decodedMicroseconds, 1500000) << qPrintable(name);
    }
}

TEST(ShippedLogo, SvgSourceAndLargePicture)
{
    QSvgRenderer svg(kResources + QStringLiteral("/Velquorin.svg"));
    EXPECT_TRUE(svg.isValid());
    const QImage png(kResources + QStringLiteral("/Velquorin.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_GE(png.width(), 512);
    EXPECT_EQ(png.width(), png.height());
}

TEST(ShippedDesktopEntry, StartsTheGameWithItsIcon)
{
    // Desktop entries are not INI files (';' separates list items), so read the key=value lines directly.
    QFile file(kResources + QStringLiteral("/" VELQUORIN_APP_ID ".desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    ASSERT_FALSE(lines.isEmpty());
    // The group header must be the very first line; even a comment or a blank line above it fails
    // the test.
    EXPECT_EQ(lines.first(), QStringLiteral("[Desktop Entry]"));
    QHash<QString, QString> entry;
    for (const QString& line : lines) {
        // Splitting at the first '=' keeps later ones in the value. A position of 0 or -1 means
        // that there is no key, which drops blank lines and the group header. If a key is
        // repeated, the last line wins.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && !line.startsWith(QLatin1Char('#')))
            entry.insert(line.left(eq), line.mid(eq + 1));
    }
    EXPECT_EQ(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(entry.value(QStringLiteral("Name")), QStringLiteral("Velquorin"));
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral("velquorin"));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), QStringLiteral(VELQUORIN_APP_ID));
    EXPECT_EQ(entry.value(QStringLiteral("Categories")), QStringLiteral("Game;BoardGame;"));
}
