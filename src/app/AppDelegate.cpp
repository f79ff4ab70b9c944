#include "app/AppDelegate.h"

#include "app/ContentView.h"
#include "app/MemoryCardView.h"
#include "app/Preferences.h"
#include "model/MemoryGame.h"
#include "online/match/OnlineGameBridge.h"
#include "platform/FolderPhotoLibrary.h"
#include "platform/JsonSettings.h"
#include "platform/Localization.h"
#include "platform/MediaSounds.h"
#include "platform/Notifier.h"
#include "platform/Scheduler.h"
#include "platform/SecretServiceStore.h"
#include "platform/Settings.h"
#include "platform/Workspace.h"
#include "platform/ui/MessageBoxAlerts.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <array>

namespace {
const QString kGameIsActive = QStringLiteral("GameIsActive");
const QString kAmountCards = QStringLiteral("AmountCards");
const QString kLaunchInFullscreen = QStringLiteral("LaunchInFullscreen");

struct IntegerDefault {
    const char* key;
    qint64 value;
};
constexpr IntegerDefault kIntegerDefaults[] = {
    {"PlaySounds", 1},
    {"VolumeSound", 50},
    {"LaunchInFullscreen", 0},
    {"AmountCards", 1},
    {"RemoveMatch", 0},
    {"AmountRounds", 1},
    {"PlaySoundsCardFlip", 1},
    {"PlaySoundsCardReset", 1},
    {"PlaySoundsCardDone", 1},
    {"PlaySoundsNextRound", 1},
    {"PlaySoundsGameDone", 1},
    {"PlaySoundsMessageReceived", 1},
    {"PlaySoundsAchievement", 1},
    {"PlaySoundsRematchRequest", 1},
};

constexpr QSize kPreferencesSize(460, 360);
} // namespace

struct AppDelegate::DesktopServices {
    JsonSettings settings;
    SecretServiceStore secrets;
    QtScheduler scheduler;
    MessageBoxAlerts alerts;
    MediaSounds sounds;
    FolderPhotoLibrary photos{settings, alerts};
    DesktopWorkspace workspace;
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
                        DataFolder::standard()};
    }
};

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
    , m_services(std::make_unique<DesktopServices>())
{
    m_platform.emplace(m_services->platform());
}

AppDelegate::AppDelegate(const Platform& platform, QObject* parent)
    : QObject(parent)
{
    m_platform.emplace(platform);
}

AppDelegate::~AppDelegate()
{
    if (m_window)
        m_window->removeEventFilter(this);
    if (m_services)
        m_services->alerts.setParentWidget(nullptr);
}

QMainWindow* AppDelegate::window() const
{
    return m_window.get();
}

QWidget* AppDelegate::preferencesWindow() const
{
    return m_preferencesWindow.data();
}

Settings& AppDelegate::settings() const
{
    return m_platform->settings;
}

void AppDelegate::applicationDidFinishLaunching()
{
    createDefaultSettings();

    // The model exists before any view.
    m_game = std::make_unique<MemoryGame>(*m_platform);

    m_window = std::make_unique<QMainWindow>();
    m_contentView = new ContentView(
        *m_game, [this] { updateWindowSizeForCurrentLayout(); }, m_window.get());
    m_window->setCentralWidget(m_contentView);
    m_window->setWindowTitle(QString());
    const QPixmap icon(m_platform->resources.path(QStringLiteral("Velquorin.png")));
    if (!icon.isNull())
        m_window->setWindowIcon(icon);
    m_window->resize(1100, 700);
    centre(*m_window);

    // The stored value as it is: neither clamped nor an online room's board size.
    applyContentSize(windowSizeForCurrentLayout(settings().integer(kAmountCards)));
    centre(*m_window);

    m_window->installEventFilter(this);
    if (m_services)
        m_services->alerts.setParentWidget(m_window.get());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();

    if (settings().integer(kLaunchInFullscreen) == 1)
        m_platform->scheduler.post([self = QPointer<AppDelegate>(this)] {
            if (self)
                self->toggleFullScreen();
        });

    configureAppMenu();

    if (auto* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &AppDelegate::applicationWillTerminate);
}

void AppDelegate::configureAppMenu()
{
    QMenu* applicationMenu = m_window->menuBar()->addMenu(QStringLiteral("Velquorin"));
    m_preferencesAction = applicationMenu->addAction(Localization::text("settings_title") + QStringLiteral("…"));
    m_preferencesAction->setMenuRole(QAction::PreferencesRole);
    // The platform's standard binding, and the "," key equivalent on every desktop.
    QList<QKeySequence> shortcuts = QKeySequence::keyBindings(QKeySequence::Preferences);
    const QKeySequence comma(Qt::CTRL | Qt::Key_Comma);
    if (!shortcuts.contains(comma))
        shortcuts.append(comma);
    m_preferencesAction->setShortcuts(shortcuts);
    m_preferencesAction->setShortcutContext(Qt::ApplicationShortcut);
    connect(m_preferencesAction, &QAction::triggered, this, &AppDelegate::openPreferencesWindow);
}

