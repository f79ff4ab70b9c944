// The board's paint cost (a 40-card board of layout 6 in a 1580 x 900 window, several cards mid-turn)
// and the start-up of the model and the main window to its first painted frame.
#include "app/AppDelegate.h"
#include "app/CardBoardView.h"
#include "app/CardTurn.h"
#include "app/ContentView.h"
#include "app/MemoryCardView.h"
#include "model/MemoryGame.h"
#include "platform/Alerts.h"
#include "platform/MemorySettings.h"
#include "platform/Notifier.h"
#include "platform/PhotoLibrary.h"
#include "platform/SecretStore.h"
#include "platform/Sounds.h"
#include "platform/Workspace.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QTemporaryDir>
#include <QVariantAnimation>

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>

#include <memory>

// The model's published state that only the engine writes, for building a board directly.
struct MemoryGameTestAccess {
    static void setCards(MemoryGame& g, const QList<MemoryCard>& cards) { g.setCards(cards); }
    static void setIsGameActive(MemoryGame& g, bool active) { g.setIsGameActive(active); }
};

namespace {

class QuietAlerts final : public Alerts {
public:
    AlertResponse runModal(const AlertRequest&) override { return {1, {}}; }
};
class NoPhotos final : public PhotoLibrary {
public:
    // Access is denied and the lists are empty, so no card picture can come from this library.
    PhotoAuthorizationStatus authorizationStatus() const override { return PhotoAuthorizationStatus::denied; }
    PhotoAuthorizationStatus requestAuthorization() override { return PhotoAuthorizationStatus::denied; }
    QList<PhotoAlbum> albums() const override { return {}; }
    QStringList imageAssets() const override { return {}; }
    QStringList assets(const PhotoAlbum&) const override { return {}; }
    QImage image(const QString&, const QSize&) const override { return {}; }
};
class MemorySecrets final : public SecretStore {
public:
    SecretResult lookup(const QString& s, const QString& a) override
    {
        // The two strings are joined with a newline into one key, so that "ab" with "c" and "a"
        // with "bc" stay apart. add and remove must build the key in the same way.
        const auto it = m_items.constFind(s + u'\n' + a);
        return it == m_items.cend() ? SecretResult{SecretStatus::NotFound, {}, 0, {}}
                                    : SecretResult{SecretStatus::Success, *it, 0, {}};
    }
    SecretResult add(const QString& s, const QString& a, const QByteArray& secret) override
    {
        m_items.insert(s + u'\n' + a, secret);
        return {SecretStatus::Success, {}, 0, {}};
    }
    SecretResult remove(const QString& s, const QString& a) override
    {
        // Reports Success even when the key was absent.
        m_items.remove(s + u'\n' + a);
        return {SecretStatus::Success, {}, 0, {}};
    }

private:
    QHash<QString, QByteArray> m_items;
};
// Nothing runs later: the benchmarks never wait for timers.
class IdleScheduler final : public Scheduler {
public:
    // The callback is dropped and an empty task returned, so scheduled work cannot disturb a
    // measurement.
    ScheduledTask after(Duration, Callback) override { return {}; }
    ScheduledTask every(Duration, Callback) override { return {}; }
};

// Inside this namespace the name hides the BenchPlatform of the included header. This one keeps
// settings and secrets in memory, never runs scheduled work and passes a real temporary data
// folder.
struct BenchPlatform {
    QTemporaryDir folder;
    MemorySettings settings;
    MemorySecrets secrets;
    IdleScheduler scheduler;
    QuietAlerts alerts;
    NoSounds sounds;
    NoPhotos photos;
    NoWorkspace workspace;
    Notifier notifier;

