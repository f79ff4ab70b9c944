/*
 * These tests drive a MemoryGame the way a player would and check what it derives from settings
 * and which pictures it deals. A test first writes settings, deck folders or the fake photo
 * library, then reads getters or starts a game. Test pictures carry a number, so a dealt card can
 * be traced back to its source file. Alerts are queued on the test scheduler, so a test has to run
 * the pending work before it looks at them.
 */
#include "model/ModelTestSupport.h"
#include "model/PictureFiles.h"

#include <QSignalSpy>

namespace {
using Access = MemoryGameTestAccess;

// Collapses the board to its distinct picture numbers. Both cards of a pair give the same number,
// so a correct board of 6 pairs yields 6 entries; fewer would mean that one picture was used for
// two pairs.
QSet<int> dealtNumbers(const QList<MemoryCard>& cards)
{
    QSet<int> out;
    for (const MemoryCard& card : cards)
        out.insert(pictureNumber(card.image));
    return out;
}
} // namespace

using DerivedValues = ModelTest;
using Deal = ModelTest;

// Walks one game through changing settings, which works because the getters follow the stored
// value at the time of the call rather than at construction.
TEST_F(DerivedValues, BoardLayoutFollowsTheClampedCardAmount)
{
    MemoryGame& g = makeGame();
    struct Case {
        std::optional<qint64> stored;
        qint64 amount, pairs, columns, rows;
    };
    // Stored amounts are forced into 1 to 6: nothing stored, 0 and -4 all act as 1, and 9 acts as
    // 6.
    const Case cases[] = {
        {std::nullopt, 1, 6, 4, 3}, {0, 1, 6, 4, 3}, {-4, 1, 6, 4, 3}, {2, 2, 8, 4, 4},  {3, 3, 10, 5, 4},
        {4, 4, 12, 6, 4},           {5, 5, 14, 7, 4}, {6, 6, 20, 8, 5}, {9, 6, 20, 8, 5},
    };
    for (const Case& c : cases) {
        // The game and its settings are shared by the cases, so "nothing stored" has to be made by
        // removing the key, not by skipping the write.
        if (c.stored)
            tp.settings.setInteger(QStringLiteral("AmountCards"), *c.stored);
        else
            tp.settings.remove(QStringLiteral("AmountCards"));
        EXPECT_EQ(g.amountCards(), c.amount);
        EXPECT_EQ(g.pairsPerRound(), c.pairs);
        EXPECT_EQ(g.cardColumns(), c.columns);
        EXPECT_EQ(g.cardRows(), c.rows);
        // The grid must have no gap and no card too many: amount 3 gives 5 columns by 4 rows, 20
        // places for 10 pairs.
        EXPECT_EQ(g.cardColumns() * g.cardRows(), 2 * g.pairsPerRound());
    }
    // The stored amount 2 would mean 8 pairs; the online override 4 gives 12, so the override wins
    // while it is set.
    tp.settings.setInteger(QStringLiteral("AmountCards"), 2);
    Access::setOnlineDeckOverrideSize(g, 4);
    EXPECT_EQ(g.pairsPerRound(), 12);
    // The override passes through the same upper limit as a stored amount, so 40 becomes 6.
    Access::setOnlineDeckOverrideSize(g, 40);
    EXPECT_EQ(g.amountCards(), 6);
}