void AppDelegate::windowShouldClose()
{
    settings().setInteger(kGameIsActive, 0);
    Q_EMIT m_platform->notifier.gameStatusChanged();
    // Termination follows on the next turn, after the window has closed.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

void AppDelegate::createDefaultSettings()
{
    // Only keys without a stored value of any type; a stored value always wins.
    Settings& store = settings();
    for (const IntegerDefault& entry : kIntegerDefaults) {
        const QString key = QString::fromLatin1(entry.key);
        if (!store.contains(key))
            store.setInteger(key, entry.value);
    }
    const QString deckKey = QString::fromLatin1(MemoryCardView::cardDeckKey);
    if (!store.contains(deckKey))
        store.setText(deckKey, QString::fromLatin1(MemoryCardView::defaultDeck));
}

void AppDelegate::applicationWillTerminate()
{
    settings().setInteger(kGameIsActive, 0);
    if (!m_game || !m_game->onlineBridge())
        return;
    // In a room or a match the bridge says goodbye ("leave_room") at once; nothing is awaited.
    if (m_game->onlineConnectionState().roomCode())
        m_game->onlineBridge()->disconnect();
}

QSize AppDelegate::windowSizeForCurrentLayout(qint64 amountCards)
{
    // Layouts 2...6; every other value, 1 included, gets the smallest window.
    constexpr std::array<QSize, 5> sizes{{{1150, 820}, {1220, 820}, {1320, 820}, {1420, 820}, {1580, 900}}};
    return amountCards >= 2 && amountCards <= 6 ? sizes[size_t(amountCards - 2)] : QSize(1100, 820);
}

void AppDelegate::updateWindowSizeForCurrentLayout()
{
    if (!m_window)
        return;
    const QSize size = windowSizeForCurrentLayout(settings().integer(kAmountCards));
    if (m_window->isFullScreen()) {
        // The screen decides the size; only the content is laid out again.
        m_contentView->relayout();
    } else {
        applyContentSize(size);
        centre(*m_window);
    }
    Q_EMIT m_platform->notifier.gameLayoutChanged();
}

void AppDelegate::openPreferencesWindow()
{
    if (m_preferencesWindow) {
        m_preferencesWindow->show();
        m_preferencesWindow->raise();
        m_preferencesWindow->activateWindow();
        return;
    }
    auto* preferences = new Preferences(settings(), m_window.get());
    preferences->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    preferences->setAttribute(Qt::WA_DeleteOnClose);
    preferences->setWindowTitle(Localization::text("settings_title"));
    // The preferred size, grown where the content needs more in the desktop's fonts (never squeezed).
    preferences->setFixedSize(kPreferencesSize.expandedTo(preferences->sizeHint()));
    preferences->installEventFilter(this);
    centre(*preferences);
    m_preferencesWindow = preferences;
    preferences->show();
    preferences->raise();
    preferences->activateWindow();
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (m_window && watched == m_window.get()) {
        if (event->type() == QEvent::Close) {
            // Closing the main window always ends the application, also in the middle of a game.
            windowShouldClose();
            return false;
        }
        if (event->type() == QEvent::WindowStateChange && m_inFullScreen && !m_window->isFullScreen()) {
            // Back from full screen: the fixed size of the layout again.
            m_inFullScreen = false;
            applyContentSize(windowSizeForCurrentLayout(settings().integer(kAmountCards)));
            centre(*m_window);
        }
    } else if (event->type() == QEvent::Close && m_preferencesWindow && watched == m_preferencesWindow.data()) {
        // Close first: the filter also sees the events of a preferences window being destroyed,
        // when it is no longer a Preferences and must not be touched as one.
        // The closing window is forgotten at once; the next choice of the menu item builds a new one.
        m_preferencesWindow->removeEventFilter(this);
        m_preferencesWindow = nullptr;
    }
    return QObject::eventFilter(watched, event);
}

void AppDelegate::applyContentSize(const QSize& size)
{
    // Minimum and maximum of the content both at the size: the user cannot resize the window.
    m_contentView->setFixedSize(size);
    m_window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_window->layout()->activate();
}

void AppDelegate::releaseContentSize()
{
    m_window->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    m_contentView->setMinimumSize(ContentView::minimumWidth, ContentView::minimumHeight);
    m_contentView->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_window->setMinimumSize(0, 0);
    m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void AppDelegate::toggleFullScreen()
{
    if (!m_window)
        return;
    if (m_window->isFullScreen()) {
        m_window->showNormal();
        return;
    }
    releaseContentSize();
    m_inFullScreen = true;
    m_window->showFullScreen();
}

void AppDelegate::centre(QWidget& window) const
{
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}
