// The model applying a 40-card online match state: once with every picture already on the board, and
// once with a board that turns from hidden to shown (20 pictures read from the deck's files).
#include "model/MemoryGame.h"
#include "online/client/OnlineProtocol.h"
#include "platform/Alerts.h"
#include "platform/FolderPhotoLibrary.h"
#include "platform/JsonSettings.h"
#include "platform/Notifier.h"
#include "platform/Scheduler.h"
#include "platform/SecretStore.h"
#include "platform/Sounds.h"
#include "platform/Workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>

namespace {

// 20 pairs of the shipped Animals deck, face up (and matched) or hidden without keys.
VisibleGameState fortyCardState(bool shown)
{
    const QString deck = Resources::standard().path(QStringLiteral("Cards/Animals"));
    // The keys come from the deck's real file names, so the model can find the pictures. Sorting
    // by name keeps the pairs the same from run to run.
    const QStringList files = QDir(deck).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    VisibleGameState state;
    state.roomCode = QStringLiteral("K7QX");
    state.players = {QStringLiteral("Ada"), QStringLiteral("Bob")};
    state.round = 1;
    state.maxRounds = 3;
    state.deckName = QStringLiteral("Animals");
    state.deckSize = 6;
    state.messageKey = QStringLiteral("server_turn_of");
    state.messageArguments = {QStringLiteral("Bob")};
    state.scores = {3, 2};
    for (int i = 0; i < 40; ++i) {
        // i / 2 gives both cards of a pair the same file. value() returns an empty name past the
        // end of the list, where indexing would not be allowed. completeBaseName drops the last
        // suffix only.
        const QString key = QFileInfo(files.value(i / 2)).completeBaseName();
        // Hidden cards carry no key at all, so the picture must be found when the shown state
        // arrives.
        state.cards.append({i, shown, shown, shown ? std::optional<QString>(key) : std::nullopt});
    }
    return state;
}

void BM_OnlineStateWithEveryPictureOnTheBoard(benchmark::State& state)
{
    // Keeps debug lines out of the measured time.
    QLoggingCategory::setFilterRules(QStringLiteral("velquorin.debug=false"));
    BenchPlatform bench;
    MemoryGame game(bench.platform());
    game.prepareForOnlineMatch(QStringLiteral("Ada"));
    const VisibleGameState shown = fortyCardState(true);
    // The first application is untimed and brings the pictures onto the board, so the loop
    // measures applying an unchanged state.
    game.applyOnlineState(shown);
    for (auto _ : state)
        game.applyOnlineState(shown);
}
BENCHMARK(BM_OnlineStateWithEveryPictureOnTheBoard)->Unit(benchmark::kMicrosecond);

void BM_OnlineStateHiddenThenShown(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("velquorin.debug=false"));
    BenchPlatform bench;
    MemoryGame game(bench.platform());
    game.prepareForOnlineMatch(QStringLiteral("Ada"));
    const VisibleGameState hidden = fortyCardState(false);
    const VisibleGameState shown = fortyCardState(true);
    for (auto _ : state) {
        // Going back to hidden makes the next call turn all 40 cards again. The time of a pass
        // covers both calls.
        game.applyOnlineState(hidden);
        game.applyOnlineState(shown);
    }
}
BENCHMARK(BM_OnlineStateHiddenThenShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
