// Renders the main window for a look: the start screen (and the preferences window), a board mid-game
// with one card mid-turn, and a premium-deck board. Usage: velquorin_screenshots <folder>  (offscreen by default, or
// under Xvfb)
#include "WindowFixture.h"

#include "app/AppDelegate.h"
#include "app/CardBoardView.h"
#include "app/ContentView.h"
#include "platform/Localization.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QMainWindow>

#include <cstdio>
#include <memory>

using namespace window_test;

namespace {

// A whole application on a test platform. The platform is declared first and so outlives the
// delegate that is built on it.
struct Scene {
    TestPlatform platform;
    std::unique_ptr<AppDelegate> delegate;

    Scene(qint64 layout, const QString& deck)
    {
        // Both settings are stored before the delegate exists, so the first picture already shows
        // the chosen layout and deck.
        platform.settings.setInteger(QStringLiteral("AmountCards"), layout);
        platform.settings.setText(QStringLiteral("CardDeck"), deck);
        delegate = std::make_unique<AppDelegate>(platform.platform());
        delegate->applicationDidFinishLaunching();
        settle();
    }
    MemoryGame& game() { return *delegate->game(); }
    CardBoardView& board() { return *delegate->contentView()->board(); }

    void start(const QString& name)
    {
        game().setPlayerName(name);
        game().startNewGame();
        settle();
    }
    // Finds a pair, plus one face-up card, plus one card caught at the given time of its turn.
    void playSome(int pairs, int midTurnMilliseconds)
    {
        for (int p = 0; p < pairs; ++p) {
            // Read again in each round, because the flips of the round before have changed which
            // cards are matched.
            const QList<MemoryCard> cards = game().cards();
            for (qsizetype i = 0; i < cards.size(); ++i) {
                if (cards[i].isMatched)
                    continue;
                qsizetype partner = -1;
                // Stops at the first later card with the same pair id. A card without one is
                // skipped, so no single card is left open.
                for (qsizetype j = i + 1; j < cards.size() && partner < 0; ++j)
                    if (cards[j].pairID == cards[i].pairID)
                        partner = j;
                if (partner < 0)
                    continue;
                game().flipCard(cards[i]);
                // Fetched from the game again because the first flip may have changed the cards
                // since the copy was taken.
                game().flipCard(game().cards()[partner]);
                break;
            }
        }
        // Lets the found pairs come to rest, so that just the card picked below is caught turning.
        finishAnimations(*delegate->window());
        const QList<MemoryCard> cards = game().cards();
        qsizetype open = -1;
        // Searches from the end, while the pairs above were taken from the front, which keeps the
        // open card apart from them where it can.
        for (qsizetype i = cards.size() - 1; i >= 0 && open < 0; --i)
            if (!cards[i].isMatched)
                open = i;
        if (open >= 0) {
            game().flipCard(cards[open]);
            finishAnimations(*delegate->window());
        }
        // A second card of a different pair, caught turning.
        const QList<MemoryCard> now = game().cards();
        for (qsizetype i = 0; i < now.size(); ++i) {
            // If no unmatched card was left, open is -1, but then the first condition fails for
            // each card and now[open] is never read.
            if (!now[i].isMatched && !now[i].isFaceUp && now[i].pairID != now[open].pairID) {
                game().flipCard(now[i]);
                // Views and cards share their index. QList::value gives a null pointer for an
                // index out of range, hence the check.
                MemoryCardView* view = board().cardViews().value(i);
                if (view) {
                    // Paused before the time is set, or the turn would run on while save settles
                    // the window.
                    view->animation()->pause();
                    view->animation()->setCurrentTime(midTurnMilliseconds);
                }
                break;
            }
        }
        finishBanner();
    }
    // The banner's slide is told apart by its 250 ms. Card turns take 450 ms, so the card held in
    // mid-turn is left as it is.
    void finishBanner()
    {
        // Let the banner of the first game's unlock stand fully in.
        for (QVariantAnimation* animation : delegate->contentView()->findChildren<QVariantAnimation*>())
            if (animation->state() == QAbstractAnimation::Running && animation->duration() == 250)
                animation->setCurrentTime(250);
    }
    bool save(const QDir& folder, const QString& name)
    {
        // Pending layout and paint work has to be done before the window is grabbed.
        settle();
        const QPixmap shot = delegate->window()->grab();
        const QString path = folder.filePath(name);
        const bool ok = shot.save(path);
        std::fprintf(stdout, "%s %s (%dx%d)\n", ok ? "wrote" : "FAILED", qPrintable(path), shot.width(), shot.height());
        // A failed write is printed and returned instead of ending the run, so the remaining
        // pictures are still made.
        return ok;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // Taken before QApplication is created, since that removes the options it recognises from
    // argv.
    const QString folderPath = QString::fromLocal8Bit(argv[1]);
    isolateTestEnvironment();
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set
    // earlier. A platform or display given by the caller is left in force.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("VELQUORIN_RESOURCES"))
        qputenv("VELQUORIN_RESOURCES", VELQUORIN_SOURCE_RESOURCES);
    QApplication app(argc, argv);
    Localization::install(app);

    QDir folder(folderPath);
    // Creates the folder itself along with missing parents, and succeeds if it is already there.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // Gathered with &=, which still evaluates its right side after a failure. The exit code is 1
    // if a picture failed and 2 for a missing argument.
    bool ok = true;
    {
        // Each scene has its own block, so its application is destroyed before the next one
        // starts.
        Scene scene(1, QStringLiteral("Cyberpunk"));
        ok &= scene.save(folder, QStringLiteral("start-screen.png"));
        scene.delegate->openPreferencesWindow();
        settle();
        // Grabbed directly because save takes the main window only.
        const QPixmap preferences = scene.delegate->preferencesWindow()->grab();
        ok &= preferences.save(folder.filePath(QStringLiteral("preferences.png")));
    }
    {
        Scene scene(2, QStringLiteral("Animals"));
        scene.start(QStringLiteral("Alex"));
        // At 170 ms the turn is short of its middle at 225, so the back still faces the viewer;
        // the 300 ms used for the premium board is past it and shows the front.
        scene.playSome(2, 170);
        ok &= scene.save(folder, QStringLiteral("board-mid-game.png"));
    }
    {
        Scene scene(6, QStringLiteral("Gold Exclusive"));
        scene.start(QStringLiteral("Alex"));
        scene.playSome(3, 300);
        ok &= scene.save(folder, QStringLiteral("board-premium.png"));
    }
    return ok ? 0 : 1;
}
