/*
 * Sets up what the model tests run on: a MemoryGame over fake platform services, a repeatable
 * random source, and pictures that can still be told apart after loading. A test usually writes
 * its decks and settings first, calls makeGame, and then drives the board through tap and the
 * helpers built on it. These helpers dereference the fixture's game and read its cards afresh, so
 * they work only after makeGame. Resources live in a temporary folder that belongs to the fixture.
 */
#pragma once

#include "model/MemoryGame.h"
#include "platform/Localization.h"
#include "support/FakePhotoLibrary.h"
#include "support/TestPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <random>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Tests name this struct instead of the model's own fields and setters, so a rename inside
// MemoryGame is followed here.
struct MemoryGameTestAccess {
    static void setGameMode(MemoryGame& g, GameMode mode) { g.setGameMode(mode); }
    static void setConnection(MemoryGame& g, const OnlineConnectionState& state) { g.setOnlineConnectionState(state); }
    static void setOnlineDeckOverrideSize(MemoryGame& g, std::optional<qint64> size) { g.setOnlineDeckOverrideSize(size); }
    static void setOnlineDeckOverrideName(MemoryGame& g, std::optional<QString> name) { g.setOnlineDeckOverrideName(name); }
    static void setElapsedSeconds(MemoryGame& g, qint64 seconds) { g.setElapsedSeconds(seconds); }
    static bool isCheckingPair(const MemoryGame& g) { return g.m_isCheckingPair; }
    static std::optional<qint64> firstSelectedIndex(const MemoryGame& g) { return g.m_firstSelectedIndex; }
    static PictureList loadImages(MemoryGame& g) { return g.loadImages(); }
    static QList<KeyedPicture> onlineRoomPictures(MemoryGame& g, const QString& deck, qint64 pairs)
    {
        return g.loadImagesAndKeysForOnlineRoom(deck, pairs);
    }
    static qint64 adjacencyPenalty(const MemoryGame& g, const QList<MemoryCard>& cards) { return g.adjacencyPenalty(cards); }
};

// Every text shows its key and the arguments it was given, so tests see which were passed.
class KeyEchoTranslator final : public QTranslator {
public:
    // Context, disambiguation and plural count are ignored, so a key gives the same text wherever
    // it is asked for. The placeholders stay in the text for the formatting step to fill.
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        return QString::fromUtf8(sourceText) + QStringLiteral("[%1|%2|%3]");
    }
    // A QTranslator that has loaded no file counts as empty by default; this one makes up its
    // texts, so it has to say that it has some.
    bool isEmpty() const override { return false; }
};

// Gives the text to expect for a key. The echoed form depends on the fixture's translator being
// installed at the time of the call.
inline QString L(const char* key, const QStringList& args = {})
{
    return Localization::format(QString::fromLatin1(key), args);
}

// A seeded random source that replays the same draws every run.
inline RandomSource seededRandom(unsigned seed)
{
    // Copies of the returned function share this engine, so a copy continues the sequence instead
    // of replaying it from the seed.
    auto engine = std::make_shared<std::mt19937>(seed);
    // The bound must be at least 1, because a bound of 0 would ask for the range 0 to -1. Standard
    // libraries may map the same seed to different values, so tests should not spell out the drawn
    // numbers.
    return [engine](qint64 bound) { return std::uniform_int_distribution<qint64>(0, bound - 1)(*engine); };
}

// A small picture whose first pixel's red value tells which one it is.
inline QImage numberedPicture(int number, QSize size = {8, 8})
{
    QImage image(size, QImage::Format_RGB32);
    // The number must lie in 0 to 255 to be a valid colour part; 40 gives red 40, green 215, blue
    // 90.
    image.fill(QColor(number, 255 - number, 90));
    return image;
}

inline int pictureNumber(const QImage& image)
{
    // The -1 cannot clash with a real number, so a picture that failed to decode shows up in
    // comparisons.
    return image.isNull() ? -1 : image.pixelColor(0, 0).red();
}

// Writes `count` numbered pictures "p00.png", "p01.png", ... into `folder`.
inline void writePictures(const QString& folder, int count, int firstNumber = 0)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const int n = firstNumber + i;
        // Padding to two digits makes name order equal number order up to 99: 7 becomes p07.png. A
        // failed assertion leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(numberedPicture(n).save(QStringLiteral("%1/p%2.png").arg(folder).arg(n, 2, 10, QLatin1Char('0'))));
    }
}