TEST_F(DerivedValues, RoundsDeckAlbumAndFolderAreReadFromTheSettings)
{
    MemoryGame& g = makeGame();
    EXPECT_EQ(g.configuredMaxRounds(), 1);
    // Round counts have a lower limit of 1, but 99 passes unchanged, unlike the card amount with
    // its limit of 6.
    for (const auto& [stored, rounds] : {std::pair<qint64, qint64>{0, 1}, {-3, 1}, {99, 99}, {2, 2}}) {
        tp.settings.setInteger(QStringLiteral("AmountRounds"), stored);
        EXPECT_EQ(g.configuredMaxRounds(), rounds) << stored;
    }

    EXPECT_EQ(g.cardDeck(), QStringLiteral("Cyberpunk"));
    struct DeckCase {
        const char* stored;
        const char* deck;
        std::optional<QString> album;
    };
    // Only the outer blanks of a deck name are dropped, while the album name is trimmed again
    // after the prefix: "iPhoto:   Summer 2024  " keeps its inner blanks as a deck but yields the
    // album "Summer 2024". A prefix with nothing behind it names no album.
    const DeckCase decks[] = {
        {"  Kids  ", "Kids", std::nullopt},
        {"", "", std::nullopt},
        {"   ", "", std::nullopt},
        {"iPhoto: Summer ", "iPhoto: Summer", QStringLiteral("Summer")},
        {"iPhoto:   Summer 2024  ", "iPhoto:   Summer 2024", QStringLiteral("Summer 2024")},
        {"iPhoto: ", "iPhoto:", std::nullopt},
        {"iPhoto", "iPhoto", std::nullopt},
    };
    for (const DeckCase& c : decks) {
        useDeck(QString::fromUtf8(c.stored));
        EXPECT_EQ(g.cardDeck(), QString::fromUtf8(c.deck)) << c.stored;
        EXPECT_EQ(g.selectedPhotoAlbumName(), c.album) << c.stored;
    }
    // A blank override counts as none and leaves the stored deck in force; a real one is trimmed
    // and replaces it.
    useDeck(QStringLiteral("Kids"));
    Access::setOnlineDeckOverrideName(g, QStringLiteral("  "));
    EXPECT_EQ(g.cardDeck(), QStringLiteral("Kids"));
    Access::setOnlineDeckOverrideName(g, QStringLiteral(" 80s "));
    EXPECT_EQ(g.cardDeck(), QStringLiteral("80s"));

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("file.txt"));
    writeFile(file, "x");
    // The path must lead to an existing folder. Empty text, blanks, a plain file and a missing
    // entry each give no URL.
    for (const QString& path : {QString(), QStringLiteral("   "), file, folder.filePath(QStringLiteral("gone"))}) {
        tp.settings.setText(QStringLiteral("CustomImageFolderPath"), path);
        EXPECT_FALSE(g.customImageFolderURL()) << path.toStdString();
    }
    // Blanks around a valid path are removed before the folder is looked up.
    tp.settings.setText(QStringLiteral("CustomImageFolderPath"), QStringLiteral(" ") + folder.path() + QStringLiteral(" "));
    EXPECT_EQ(g.customImageFolderURL(), QDir(folder.path()).absolutePath());
}

TEST_F(DerivedValues, NamesClockAndShopFollowTheState)
{
    tp.settings.setText(QStringLiteral("PlayerOneName"), QStringLiteral("  Ann  "));
    tp.settings.setInteger(QStringLiteral("PlayerTwoName"), 5); // not a text: ""
    MemoryGame& g = makeGame();
    EXPECT_EQ(g.playerOneName(), QStringLiteral("  Ann  ")) << "names are read untrimmed";
    // Unlike the single getter, the list is trimmed and replaces an unusable name with the
    // localized default, so callers can display it directly.
    EXPECT_EQ(g.playerNames(), (QStringList{QStringLiteral("Ann"), L("player_two")}));
    EXPECT_FALSE(g.canStartVersusGame());
    // A line break is white space too, so this name still counts as empty and blocks the versus
    // game.
    g.setPlayerTwoName(QStringLiteral(" \n"));
    EXPECT_FALSE(g.canStartVersusGame());
    g.setPlayerTwoName(QStringLiteral("Bo"));
    EXPECT_TRUE(g.canStartVersusGame());
    // Two versus names do not satisfy this check: versus mode is off and no solo name has been
    // entered.
    EXPECT_FALSE(g.canStartGame());
    EXPECT_EQ(g.headerText(), L("enter_name"));

    // Minutes are not carried over into hours, so 6000 seconds read as 100:00.
    for (const auto& [seconds, text] : {std::pair<qint64, const char*>{0, "00:00"}, {59, "00:59"}, {3599, "59:59"}, {3600, "60:00"}, {6000, "100:00"}}) {
        Access::setElapsedSeconds(g, seconds);
        EXPECT_EQ(g.formattedElapsedTime(), QString::fromLatin1(text));
    }

    EXPECT_TRUE(g.isSoloShopAvailable());
    // Versus mode closes the shop in local play. It stays switched on below, which shows that the
    // online mode reopens the shop regardless of it, though not the solo shop.
    g.setIsVersusMode(true);
    EXPECT_FALSE(g.isShopAvailable());
    Access::setGameMode(g, GameMode::online);
    EXPECT_FALSE(g.isSoloShopAvailable());
    EXPECT_TRUE(g.isShopAvailable());
}

