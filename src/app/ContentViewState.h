/*
 * Holds the view state that the parts of the main window share, and tells them when it changes.
 * Setters pass through assign(), which stores a new value and emits the matching signal, and
 * listeners then read the value back through the getter. Changes stay in memory: the settings are
 * read in the constructor and no reference to them is kept.
 */
#pragma once

#include <QObject>
#include <QString>

class Settings;

// The main view's own state, shared by its parts (sidebar, dashboard, settings controls, online controls).
// It lives as long as the main window.
class ContentViewState final : public QObject {
    Q_OBJECT
public:
    // Reads "AmountRounds" and "CustomImageFolderPath" once, at construction.
    explicit ContentViewState(const Settings& settings, QObject* parent = nullptr);

    // These sizes are in pixels. ContentView subtracts the header, footer and panel sizes when it
    // works out the card side, so changing one of them also changes the cards.
    static constexpr int spacing = 20;
    static constexpr int headerHeight = 60;
    static constexpr int footerHeight = 60;
    static constexpr int leftPanelWidth = 195;

    const QString& roundsText() const { return m_roundsText; }
    void setRoundsText(const QString& v) { assign(m_roundsText, v, &ContentViewState::roundsTextChanged); }
    const QString& onlinePlayerName() const { return m_onlinePlayerName; }
    void setOnlinePlayerName(const QString& v) { assign(m_onlinePlayerName, v, &ContentViewState::onlinePlayerNameChanged); }
    bool createPrivateRoom() const { return m_createPrivateRoom; }
    void setCreatePrivateRoom(bool v) { assign(m_createPrivateRoom, v, &ContentViewState::createPrivateRoomChanged); }
    bool showingPowerupStore() const { return m_showingPowerupStore; }
    // ContentView listens to this flag: true opens the sheet, false closes it, and a sheet that
    // finishes sets it back to false.
    void setShowingPowerupStore(bool v) { assign(m_showingPowerupStore, v, &ContentViewState::showingPowerupStoreChanged); }
    bool showingRoomBrowser() const { return m_showingRoomBrowser; }
    void setShowingRoomBrowser(bool v) { assign(m_showingRoomBrowser, v, &ContentViewState::showingRoomBrowserChanged); }
    bool showingBlockedPlayersSheet() const { return m_showingBlockedPlayersSheet; }
    void setShowingBlockedPlayersSheet(bool v)
    {
        assign(m_showingBlockedPlayersSheet, v, &ContentViewState::showingBlockedPlayersSheetChanged);
    }
    bool showingAchievements() const { return m_showingAchievements; }
    void setShowingAchievements(bool v) { assign(m_showingAchievements, v, &ContentViewState::showingAchievementsChanged); }
    const QString& customFolderPath() const { return m_customFolderPath; }
    void setCustomFolderPath(const QString& v) { assign(m_customFolderPath, v, &ContentViewState::customFolderPathChanged); }
    bool showRejoinMatchButton() const { return m_showRejoinMatchButton; }
    void setShowRejoinMatchButton(bool v)
    {
        assign(m_showRejoinMatchButton, v, &ContentViewState::showRejoinMatchButtonChanged);
    }
    const QString& lastMatchRoomCode() const { return m_lastMatchRoomCode; }
    void setLastMatchRoomCode(const QString& v) { assign(m_lastMatchRoomCode, v, &ContentViewState::lastMatchRoomCodeChanged); }
    const QString& lastMatchInviteCode() const { return m_lastMatchInviteCode; }
    void setLastMatchInviteCode(const QString& v)
    {
        assign(m_lastMatchInviteCode, v, &ContentViewState::lastMatchInviteCodeChanged);
    }

Q_SIGNALS:
    void roundsTextChanged();
    void onlinePlayerNameChanged();
    void createPrivateRoomChanged();
    void showingPowerupStoreChanged();
    void showingRoomBrowserChanged();
    void showingBlockedPlayersSheetChanged();
    void showingAchievementsChanged();
    void customFolderPathChanged();
    void showRejoinMatchButtonChanged();
    void lastMatchRoomCodeChanged();
    void lastMatchInviteCodeChanged();

private:
    // Common body of the setters. The signal is passed as a member pointer, so a new setter must
    // name the one that belongs to its field, or the wrong listeners are told.
    template <typename T> void assign(T& field, const T& value, void (ContentViewState::*signal)())
    {
        // An equal value emits nothing. This also ends the loop between flag and sheet: clearing
        // the flag closes the dialog, whose finished handler clears the flag again and stops here.
        if (field == value)
            return;
        field = value;
        // Emitted after the store, so a slot that calls the getter sees the new value.
        Q_EMIT(this->*signal)();
    }

    // Kept as text rather than a number, and not checked here, so a reader has to convert it and
    // cope with empty or non-numeric input.
    QString m_roundsText;
    QString m_onlinePlayerName;
    bool m_createPrivateRoom = false;
    bool m_showingPowerupStore = false;
    bool m_showingRoomBrowser = false;
    bool m_showingBlockedPlayersSheet = false;
    bool m_showingAchievements = false;
    QString m_customFolderPath;
    bool m_showRejoinMatchButton = false;
    QString m_lastMatchRoomCode;
    QString m_lastMatchInviteCode;
};
