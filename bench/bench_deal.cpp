// Dealing a board: a 20-pair board from a folder of 2,000 camera-size photos, and from a built-in deck.
// The photos are made once into /tmp/velquorin-bench-photos (this takes a minute or two) and reused.
#include "model/MemoryGame.h"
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
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kPhotoCount = 2000;
const QString kPhotoFolder = QStringLiteral("/tmp/velquorin-bench-photos");
const QString kDeckRoot = QStringLiteral("/tmp/velquorin-bench-deck");

// A photo-like picture: smooth light, a few shapes and sensor noise, so that it compresses like one.
QImage cameraPicture(int seed, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // The seed fixes the whole noise sequence, so the same picture number gives the same pixels on
    // each run. Unsigned arithmetic wraps without harm.
    quint32 state = 2654435761u * quint32(seed + 1);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            // The top four bits give 0 to 15, so the noise lies between -8 and 7.
            const int noise = int(state >> 28) - 8;
            // A ramp across the width, shifted for each picture and wrapped at 256: with seed 1, x
            // = 2000 of 4000 gives 127 + 37 = 164.
            const int r = (x * 255 / size.width() + seed * 37) % 256;
            const int g = (y * 255 / size.height() + seed * 11) % 256;
            // Tiles of 97 by 71 pixels in seven levels from 0 to 216, which give the picture hard
            // edges.
            const int b = ((x / 97 + y / 71 + seed) % 7) * 36;
            line[x] = qRgb(std::clamp(r + noise, 0, 255), std::clamp(g + noise, 0, 255), std::clamp(b + noise, 0, 255));
        }
    }
    return image;
}

void makePictures(const QString& folder, int count, QSize size, const char* format, int quality)
{
    QDir().mkpath(folder);
    // Written after all workers have finished, so a run stopped midway leaves no marker and the
    // next one makes just the absent files. The marker records neither count, size nor format:
    // after changing these, delete the folder.
    const QString marker = folder + QStringLiteral("/.complete");
    if (QFileInfo::exists(marker))
        return;
    std::fflush(stdout);
    // In a child process, so that making them does not count towards the deal's peak memory.
    const pid_t child = fork();
    if (child == 0) {
        std::atomic<int> next{0};
        std::vector<std::thread> workers;
        // hardware_concurrency may return 0 when the number is unknown; the outer max still gives
        // one worker.
        const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                // The shared counter hands each index to one worker, so no two write the same
                // file.
                for (int i = next++; i < count; i = next++) {
                    const QString path = QStringLiteral("%1/photo-%2.%3").arg(folder).arg(i, 4, 10, QLatin1Char('0')).arg(QLatin1String(format));
                    // Saved under a temporary name and renamed only on success, so a file with its
                    // final name is a finished one.
                    if (!QFileInfo::exists(path))
                        cameraPicture(i, size).save(path + QStringLiteral(".part"), format, quality) && QFile::rename(path + QStringLiteral(".part"), path);
                }
            });
        }
        for (auto& w : workers)
            w.join();
        QFile(marker).open(QIODevice::WriteOnly);
        // Leaves without running the exit handlers and static destructors that the child inherited
        // from the parent.
        _exit(0);
    }
    int status = 0;
    // The deal needs the files, so the parent waits for the child to end.
    waitpid(child, &status, 0);
}

// Linux reports ru_maxrss in kilobytes, hence the division. It is the highest value since the
// process began, so a later benchmark never shows less than an earlier one.
double peakMemoryMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void runDeals(benchmark::State& state, BenchPlatform& bench, MemoryGame& game)
{
    game.setPlayerName(QStringLiteral("Bench"));
    bench.settings.setInteger(QStringLiteral("AmountCards"), 6);
    for (auto _ : state) {
        game.startNewGame();
        // Layout 6 means 40 cards. A deal that fell short would look like a very fast one, so the
        // run ends with the model's header text as the error.
        if (game.cards().size() != 40) {
            state.SkipWithError(("the deal failed: " + game.headerText()).toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(game.cards().constData());
    }
    state.counters["peak_rss_MB"] = peakMemoryMB();
}

void BM_DealFromCameraFolder(benchmark::State& state)
{
    makePictures(kPhotoFolder, kPhotoCount, {4000, 3000}, "jpg", 90);
    BenchPlatform bench;
    bench.settings.setText(QStringLiteral("CardDeck"), QStringLiteral("Custom Folder"));
    bench.settings.setText(QStringLiteral("CustomImageFolderPath"), kPhotoFolder);
    MemoryGame game(bench.platform(Resources(kDeckRoot)));
    runDeals(state, bench, game);
}
// Wall-clock time also counts waiting for files and for other threads, which this thread's CPU
// time would leave out.
BENCHMARK(BM_DealFromCameraFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DealFromBuiltInDeck(benchmark::State& state)
{
    // The shipped deck when there is one, else a deck like it: 24 pictures of 512 by 512.
    QString root = Resources::standard().root();
    QString deck = QStringLiteral("Cyberpunk");
    if (!QFileInfo(root + QStringLiteral("/Cards/Cyberpunk")).isDir()) {
        root = kDeckRoot;
        deck = QStringLiteral("Bench");
        // A quality of -1 leaves the choice to Qt's default for the format.
        makePictures(root + QStringLiteral("/Cards/Bench"), 24, {512, 512}, "png", -1);
    }
    BenchPlatform bench;
    bench.settings.setText(QStringLiteral("CardDeck"), deck);
    MemoryGame game(bench.platform(Resources(root)));
    // The label tells which deck was dealt, since results from the shipped and the generated one
    // are not comparable.
    state.SetLabel((root + QStringLiteral("/Cards/") + deck).toStdString());
    runDeals(state, bench, game);
}
BENCHMARK(BM_DealFromBuiltInDeck)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