// Six pictures are just what the smallest board needs, so a single one lost or used twice would
// show in the set of numbers.
TEST_F(Deal, ABoardOfExactlyTheDecksPicturesIsDealtFaceDownInPairs)
{
    writeDeck(QStringLiteral("Kids"), 6);
    useDeck(QStringLiteral("Kids"));
    tp.settings.setInteger(QStringLiteral("AmountRounds"), 3);
    MemoryGame& g = makeGame();
    // The spy is attached before the start, so the count of 1 below belongs to that start alone.
    QSignalSpy status(&tp.notifier, &Notifier::gameStatusChanged);
    g.setPlayerName(QStringLiteral("  Ann "));
    g.startNewGame();

    ASSERT_EQ(g.cards().size(), 12);
    EXPECT_EQ(dealtNumbers(g.cards()), (QSet<int>{0, 1, 2, 3, 4, 5}));
    QSet<QUuid> ids;
    for (qsizetype i = 0; i < g.cards().size(); ++i) {
        const MemoryCard& card = g.cards()[i];
        EXPECT_FALSE(card.isFaceUp || card.isMatched);
        // Cards of a local deal carry no picture key.
        EXPECT_TRUE(card.imageKey.isEmpty());
        EXPECT_EQ(pictureNumber(g.cards()[partnerOf(i)].image), pictureNumber(card.image));
        ids.insert(card.id);
    }
    // The two cards of a pair share pairID but must differ in id, since a tapped card has to be
    // told from its partner.
    EXPECT_EQ(ids.size(), 12);
    EXPECT_EQ(Access::adjacencyPenalty(g, g.cards()), 0) << "a seeded 6-pair deal finds an order without touching pairs";
    EXPECT_TRUE(g.isGameActive());
    // The start trims the entered name and writes the trimmed form both to the game and to the
    // settings.
    EXPECT_EQ(g.playerName(), QStringLiteral("Ann"));
    EXPECT_EQ(tp.settings.text(QStringLiteral("PlayerName")), QStringLiteral("Ann"));
    EXPECT_EQ(tp.settings.integer(QStringLiteral("GameIsActive")), 1);
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(g.headerText(), L("round_of_rounds", {"1", "3"}));
    // A failed deal queues its alert, so an empty list proves nothing until the queue has run.
    tp.scheduler.runPending();
    EXPECT_TRUE(tp.alerts.shown.isEmpty());
}

// With 30 pictures for 6 pairs, the choice itself can vary from round to round, not just the order
// of the cards.
TEST_F(Deal, ALargerDeckDealsADifferentChoiceEachRound)
{
    writeDeck(QStringLiteral("Animals"), 30);
    useDeck(QStringLiteral("Animals"));
    tp.settings.setInteger(QStringLiteral("AmountRounds"), 4);
    MemoryGame& g = makeGame();
    g.setPlayerName(QStringLiteral("Ann"));
    g.startNewGame();
    // Equal choices collapse in this set of sets. Two entries are enough to show that the rounds
    // do not repeat one fixed choice; repeats among the four are allowed.
    QSet<QSet<int>> choices;
    for (int round = 1; round <= 4; ++round) {
        ASSERT_EQ(g.currentRound(), round);
        const QSet<int> dealt = dealtNumbers(g.cards());
        EXPECT_EQ(dealt.size(), 6);
        choices.insert(dealt);
        // Clearing the board makes the game deal the next round; after the fourth it completes the
        // game instead.
        clearBoard();
    }
    EXPECT_GT(choices.size(), 1);
    EXPECT_TRUE(g.gameCompleted());
}