    Platform platform()
    {
        return Platform{settings,
                        secrets,
                        scheduler,
                        alerts,
                        sounds,
                        photos,
                        workspace,
                        notifier,
                        Resources::standard(),
                        DataFolder(folder.path())};
    }
};

// Builds 20 pairs in order, the two cards of a pair side by side with the same picture and pairID.
// Pairs 0 to 5 are matched, which makes cards 0 to 11 matched and card 12 the first open one;
// BoardScene relies on that index.
QList<MemoryCard> fortyCards()
{
    QList<MemoryCard> cards;
    for (int p = 0; p < 20; ++p) {
        // Decoded pictures are 512 x 512.
        QImage picture(512, 512, QImage::Format_ARGB32_Premultiplied);
        // The hue steps by 37 and wraps at 360, so pair 10 gets 370 % 360 = 10. As 37 and 360
        // share no factor, the 20 hues all differ; the ellipse takes the opposite hue.
        picture.fill(QColor::fromHsv((p * 37) % 360, 150, 230));
        QPainter painter(&picture);
        painter.setBrush(QColor::fromHsv((p * 37 + 180) % 360, 200, 160));
        painter.drawEllipse(96, 96, 320, 320);
        // A QImage copied while a painter is active on it is copied in full. Ending the painter
        // first lets both cards share the pixels.
        painter.end();
        const QUuid pair = QUuid::createUuid();
        for (int k = 0; k < 2; ++k) {
            MemoryCard card;
            card.image = picture;
            card.pairID = pair;
            card.isMatched = p < 6;
            cards.append(card);
        }
    }
    return cards;
}

// Launches the whole application on the quiet services, then overwrites the model's cards so that
// the board is the same on each run. services is declared before delegate and so outlives it on
// destruction.
struct BoardScene {
    BenchPlatform services;
    std::unique_ptr<AppDelegate> delegate;

