#pragma once

#include "model/MemoryGame.h"
#include "platform/Localization.h"
#include "results/SecureCreditsStore.h"
#include "support/TestPlatform.h"
#include "wallet/PayloadPrinter.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The model's private state that the power-up and store tests set up or look at.
struct MemoryGamePowerupsTestAccess {
    static void setCards(MemoryGame& g, const QList<MemoryCard>& cards) { g.setCards(cards); }
    static bool isCheckingPair(const MemoryGame& g) { return g.m_isCheckingPair; }
    static std::optional<qint64> firstSelectedIndex(const MemoryGame& g) { return g.m_firstSelectedIndex; }
    static void setAwaitingExtraTurnConfirmation(MemoryGame& g, bool value) { g.setIsAwaitingExtraTurnActivationConfirmation(value); }
    static void setGameMode(MemoryGame& g, GameMode mode) { g.setGameMode(mode); }
    // A running online match of `players` in which `current` is to move; this player calls itself `ownName`.
    static void joinOnlineMatch(MemoryGame& g, const QStringList& players, qint64 current, const std::optional<QString>& ownName,
                                bool finished = false)
    {
        OnlineMatchSnapshot match;
        match.roomCode = QStringLiteral("ROOM42");
        for (const QString& name : players)
            match.players.append({name, 0});
        match.currentPlayerIndex = current;
        match.finished = finished;
        g.setGameMode(GameMode::online);
        g.setIsGameActive(true);
        g.setOnlineMatch(match);
        g.setOnlinePlayerName(ownName);
    }
};
using Access = MemoryGamePowerupsTestAccess;

// A test platform whose model starts from a stored wallet.
class WalletModelTest : public ::testing::Test {
protected:
    void storeWallet(const CreditsWalletPayload& payload)
    {
        ASSERT_EQ(SecureCreditsStore(test.platform()).saveWallet(payload), std::nullopt);
    }
    MemoryGame& game()
    {
        if (!m_game)
            m_game = std::make_unique<MemoryGame>(test.platform());
        return *m_game;
    }
    // What a fresh store reads from the file now.
    CreditsWalletPayload storedWallet() { return SecureCreditsStore(test.platform()).loadWallet(); }
    // The alerts shown so far as (message, informative text), after the turn of the main loop they wait for.
    QList<std::pair<QString, QString>> shownAlerts()
    {
        test.scheduler.runPending();
        QList<std::pair<QString, QString>> out;
        for (const AlertRequest& request : test.alerts.shown)
            out.append({request.message, request.informativeText});
        return out;
    }
    static std::pair<QString, QString> alert(const char* message, const char* informative)
    {
        return {Localization::text(message), Localization::text(informative)};
    }

    TestPlatform test;
    std::unique_ptr<MemoryGame> m_game;
};

inline CreditsWalletPayload walletWith(qint64 credits, const QHash<PowerupID, qint64>& powerups = {},
                                       const QSet<PremiumDeckID>& decks = {})
{
    return CreditsWalletPayload{credits, decks, powerups, 0, QDateTime::currentDateTimeUtc()};
}