// The folder must exist already, since opening a file does not create it. An existing file is
// overwritten.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A model on fakes, with its resources in a temporary folder: Cards/<deck>/ and Sounds/.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::installTranslator(&translator);
        ASSERT_TRUE(resources.isValid());
        tp.setResourcesRoot(resources.path());
        QDir().mkpath(resources.filePath(QStringLiteral("Sounds")));
    }
    void TearDown() override
    {
        // The game goes first, so that it is destroyed while the translator is still installed.
        game.reset();
        QCoreApplication::removeTranslator(&translator);
    }

    MemoryGame& makeGame(unsigned seed = 7)
    {
        // A second call destroys the earlier game, which leaves references to it dangling.
        game = std::make_unique<MemoryGame>(tp.platform(), seededRandom(seed));
        return *game;
    }
    QString deckFolder(const QString& deck) const { return resources.filePath(QStringLiteral("Cards/") + deck); }
    void writeDeck(const QString& deck, int count) { writePictures(deckFolder(deck), count); }
    void useDeck(const QString& deck) { tp.settings.setText(QStringLiteral("CardDeck"), deck); }

    // Index of the other card of the pair of the card at `index`.
    qsizetype partnerOf(qsizetype index) const
    {
        const QList<MemoryCard>& cards = game->cards();
        for (qsizetype i = 0; i < cards.size(); ++i) {
            if (i != index && cards[i].pairID == cards[index].pairID)
                return i;
        }
        return -1;
    }
    // Index of a card that is not the partner of `index` and not yet matched.
    qsizetype strangerOf(qsizetype index) const
    {
        // Gives -1 when only the pair of `index` is left, so a miss needs at least two unmatched
        // pairs.
        const QList<MemoryCard>& cards = game->cards();
        for (qsizetype i = 0; i < cards.size(); ++i) {
            if (i != index && cards[i].pairID != cards[index].pairID && !cards[i].isMatched)
                return i;
        }
        return -1;
    }
    qsizetype firstUnmatched() const
    {
        const QList<MemoryCard>& cards = game->cards();
        for (qsizetype i = 0; i < cards.size(); ++i) {
            if (!cards[i].isMatched)
                return i;
        }
        return -1;
    }
    // The index must be on the board; the -1 of the finders above is not valid here.
    void tap(qsizetype index) { game->flipCard(game->cards().at(index)); }
    // Finds one pair.
    void matchOnePair()
    {
        // Needs an unmatched card, because partnerOf would otherwise index the list with -1.
        const qsizetype a = firstUnmatched();
        const qsizetype b = partnerOf(a);
        tap(a);
        tap(b);
    }
    // Turns two cards that do not match, and lets them turn back.
    void missOnce()
    {
        const qsizetype a = firstUnmatched();
        tap(a);
        tap(strangerOf(a));
        tp.scheduler.advance(std::chrono::milliseconds(1000));
    }
    // Clears one round at most. Finishing a round can deal a fresh board, and without the check of
    // the round number the loop would play on into it; a game of two rounds therefore takes two
    // calls.
    void clearBoard()
    {
        while (game->isGameActive() && firstUnmatched() >= 0) {
            const qint64 round = game->currentRound();
            matchOnePair();
            if (game->currentRound() != round)
                break;
        }
    }
    void enableAllSounds()
    {
        for (const char* key : {"PlaySounds", "PlaySoundsCardFlip", "PlaySoundsCardReset", "PlaySoundsCardDone", "PlaySoundsNextRound",
                                "PlaySoundsGameDone", "PlaySoundsMessageReceived", "PlaySoundsAchievement", "PlaySoundsRematchRequest"})
            tp.settings.setInteger(QString::fromLatin1(key), 1);
        tp.settings.setInteger(QStringLiteral("VolumeSound"), 50);
        // The files hold no real audio. The next-round sound gets a file and a switch too, so a
        // test that finds it unplayed knows that neither was lacking.
        for (const char* name : {"card_flip", "card_done", "card_reset", "done", "revanche_request", "message_received",
                                 "card_next_round", "got_achievement"})
            writeFile(resources.filePath(QStringLiteral("Sounds/%1.mp3").arg(QString::fromLatin1(name))), "mp3");
    }

    KeyEchoTranslator translator;
    // Declared before the game, so it is destroyed after it.
    TestPlatform tp;
    QTemporaryDir resources;
    std::unique_ptr<MemoryGame> game;
};

// Collects the program's console lines while it lives.
class ConsoleCapture {
public:
    ConsoleCapture()
    {
        // A message handler is a plain function pointer and cannot capture, hence the static
        // pointer. It has room for one capture at a time.
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
            // Comparing through QByteArray compares the characters, not the pointers. Messages of
            // other categories are dropped, and nothing is passed on to the previous handler.
            if (s_lines && context.category && QByteArray(context.category) == "velquorin")
                s_lines->append(message);
        });
    }
    ~ConsoleCapture()
    {
        // The old handler returns before the pointer is cleared.
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    const QStringList& lines() const { return m_lines; }

private:
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};