// Every source holds five pictures, one fewer than the smallest board needs, so the cases differ
// only in the text the player gets.
TEST_F(Deal, APictureShortFailsWithTheSourcesText)
{
    QTemporaryDir folder;
    writePictures(folder.path(), 5);
    tp.settings.setText(QStringLiteral("CustomImageFolderPath"), folder.path());
    writeDeck(QStringLiteral("Kids"), 5);
    FakePhotoLibrary& photos = tp.fakePhotos();
    for (int i = 0; i < 5; ++i) {
        const QString id = QStringLiteral("photo%1").arg(i);
        photos.libraryImages.append(id);
        photos.pictures.insert(id, numberedPicture(i));
    }
    photos.addAlbum(QStringLiteral("Summer"), photos.libraryImages);

    struct Case {
        const char* deck;
        QString text;
    };
    // The plain deck's text names the needed pairs and the round; the other three name only the
    // needed pairs.
    const Case cases[] = {
        {"Kids", L("not_enough_images_for_round", {"6", "1"})},
        {"Custom Folder", L("custom_folder_not_enough_images", {"6"})},
        {"iPhoto", L("iphoto_not_enough_images", {"6"})},
        {"iPhoto: Summer", L("iphoto_not_enough_images_in_album", {"6"})},
    };
    MemoryGame& g = makeGame();
    g.setPlayerName(QStringLiteral("Ann"));
    for (const Case& c : cases) {
        useDeck(QString::fromLatin1(c.deck));
        // The game and the alert list are reused, so alerts of the previous case must go before
        // the next one is counted.
        tp.alerts.shown.clear();
        QSignalSpy status(&tp.notifier, &Notifier::gameStatusChanged);
        g.startNewGame();
        EXPECT_EQ(g.headerText(), c.text) << c.deck;
        EXPECT_FALSE(g.isGameActive());
        // No partial board is left behind: five available pairs are discarded rather than shown.
        EXPECT_TRUE(g.cards().isEmpty());
        EXPECT_EQ(g.currentRound(), 1);
        EXPECT_EQ(tp.settings.integer(QStringLiteral("GameIsActive")), 0);
        EXPECT_EQ(status.count(), 2) << "active, then inactive again";
        EXPECT_TRUE(tp.alerts.shown.isEmpty()) << "the alert waits for the next turn of the main loop";
        tp.scheduler.runPending();
        ASSERT_EQ(tp.alerts.shown.size(), 1) << c.deck;
        const AlertRequest& alert = tp.alerts.shown[0];
        EXPECT_EQ(alert.style, AlertStyle::Warning);
        EXPECT_EQ(alert.message, QStringLiteral("Velquorin"));
        EXPECT_EQ(alert.informativeText, c.text);
        EXPECT_EQ(alert.buttons, QStringList{QStringLiteral("OK")});
    }
}

// Broken files must neither become cards nor count towards the pictures that are needed.
TEST_F(Deal, UnreadableFilesOfAFolderAreSkipped)
{
    QTemporaryDir folder;
    writePictures(folder.path(), 6);
    for (const char* name : {"broken1.png", "broken2.jpg", "broken3.webp"})
        writeFile(folder.filePath(QString::fromLatin1(name)), "not a picture");
    tp.settings.setText(QStringLiteral("CustomImageFolderPath"), folder.path());
    useDeck(QStringLiteral("Custom Folder"));
    MemoryGame& g = makeGame();
    g.setPlayerName(QStringLiteral("Ann"));
    g.startNewGame();
    EXPECT_EQ(dealtNumbers(g.cards()), (QSet<int>{0, 1, 2, 3, 4, 5}));

    // Eight files remain, but only five of them can be read. The deal must fail, so the number of
    // files alone does not decide.
    QFile::remove(folder.filePath(QStringLiteral("p05.png")));
    g.startNewGame();
    EXPECT_FALSE(g.isGameActive());
    EXPECT_EQ(g.headerText(), L("custom_folder_not_enough_images", {"6"}));
}

// Each refused deck prints exactly one line, and the deck name appears in it as it was entered.
TEST_F(Deal, MissingFoldersAndForeignDeckNamesPrintTheirLineAndDealNothing)
{
    writeDeck(QStringLiteral("Kids"), 6);
    MemoryGame& g = makeGame();
    g.setPlayerName(QStringLiteral("Ann"));
    struct Case {
        const char* deck;
        QString line;
    };
    // The trailing slash belongs to the expected text, because the deck name is appended to it
    // directly. "../Cards/Kids" would resolve to the existing Kids folder, yet it is refused as
    // well.
    const QString cards = QDir(resources.path()).filePath(QStringLiteral("Cards/"));
    const Case cases[] = {
        {"", QStringLiteral("CardDeck ist leer")},
        {"Nowhere", QStringLiteral("Ordnerinhalt konnte nicht gelesen werden: ") + cards + QStringLiteral("Nowhere")},
        {"../Cards/Kids", QStringLiteral("Ordnerinhalt konnte nicht gelesen werden: ") + cards + QStringLiteral("../Cards/Kids")},
        {"Custom Folder", QStringLiteral("Kein gültiger benutzerdefinierter Bildordner gesetzt")},
    };
    for (const Case& c : cases) {
        useDeck(QString::fromUtf8(c.deck));
        // A fresh capture for each case, opened after the deck is set, holds only what this start
        // prints.
        ConsoleCapture console;
        g.startNewGame();
        EXPECT_FALSE(g.isGameActive()) << c.deck;
        EXPECT_EQ(console.lines(), QStringList{c.line}) << c.deck;
    }

    // A missing resource folder gives a different line from a missing deck. The second platform
    // has settings of its own, so the deck is stored there again, and it is declared before the
    // game so that it outlives it.
    TestPlatform noResources;
    noResources.setResourcesRoot(resources.filePath(QStringLiteral("absent")));
    noResources.settings.setText(QStringLiteral("CardDeck"), QStringLiteral("Kids"));
    MemoryGame bare(noResources.platform());
    bare.setPlayerName(QStringLiteral("Ann"));
    ConsoleCapture console;
    bare.startNewGame();
    EXPECT_EQ(console.lines(), QStringList{QStringLiteral("Bundle-Ordner Cards/Kids nicht gefunden")});
}

