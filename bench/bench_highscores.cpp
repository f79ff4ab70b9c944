// Storing one result and rebuilding the top lists with years of results in the file.
#include "results/HighscoreFile.h"
#include "results/HighscoreRanking.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds the same entries for a given count on each run. Every third one is a versus game, and the
// names repeat, with 17 players and 5 rivals.
QList<HighscoreEntry> history(int count)
{
    QList<HighscoreEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        HighscoreEntry e;
        const bool versus = i % 3 == 0;
        e.gameMode = versus ? QStringLiteral("versus") : QStringLiteral("solo");
        e.playerName = QStringLiteral("Player %1").arg(i % 17);
        if (versus) {
            e.secondPlayerName = QStringLiteral("Rival %1").arg(i % 5);
            e.firstPlayerScore = i % 7;
            // A winner is named only when the scores differ: entry 3 scores 3 to 3 and has none,
            // while entry 9 scores 2 to 1 and goes to playerName.
            e.secondPlayerScore = i % 4;
            if (*e.firstPlayerScore != *e.secondPlayerScore)
                e.winnerName = *e.firstPlayerScore > *e.secondPlayerScore ? e.playerName : *e.secondPlayerName;
        }
        // Spreads the times over 20 to 619 seconds: entry 20 gives 20 + 740 % 600 = 160.
        e.elapsedSeconds = 20 + (i * 37) % 600;
        e.failedAttempts = (i * 13) % 40;
        e.amountCards = 1 + i % 6;
        e.amountRounds = 1 + i % 3;
        entries.append(e);
    }
    return entries;
}

void StoreOneAndRebuildLists(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("Velquorin"));
    const HighscoreFile file{DataFolder(folder)};
    const QString path = *file.filePath();
    // The long history is encoded once and kept beside the real file, which the loop restores from
    // it.
    const QString seed = path + QStringLiteral(".seed");
    {
        // The surrounding block closes the file, so its bytes are written out before the loop
        // copies it.
        QFile out(seed);
        out.open(QIODevice::WriteOnly);
        out.write(HighscoreFile::encode(history(int(state.range(0)))));
    }
    HighscoreEntry result;
    result.gameMode = QStringLiteral("solo");
    result.playerName = QStringLiteral("Ada");
    result.elapsedSeconds = 42;
    result.amountCards = 2;
    result.amountRounds = 2;

    for (auto _ : state) {
        state.PauseTiming();
        // append changes the file, so each pass starts again from the same history. The old file
        // must go first because QFile::copy does not overwrite. All of this is off the clock.
        QFile::remove(path);
        QFile::copy(seed, path);
        state.ResumeTiming();
        // The list returned by append is ranked directly, without loading the file again.
        const QList<HighscoreEntry> entries = file.append(result);
        benchmark::DoNotOptimize(HighscoreRanking::rank(entries, {2, 2, false}));
    }
    state.counters["fileMB"] = double(QFileInfo(seed).size()) / 1e6;
}

// The reload that follows every game end and settings change: read, decode, rank.
void ReloadLists(benchmark::State& state)
{
    QTemporaryDir dir;
    const HighscoreFile file{DataFolder(QDir(dir.path()).filePath(QStringLiteral("Velquorin")))};
    {
        QFile out(*file.filePath());
        out.open(QIODevice::WriteOnly);
        out.write(HighscoreFile::encode(history(int(state.range(0)))));
    }
    // Reading leaves the file as it is, so no pass has to restore it.
    for (auto _ : state) {
        const auto entries = file.load();
        benchmark::DoNotOptimize(HighscoreRanking::rank(*entries, {2, 2, false}));
    }
}

} // namespace

// Two sizes ten times apart show how the time grows with the history.
BENCHMARK(StoreOneAndRebuildLists)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReloadLists)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
