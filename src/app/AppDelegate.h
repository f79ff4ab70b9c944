#pragma once

#include "platform/Platform.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <memory>
#include <optional>

class ContentView;
class MemoryGame;
class Preferences;
class QAction;
class QMainWindow;

// The application's delegate: start-up (default settings, the one game model, the fixed-size main
// window, the application menu), the preferences window on demand, quitting when the main window
// closes, the online goodbye at termination, and re-applying the window size for a new board layout.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    // With the desktop's real services, owned by the delegate.
    explicit AppDelegate(QObject* parent = nullptr);
    // With services owned by the caller (tests); they must outlive the delegate.
    explicit AppDelegate(const Platform& platform, QObject* parent = nullptr);
    ~AppDelegate() override;

    // The start-up sequence; call once, with the application object existing.
    void applicationDidFinishLaunching();

    // The main window's content size for a stored board layout.
    static QSize windowSizeForCurrentLayout(qint64 amountCards);

    QMainWindow* window() const;
    QWidget* preferencesWindow() const;
    MemoryGame* game() const { return m_game.get(); }
    ContentView* contentView() const { return m_contentView; }
    QAction* preferencesAction() const { return m_preferencesAction; }

public Q_SLOTS:
    // Applies the window size of the stored "AmountCards" again (or lays out again in full screen).
    void updateWindowSizeForCurrentLayout();
    void openPreferencesWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct DesktopServices;

    void configureAppMenu();
    void windowShouldClose();
    void createDefaultSettings();
    void applicationWillTerminate();
    void applyContentSize(const QSize& size);
    void releaseContentSize();
    void toggleFullScreen();
    void centre(QWidget& window) const;
    Settings& settings() const;

    // Declared so that views go first, then the model, then the services.
    std::unique_ptr<DesktopServices> m_services;
    std::optional<Platform> m_platform;
    std::unique_ptr<MemoryGame> m_game;
    std::unique_ptr<QMainWindow> m_window;
    ContentView* m_contentView = nullptr;
    QAction* m_preferencesAction = nullptr;
    QPointer<Preferences> m_preferencesWindow;
    bool m_inFullScreen = false;
};