// Goes through the photo states in sequence on one game: refused access, a missing album, a usable
// album, a limited library and an empty one. The alert list is cleared between the steps whose
// alerts are counted.
TEST_F(Deal, PhotoLibraryAsksOnceAndItsAlertsComeBeforeTheDealsAlert)
{
    FakePhotoLibrary& photos = tp.fakePhotos();
    for (int i = 0; i < 30; ++i) {
        const QString id = QStringLiteral("photo%1").arg(i);
        photos.libraryImages.append(id);
        photos.pictures.insert(id, numberedPicture(i));
    }
    photos.addAlbum(QStringLiteral("Summer"), photos.libraryImages.mid(0, 8));
    MemoryGame& g = makeGame();
    g.setPlayerName(QStringLiteral("Ann"));

    // Refused at the first deal: asked once, then the access alert and the deal's alert, in that order.
    photos.status = PhotoAuthorizationStatus::notDetermined;
    photos.answer = PhotoAuthorizationStatus::denied;
    useDeck(QStringLiteral("iPhoto"));
    g.startNewGame();
    // The second start meets the refusal already given: it must not ask again but still reports
    // both alerts.
    g.startNewGame();
    tp.scheduler.runPending();
    EXPECT_EQ(photos.requests, 1);
    QStringList shown;
    for (const AlertRequest& a : tp.alerts.shown)
        shown.append(a.message + QLatin1Char('/') + a.informativeText);
    const QString denied = L("iphoto_access_denied") + QLatin1Char('/') + L("iphoto_access_denied_info");
    const QString short6 = QStringLiteral("Velquorin/") + L("iphoto_not_enough_images", {"6"});
    // Two starts queue two alerts each, and the queue keeps their order, so the pairs follow one
    // another without mixing.
    EXPECT_EQ(shown, (QStringList{denied, short6, denied, short6}));
    EXPECT_EQ(tp.alerts.shown[0].buttons, QStringList{L("ok")});

    // An album that is gone.
    photos.status = PhotoAuthorizationStatus::authorized;
    tp.alerts.shown.clear();
    useDeck(QStringLiteral("iPhoto: Winter"));
    g.startNewGame();
    tp.scheduler.runPending();
    ASSERT_EQ(tp.alerts.shown.size(), 2);
    EXPECT_EQ(tp.alerts.shown[0].message, L("iphoto_album_not_found"));
    EXPECT_EQ(tp.alerts.shown[1].informativeText, L("iphoto_not_enough_images_in_album", {"6"}));

    // An album: at most one board's worth of pictures is requested, at card size.
    photos.imageRequests.clear();
    tp.alerts.shown.clear();
    useDeck(QStringLiteral("iPhoto: Summer"));
    g.startNewGame();
    EXPECT_TRUE(g.isGameActive());
    // The album offers 8 pictures and the board needs 6; loading the other two would be wasted
    // work.
    EXPECT_EQ(photos.imageRequests.size(), 6);
    EXPECT_EQ(photos.requestedSizes.value(0), QSize(512, 512));
    // Numbers from 8 to 29 exist only outside the album, so one of them here would mean that the
    // whole library had been used.
    for (const int n : dealtNumbers(g.cards()))
        EXPECT_LT(n, 8);

    // A limited library with 3 pictures, and one whose assets yield no picture.
    photos.status = PhotoAuthorizationStatus::limited;
    photos.libraryImages = photos.libraryImages.mid(0, 3);
    useDeck(QStringLiteral("iPhoto"));
    g.startNewGame();
    EXPECT_FALSE(g.isGameActive());
    photos.libraryImages = {};
    g.startNewGame();
    tp.scheduler.runPending();
    // Three pictures cause just the shortage alert. The empty library adds its own alert and then
    // the shortage, which makes three.
    ASSERT_EQ(tp.alerts.shown.size(), 3);
    EXPECT_EQ(tp.alerts.shown[1].message, L("iphoto_no_images_found"));
    EXPECT_EQ(tp.alerts.shown[2].informativeText, L("iphoto_not_enough_images", {"6"}));
}

