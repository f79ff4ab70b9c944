/*
 * Provides the common ground for the dashboard tests: a game model and view state on a fake
 * platform, with a temporary resource folder. SetUp prepares texts and images but creates no
 * model, so a test can first write settings and then call makeGame. The translator turns each text
 * into its key plus arguments, and L builds the same string for the expected side, so the tests do
 * not depend on any real wording.
 */
#pragma once

#include "app/ContentViewState.h"
#include "model/MemoryGame.h"
#include "platform/Localization.h"
#include "support/FakePhotoLibrary.h"
#include "support/TestPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

// Reaches the model's private setters for states the views only read.
struct MemoryGameTestAccess {
    static void setGameMode(MemoryGame& g, GameMode mode) { g.setGameMode(mode); }
    static void setConnection(MemoryGame& g, const OnlineConnectionState& s) { g.setOnlineConnectionState(s); }
    static void setPowerups(MemoryGame& g, const QHash<PowerupID, qint64>& p) { g.setPurchasedPowerups(p); }
    static void setCredits(MemoryGame& g, qint64 c) { g.setCredits(c); }
    static void setUserCount(MemoryGame& g, qint64 n) { g.setOnlineConnectedUserCount(n); }
    static void setGameActive(MemoryGame& g, bool on) { g.setIsGameActive(on); }
    static void setQueuedExtraTurns(MemoryGame& g, qint64 n) { g.setQueuedExtraTurns(n); }
    static void setUsedRevealPair(MemoryGame& g, bool on) { g.setHasUsedRevealPairThisMatch(on); }
    static void setActivatedExtraTurn(MemoryGame& g, bool on) { g.setHasActivatedExtraTurnThisRound(on); }
    static void setScores(MemoryGame& g, const QList<qint64>& s) { g.setPlayerScores(s); }
};
using Access = MemoryGameTestAccess;

// Every text shows its key and the arguments it was given.
class KeyEchoTranslator final : public QTranslator {
public:
    // The added placeholders are filled by Localization::format, which makes the arguments visible
    // in the result next to the key.
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        return QString::fromUtf8(sourceText) + QStringLiteral("[%1|%2]");
    }
    // The base class answers from loaded catalogue data, and none is loaded here; Qt would then
    // treat the installation as failed.
    bool isEmpty() const override { return false; }
};

inline QString L(const char* key, const QStringList& args = {})
{
    return Localization::format(QString::fromUtf8(key), args);
}

// A model on fakes, its resources a temporary folder with one small deck.
class DashboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::installTranslator(&translator);
        ASSERT_TRUE(resources.isValid());
        const QString deck = resources.filePath(QStringLiteral("Cards/Cyberpunk"));
        QDir().mkpath(deck);
        QDir().mkpath(resources.filePath(QStringLiteral("Sounds")));
        // Writes p00.png to p23.png, each in its own colour. The last has red 230 and green 25, so
        // the values stay within 0 to 255.
        for (int i = 0; i < 24; ++i) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(QColor(i * 10, 255 - i * 10, 90));
            ASSERT_TRUE(image.save(QStringLiteral("%1/p%2.png").arg(deck).arg(i, 2, 10, QLatin1Char('0'))));
        }
        tp.setResourcesRoot(resources.path());
    }
    void TearDown() override
    {
        // State and model go first, while the platform and translator they were created with still
        // exist.
        state.reset();
        game.reset();
        QCoreApplication::removeTranslator(&translator);
    }

    // Replaces any earlier model and state, so views built on the old ones must be destroyed
    // before a second call.
    MemoryGame& makeGame()
    {
        game = std::make_unique<MemoryGame>(tp.platform());
        state = std::make_unique<ContentViewState>(tp.settings);
        return *game;
    }
    FakePhotoLibrary& photos() { return static_cast<FakePhotoLibrary&>(*tp.photos); }

    KeyEchoTranslator translator;
    QTemporaryDir resources;
    TestPlatform tp;
    std::unique_ptr<MemoryGame> game;
    std::unique_ptr<ContentViewState> state;
};
