/*
 * Builds the game model from the stored settings and works out the values derived from them. The
 * constructor copies names and blocked players into members, then loads achievements and wallet,
 * creates the online bridge and finally reloads the highscores. Board size, round count and deck
 * are not cached: each call reads the settings again, so a changed setting takes effect at the
 * next call. For board size and deck name, an online override takes precedence over the stored
 * setting.
 */
#include "model/MemoryGame.h"

#include "model/CardShuffler.h"
#include "model/ModalAlertQueue.h"

#include "online/match/OnlineGameBridge.h"
#include "platform/Alerts.h"
#include "platform/Localization.h"
#include "platform/Settings.h"
#include "results/SecureCreditsStore.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {
// In each row columns * rows equals 2 * pairs, so the cards fill the board exactly, as in 7 * 4 =
// 28 cards for 14 pairs. A new layout must keep this.
struct BoardLayout {
    qint64 pairs;
    qint64 columns;
    qint64 rows;
};
// By layout number 1...6.
constexpr std::array<BoardLayout, 6> kLayouts{{{6, 4, 3}, {8, 4, 4}, {10, 5, 4}, {12, 6, 4}, {14, 7, 4}, {20, 8, 5}}};

const BoardLayout& layoutFor(qint64 amountCards)
{
    // Clamping comes before the cast, since a negative number would turn into a huge index. 0
    // gives the 6-pair board, 9 the 20-pair one.
    return kLayouts[static_cast<size_t>(std::clamp<qint64>(amountCards, 1, 6) - 1)];
}
} // namespace

MemoryGame::MemoryGame(const Platform& platform, QObject* parent) : MemoryGame(platform, systemRandomSource(), parent) {}

// The initialisers rely on the declaration order in the class: m_platform precedes the store and
// the alert queue, and m_random precedes the shuffler, which is built from the member because the
// parameter has been moved from.
MemoryGame::MemoryGame(const Platform& platform, RandomSource random, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_secureCreditsStore(std::make_unique<SecureCreditsStore>(m_platform))
    , m_random(std::move(random))
    , m_shuffler(std::make_unique<CardShuffler>(m_random))
    , m_alertQueue(std::make_unique<ModalAlertQueue>(m_platform.alerts, m_platform.scheduler))
{
    Settings& settings = m_platform.settings;
    m_headerText = Localization::text("enter_name");
    m_playerName = settings.text(QString::fromLatin1(playerNameKey));
    m_playerOneName = settings.text(QString::fromLatin1(playerOneNameKey));
    m_playerTwoName = settings.text(QString::fromLatin1(playerTwoNameKey));
    const QStringList blocked = settings.textList(QString::fromLatin1(blockedOnlinePlayersKey));
    m_blockedOnlinePlayers = QSet<QString>(blocked.begin(), blocked.end());
    loadAchievementsAtStart();
    loadWalletAtStart();
    m_hasActivatedExtraTurnThisRound = false;
    m_onlineBridge = std::make_unique<OnlineGameBridge>(*this);
    reloadHighscoresForCurrentSettings();
}

MemoryGame::~MemoryGame()
{
    stopTimer();
}

qint64 MemoryGame::amountCards() const
{
    // Despite its name, the setting holds a layout number, not a count of cards; the clamp covers
    // the online override too.
    const qint64 raw = m_onlineDeckOverrideSize ? *m_onlineDeckOverrideSize : m_platform.settings.integer(QStringLiteral("AmountCards"));
    return std::clamp<qint64>(raw, 1, 6);
}

qint64 MemoryGame::pairsPerRound() const { return layoutFor(amountCards()).pairs; }
qint64 MemoryGame::cardColumns() const { return layoutFor(amountCards()).columns; }
qint64 MemoryGame::cardRows() const { return layoutFor(amountCards()).rows; }

qint64 MemoryGame::configuredMaxRounds() const
{
    return std::max<qint64>(1, m_platform.settings.integer(QStringLiteral("AmountRounds")));
}

QString MemoryGame::cardDeck() const
{
    // A blank override falls through to the stored deck. The default below applies only when no
    // deck is stored; a stored blank name comes back as an empty string.
    if (m_onlineDeckOverrideName) {
        const QString online = m_onlineDeckOverrideName->trimmed();
        if (!online.isEmpty())
            return online;
    }
    const auto stored = m_platform.settings.textValue(QStringLiteral("CardDeck"));
    if (!stored)
        return QStringLiteral("Cyberpunk");
    return stored->trimmed();
}

std::optional<QString> MemoryGame::selectedPhotoAlbumName() const
{
    const QString deck = cardDeck();
    const QString prefix = QString::fromLatin1(photoAlbumPrefix);
    // cardDeck() is trimmed, so a bare prefix has lost its trailing space and already fails here;
    // "iPhoto: Summer" yields "Summer".
    if (!deck.startsWith(prefix))
        return std::nullopt;
    const QString album = deck.mid(prefix.size()).trimmed();
    if (album.isEmpty())
        return std::nullopt;
    return album;
}

std::optional<QString> MemoryGame::customImageFolderURL() const
{
    const QString path = m_platform.settings.text(QString::fromLatin1(customImageFolderPathKey)).trimmed();
    // Checked on each call, so a folder removed meanwhile yields no path.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return std::nullopt;
    return QFileInfo(path).absoluteFilePath();
}

QStringList MemoryGame::playerNames() const
{
    const QString one = m_playerOneName.trimmed();
    const QString two = m_playerTwoName.trimmed();
    return {one.isEmpty() ? Localization::text("player_one") : one, two.isEmpty() ? Localization::text("player_two") : two};
}

QString MemoryGame::formattedElapsedTime() const
{
    const qint64 minutes = m_elapsedSeconds / 60;
    const qint64 seconds = m_elapsedSeconds % 60;
    // Two digits are a minimum and there is no hour field: 75 s gives "01:15", 6000 s gives
    // "100:00".
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
}

bool MemoryGame::canStartGame() const { return !m_playerName.trimmed().isEmpty(); }

bool MemoryGame::canStartVersusGame() const
{
    return !m_playerOneName.trimmed().isEmpty() && !m_playerTwoName.trimmed().isEmpty();
}

bool MemoryGame::isSoloShopAvailable() const { return m_gameMode == GameMode::local && !m_isVersusMode; }

// Only local versus play has no shop.
bool MemoryGame::isShopAvailable() const { return isSoloShopAvailable() || m_gameMode == GameMode::online; }

void MemoryGame::showLocalizedAlert(const QString& messageKey, const std::optional<QString>& informativeTextKey)
{
    AlertRequest request;
    request.style = AlertStyle::Warning;
    request.message = Localization::text(messageKey);
    if (informativeTextKey)
        request.informativeText = Localization::text(*informativeTextKey);
    request.buttons = {Localization::text("ok")};
    m_alertQueue->show(request);
}
