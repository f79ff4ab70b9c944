// Renders the start screen (solo, versus, after a finished game) at the two window sizes the game
// uses most, for a look at the sidebar and the dashboard: velquorin_dashboard_screenshots <folder> [de]
#include "app/ContentViewState.h"
#include "app/SidebarView.h"
#include "app/StartDashboardView.h"
#include "model/MemoryGame.h"
#include "platform/Localization.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstdio>

// Sets credits and owned power-ups directly, without going through a purchase.
struct MemoryGameTestAccess {
    static void setWallet(MemoryGame& g, qint64 credits, const QHash<PowerupID, qint64>& powerups)
    {
        g.setCredits(credits);
        g.setPurchasedPowerups(powerups);
    }
};

namespace {
// Plays a game to its end by looking up each card's partner. Each pass takes the first card that
// is neither matched nor face up, flips it and the card with the same pairID, and lets the
// scheduler run. It stops when the game is no longer active or no such card is left.
void playThrough(MemoryGame& game, ManualScheduler& scheduler)
{
    while (game.isGameActive()) {
        const QList<MemoryCard> cards = game.cards();
        qsizetype first = -1;
        for (qsizetype i = 0; i < cards.size() && first < 0; ++i)
            if (!cards[i].isMatched && !cards[i].isFaceUp)
                first = i;
        if (first < 0)
            return;
        // Skipping the first card itself matters, since its pairID naturally equals its own.
        for (qsizetype j = 0; j < cards.size(); ++j)
            if (j != first && cards[j].pairID == cards[first].pairID) {
                game.flipCard(cards[first]);
                // Read again from the game, because the first flip may have changed the cards
                // since the list was taken.
                game.flipCard(game.cards()[j]);
                break;
            }
        // Moves the manual clock on by three seconds, so delayed work after a pair runs at once
        // without real waiting.
        scheduler.advance(std::chrono::seconds(3));
    }
}

// The main view's frame around the two parts: header line, column, separator, main area.
std::unique_ptr<QWidget> frame(MemoryGame& game, ContentViewState& state)
{
    auto root = std::make_unique<QWidget>();
    auto* rows = new QVBoxLayout(root.get());
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* header = new QWidget;
    header->setFixedHeight(ContentViewState::headerHeight);
    rows->addWidget(header);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    // Created without a parent; once this layout is added to the outer one, root takes over its
    // widgets and deletes them with itself.
    body->addWidget(new SidebarView(game, state));
    auto* separator = new QFrame;
    separator->setFixedWidth(1);
    separator->setStyleSheet(QStringLiteral("background: rgba(142,142,147,0.35);"));
    body->addWidget(separator);
    body->addWidget(new StartDashboardView(game, state), 1);
    rows->addLayout(body, 1);
    return root;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin. A value already in the environment wins; otherwise no display is needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // An optional second argument "de" renders the German texts.
    qputenv("LANG", argc > 2 && qstrcmp(argv[2], "de") == 0 ? "de_DE.UTF-8" : "en_US.UTF-8");
    QApplication app(argc, argv);
    Localization::install(app);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    TestPlatform tp;
    // Written before the game is built. Layout 1 is 4x3, so the game played through below has
    // twelve cards and a single round.
    tp.settings.setInteger(QStringLiteral("AmountCards"), 1);
    tp.settings.setInteger(QStringLiteral("AmountRounds"), 1);
    MemoryGame game(tp.platform());
    ContentViewState state(tp.settings);
    MemoryGameTestAccess::setWallet(game, 120, {{PowerupID::revealPair, 2}});

    int failures = 0;
    for (const QSize size : {QSize(1100, 820), QSize(1580, 900)}) {
        // Builds a new window for each picture from the current model and state, and destroys it
        // on return. A name such as dashboard-solo becomes dashboard-solo-1100x820.png.
        const auto shoot = [&](const QString& name) {
            auto window = frame(game, state);
            window->resize(size);
            window->show();
            // Lets the pending show and layout events run, so the grab sees the final geometry.
            QApplication::processEvents();
            const QString file = QStringLiteral("%1/%2-%3x%4.png").arg(folder, name).arg(size.width()).arg(size.height());
            if (!window->grab().save(file))
                ++failures;
            std::printf("%s\n", qPrintable(file));
        };
        game.setIsVersusMode(false);
        game.setPlayerName(QStringLiteral("Ada"));
        shoot(QStringLiteral("dashboard-solo"));
        game.setIsVersusMode(true);
        game.setPlayerOneName(QStringLiteral("Ada"));
        game.setPlayerTwoName(QString());
        shoot(QStringLiteral("dashboard-versus"));
        // The deck and folder are set in the settings and the path also in the view state, before
        // a new window reads them.
        tp.settings.setText(QStringLiteral("CardDeck"), QStringLiteral("Custom Folder"));
        tp.settings.setText(QStringLiteral("CustomImageFolderPath"), QStringLiteral("/home/ada/Pictures/Holiday"));
        state.setCustomFolderPath(QStringLiteral("/home/ada/Pictures/Holiday"));
        shoot(QStringLiteral("dashboard-versus-folder"));
        // Returns to the default deck for the game played next, and for the first pictures of the
        // second window size.
        tp.settings.remove(QStringLiteral("CardDeck"));
        game.setIsVersusMode(false);
        game.startNewGame();
        playThrough(game, tp.scheduler);
        shoot(QStringLiteral("dashboard-finished"));
    }
    // A failed save does not stop the run but ends it with 1; a missing folder argument gives 2.
    return failures == 0 ? 0 : 1;
}