// The online loader returns each picture with a key taken from its file name, and it takes plain
// deck names only.
TEST_F(Deal, TheOnlineRoomLoaderKeysAPlainDecksPictures)
{
    writeDeck(QStringLiteral("Animals"), 30);
    writeDeck(QStringLiteral("Kids"), 8);
    // Neither file may reach the result, so the folder still counts as 8 pictures.
    writeFile(deckFolder(QStringLiteral("Kids")) + QStringLiteral("/note.txt"), "x");
    writeFile(deckFolder(QStringLiteral("Kids")) + QStringLiteral("/broken.webp"), "x");
    MemoryGame& g = makeGame();

    const QList<KeyedPicture> twelve = Access::onlineRoomPictures(g, QStringLiteral("Animals"), 12);
    ASSERT_EQ(twelve.size(), 12);
    // The key is the file name without its suffix, with the number padded to two digits: picture 7
    // has the key "p07".
    for (const KeyedPicture& p : twelve)
        EXPECT_EQ(p.key, QStringLiteral("p%1").arg(pictureNumber(p.image), 2, 10, QLatin1Char('0')));

    // Asking for 12 from a folder of 8 returns all 8 instead of failing; the caller has to check
    // the size.
    const QList<KeyedPicture> all = Access::onlineRoomPictures(g, QStringLiteral("Kids"), 12);
    ASSERT_EQ(all.size(), 8);
    const std::optional<QStringList> listing =
        PictureFiles::list(deckFolder(QStringLiteral("Kids")), {QStringLiteral("png")}, PictureFiles::Order::listing);
    // When the whole folder is returned, its pictures follow the listing order, so a key can be
    // compared by position.
    for (qsizetype i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].key, PictureFiles::key(listing->value(i)));

    // An empty name, anything that contains a path part and an unknown folder all give an empty
    // list. "../Cards/Kids" and "Kids/" do so although the Kids folder exists.
    for (const char* deck : {"", "..", "../Cards/Kids", "Kids/", "Nowhere"})
        EXPECT_TRUE(Access::onlineRoomPictures(g, QString::fromLatin1(deck), 6).isEmpty()) << deck;
}

TEST_F(Deal, PairIndexLookupFindsTheNthPictureOfTheSourcesOrder)
{
    QDir().mkpath(deckFolder(QStringLiteral("Kids")));
    // The files are written out of order on purpose: the lookup must go by name, not by creation.
    for (const auto& [name, number] : {std::pair<const char*, int>{"b.png", 2}, {"A.png", 1}, {"c.jpg", 3}})
        ASSERT_TRUE(numberedPicture(number).save(deckFolder(QStringLiteral("Kids")) + QLatin1Char('/') + QLatin1String(name)));
    writeFile(deckFolder(QStringLiteral("Kids")) + QStringLiteral("/B-broken.png"), "x");
    useDeck(QStringLiteral("Kids"));
    MemoryGame& g = makeGame();
    const PictureList pictures = Access::loadImages(g);
    // The count covers four candidate files, including the broken one, because it does not depend
    // on decoding them. The lookup skips the broken file, so index 2 is c.jpg and index 3 has
    // nothing left.
    EXPECT_EQ(pictures.candidateCount(), 4);
    EXPECT_EQ(pictureNumber(pictures.pictureAt(0).value()), 1);
    EXPECT_EQ(pictureNumber(pictures.pictureAt(1).value()), 2);
    EXPECT_EQ(pictureNumber(pictures.pictureAt(2).value()), 3);
    EXPECT_FALSE(pictures.pictureAt(3));
}