    explicit BoardScene(int turning = 6)
    {
        // Stored before the delegate is built, so the application starts with the layout that the
        // 40 cards need.
        services.settings.setInteger(QStringLiteral("AmountCards"), 6);
        delegate = std::make_unique<AppDelegate>(services.platform());
        delegate->applicationDidFinishLaunching();
        MemoryGame& game = *delegate->game();
        QList<MemoryCard> cards = fortyCards();
        MemoryGameTestAccess::setIsGameActive(game, true);
        // The cards are set twice: this call puts them on the board as they are, and the later one
        // differs only in isFaceUp for the turning cards. That difference is what the card views
        // animate.
        MemoryGameTestAccess::setCards(game, cards);
        // Six cards caught at different points of their turn.
        for (int i = 12; i < 12 + turning; ++i)
            cards[i].isFaceUp = true;
        MemoryGameTestAccess::setCards(game, cards);
        const QList<MemoryCardView*>& views = board().cardViews();
        for (int i = 12; i < 12 + turning; ++i) {
            // Pausing first keeps the clock from moving the animation on after its time is set.
            // Cards 12 to 17 end up at 60, 120, 180, 240, 300 and 360 ms.
            views[i]->animation()->pause();
            views[i]->animation()->setCurrentTime(60 * (i - 11));
        }
        // Handles the events already queued by the launch and the new cards, so they do not fall
        // into a measured paint.
        QApplication::processEvents();
    }
    CardBoardView& board() { return *delegate->contentView()->board(); }
};

void BM_PaintBoard(benchmark::State& state)
{
    BoardScene scene(int(state.range(0)));
    CardBoardView& board = scene.board();
    QImage frame(board.size(), QImage::Format_ARGB32_Premultiplied);
    board.render(&frame); // the sides are drawn once, as on screen
    for (auto _ : state) {
        // Clearing is part of the measured time. Without it, translucent parts would build up from
        // pass to pass.
        frame.fill(Qt::transparent);
        board.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["cards"] = double(board.cardViews().size());
    state.counters["side"] = board.cardSize();
}
// The argument: how many cards are mid-turn.
BENCHMARK(BM_PaintBoard)->Arg(6)->Arg(0)->Unit(benchmark::kMillisecond);

// One card of the board's size caught mid-turn, and the resampling alone; the argument is the
// animation's time in milliseconds.
void BM_PaintTurningCard(benchmark::State& state)
{
    MemorySettings settings;
    QWidget host;
    host.resize(220, 220);
    MemoryCard card = fortyCards().first();
    // The first card belongs to pair 0, which fortyCards marks as matched; this measurement wants
    // an open card.
    card.isMatched = false;
    // The host is the parent and deletes the view, so there is no delete here.
    auto* view = new MemoryCardView(card, 0, false, settings, QImage(), &host);
    // Centres the cell in the host: 44 + 132 + 44 = 220 in both directions.
    view->setCellGeometry(QRectF(44, 44, 132, 132));
    card.isFaceUp = true;
    // The view was built with the card as it was; passing it again with isFaceUp set starts the
    // turn that is then frozen at the argument's time.
    view->setCard(card, 0, false);
    view->animation()->pause();
    view->animation()->setCurrentTime(int(state.range(0)));
    QImage frame(host.size(), QImage::Format_ARGB32_Premultiplied);
    host.render(&frame);
    for (auto _ : state) {
        frame.fill(Qt::white);
        // Renders the card alone, moved to its place in the host, so the host's own background is
        // not measured.
        view->render(&frame, view->pos());
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["angle"] = view->presentedPose().angle;
}
BENCHMARK(BM_PaintTurningCard)->Arg(120)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_TurnImage(benchmark::State& state)
{
    // The face is made once outside the loop, so a pass measures turnImage alone.
    QImage face(148, 148, QImage::Format_ARGB32_Premultiplied);
    face.fill(QColor(20, 120, 160));
    const qreal angle = qreal(state.range(0));
    for (auto _ : state) {
        const TurnedImage turned = turnImage(face, angle, false, 3 * 132);
        benchmark::DoNotOptimize(turned.image.constBits());
    }
}
BENCHMARK(BM_TurnImage)->Arg(40)->Arg(140)->Unit(benchmark::kMicrosecond);

void BM_PaintBackgroundOnly(benchmark::State& state)
{
    // The scene only supplies the board's size and window colour. The loop clears and fills a
    // frame of that size without cards, a baseline to hold against BM_PaintBoard.
    BoardScene scene(0);
    CardBoardView& board = scene.board();
    QImage frame(board.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.fillRect(frame.rect(), board.palette().window());
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_PaintBackgroundOnly)->Unit(benchmark::kMillisecond);

void BM_PaintBoardFirstFrame(benchmark::State& state)
{
    // The first frame of a new round: every side is drawn anew.
    for (auto _ : state) {
        // Each pass needs a new scene, as a board that has been painted keeps its drawn sides.
        // Building it happens with the clock stopped.
        state.PauseTiming();
        BoardScene scene;
        CardBoardView& board = scene.board();
        QImage frame(board.size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        state.ResumeTiming();
        board.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        // Tearing down the application is kept out of the time. The clock is started again
        // afterwards because the library expects it to be running when the loop ends.
        scene.delegate.reset();
        state.ResumeTiming();
    }
}
// The count is fixed because each pass builds an application off the clock; left to itself, the
// library would repeat that until enough measured time had gathered.
BENCHMARK(BM_PaintBoardFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PaintWindow(benchmark::State& state)
{
    BoardScene scene;
    QMainWindow& window = *scene.delegate->window();
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    // An untimed first frame, so that drawing done only once stays out of the loop.
    window.render(&frame);
    for (auto _ : state) {
        window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_PaintWindow)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        // The clock is running here, so creating the services and their temporary folder counts as
        // start-up, as do the launch, the queued events and the grab that paints the window.
        BenchPlatform services;
        auto delegate = std::make_unique<AppDelegate>(services.platform());
        delegate->applicationDidFinishLaunching();
        QApplication::processEvents();
        const QPixmap first = delegate->window()->grab();
        benchmark::DoNotOptimize(first.cacheKey());
        state.PauseTiming();
        delegate.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin in the QApplication constructor, so this must come first. A
    // platform chosen by the caller is kept; offscreen is used when neither variable is set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A folder given by the caller wins over the path compiled into the program.
    if (qEnvironmentVariableIsEmpty("VELQUORIN_RESOURCES"))
        qputenv("VELQUORIN_RESOURCES", VELQUORIN_SOURCE_RESOURCES);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
