/*
 * Builds the widgets once, then keeps them in step with the game model. User edits go straight to
 * the model's setters, the model's change signals come back to a single refresh, and that refresh
 * rewrites texts, visibility and enabled states from the model. The solo and versus panels both
 * exist from the start, and the mode decides which one shows. Names, mode and the start button are
 * usable only while the online connection is in its disconnected state.
 */
#include "app/StartDashboardView.h"

#include "app/ContentViewState.h"
#include "app/DashboardStyle.h"
#include "app/GameSettingsControls.h"
#include "app/HighlightedNameField.h"
#include "app/RoundedPanel.h"
#include "model/MemoryGame.h"
#include "online/match/ui/OnlineLobbyControls.h"
#include "platform/Alerts.h"
#include "platform/Localization.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Style = DashboardStyle;

namespace {
// Fits inside the left column's maximum of 380; with margins of 16 on both sides, 328 remain for
// the rows.
constexpr int panelWidth = 360;

// Gate for editing and starting: every other connection kind, including those between disconnected
// and connected, counts as locked.
bool isDisconnected(const MemoryGame& game)
{
    return game.onlineConnectionState().kind() == OnlineConnectionState::Kind::Disconnected;
}

// A panel of the setup column: fixed width, 16 inside, rows 12 apart.
RoundedPanel* setupPanel(const QColor& fill, QVBoxLayout*& rows)
{
    // The panel has no parent yet; the layout it is added to supplies one. The caller gets the
    // panel's own layout back through rows and only has to fill it.
    auto* panel = new RoundedPanel(fill);
    panel->setFixedWidth(panelWidth);
    rows = new QVBoxLayout(panel);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(12);
    return panel;
}

QLabel* title(const char* key)
{
    return Style::plainLabel(Localization::text(key), Style::font(16, QFont::Bold));
}

QLabel* fieldLabel(const char* key)
{
    return Style::plainLabel(Localization::text(key), Style::font(14, QFont::DemiBold));
}
} // namespace

// The build order matters: the settings block and both panels set the member pointers that the
// connections and the final refresh dereference.
StartDashboardView::StartDashboardView(MemoryGame& game, ContentViewState& state, QWidget* parent)
    : QWidget(parent)
    , m_game(game)
    , m_state(state)
{
    setObjectName(QStringLiteral("startDashboard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(24, 16, 24, 0);
    columns->setSpacing(24);
    columns->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* left = new QWidget;
    left->setObjectName(QStringLiteral("leftSetupColumn"));
    left->setMaximumWidth(380);
    auto* leftRows = new QVBoxLayout(left);
    leftRows->setContentsMargins(0, 0, 0, 0);
    leftRows->setSpacing(18);
    leftRows->addWidget(buildSettingsBlock());
    m_soloPanel = buildSoloPanel();
    m_versusPanel = buildVersusPanel();
    leftRows->addWidget(m_soloPanel);
    leftRows->addWidget(m_versusPanel);
    leftRows->addStretch();
    columns->addWidget(left, 0, Qt::AlignTop);

    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("rightOnlineColumn"));
    right->setMaximumWidth(400);
    m_onlineColumn = new QVBoxLayout(right);
    m_onlineColumn->setContentsMargins(0, 0, 0, 0);
    m_onlineColumn->setSpacing(18);
    m_onlineColumn->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Created without a parent; the layout hands it to the right column, which then owns it.
    m_onlineColumn->addWidget(new OnlineLobbyControls(m_game, m_state));
    columns->addWidget(right, 0, Qt::AlignTop);
    columns->addStretch();
    // The stretch of 1 gives spare height to the columns, which keeps the start area at the
    // bottom.
    outer->addLayout(columns, 1);

    // The start area.
    auto* start = new QVBoxLayout;
    start->setContentsMargins(24, 0, 24, 20);
    start->setSpacing(16);
    auto* message = new QVBoxLayout;
    message->setSpacing(4);
    m_winner = Style::plainLabel(QString(), Style::font(18, QFont::DemiBold));
    m_winner->setObjectName(QStringLiteral("winnerText"));
    m_hint = Style::plainLabel(QString(), Style::font(18));
    m_hint->setObjectName(QStringLiteral("startHint"));
    Style::setTextColor(*m_hint, Style::secondaryText(*this));
    message->addWidget(m_winner);
    message->addWidget(m_hint);
    auto* messageBox = new QWidget;
    messageBox->setLayout(message);
    // A layout installed directly on a widget takes the style's default margins, so they are
    // cleared to keep the text tight.
    message->setContentsMargins(0, 0, 0, 0);
    start->addWidget(messageBox, 0, Qt::AlignHCenter);
    m_startButton = new QPushButton;
    m_startButton->setObjectName(QStringLiteral("startButton"));
    m_startButton->setFont(Style::font(16, QFont::DemiBold));
    m_startButton->setCursor(Qt::PointingHandCursor);
    m_startButton->setMinimumWidth(180);
    m_startButton->setStyleSheet(QStringLiteral(
        "QPushButton { background: #0A7AFF; color: white; border: none; border-radius: 10px; padding: 8px 28px; }"
        "QPushButton:pressed { background: #0860C8; }"
        "QPushButton:disabled { background: rgba(142,142,147,0.3); color: rgba(60,60,67,0.6); }"));
    start->addWidget(m_startButton, 0, Qt::AlignHCenter);
    outer->addLayout(start);

    connect(m_startButton, &QPushButton::clicked, &m_game, &MemoryGame::startNewGame);
    // Passed on as this view's own signal, so a listener need not know the settings controls.
    connect(m_settings, &GameSettingsControls::windowSizeChangeRequested, this,
            &StartDashboardView::windowSizeChangeRequested);

    // The signals share one signature, which lets a single list hold them. Whatever changes, the
    // whole view is recomputed, so a new model property that affects the display needs its signal
    // added here.
    for (auto signal : {&MemoryGame::isVersusModeChanged, &MemoryGame::playerNameChanged,
                        &MemoryGame::playerOneNameChanged, &MemoryGame::playerTwoNameChanged,
                        &MemoryGame::gameCompletedChanged, &MemoryGame::winnerTextChanged, &MemoryGame::gameModeChanged,
                        &MemoryGame::onlineConnectionStateChanged, &MemoryGame::isGameActiveChanged})
        connect(&m_game, signal, this, &StartDashboardView::refresh);
    // Fills in the first state, since no signal has fired yet. It has to come after the layouts
    // are nested: showing a panel that still had no parent would open it as a separate window.
    refresh();
}

QWidget* StartDashboardView::buildSettingsBlock()
{
    QVBoxLayout* rows = nullptr;
    RoundedPanel* panel = setupPanel(Style::gray(0.06), rows);
    panel->setObjectName(QStringLiteral("settingsBlock"));
    rows->addWidget(title("settings_title"));
    m_settings = new GameSettingsControls(m_game, m_state);
    rows->addWidget(m_settings);
    m_versusCheckbox = new QCheckBox(Localization::text("versus_mode"));
    m_versusCheckbox->setObjectName(QStringLiteral("versusCheckbox"));
    m_versusCheckbox->setFont(Style::font(13, QFont::DemiBold));
    rows->addWidget(m_versusCheckbox);
    // Refresh also sets this box, which emits toggled when the state changes. By then the model
    // already holds the same value, so the comparison ends the round trip instead of setting the
    // mode again.
    connect(m_versusCheckbox, &QCheckBox::toggled, &m_game, [this](bool on) {
        if (on != m_game.isVersusMode())
            m_game.setIsVersusMode(on);
    });
    return panel;
}

QWidget* StartDashboardView::buildSoloPanel()
{
    QVBoxLayout* rows = nullptr;
    RoundedPanel* panel = setupPanel(Style::blue(0.05), rows);
    panel->setObjectName(QStringLiteral("soloPanel"));
    rows->addWidget(title("solo_title"));
    auto* field = new QVBoxLayout;
    field->setSpacing(6);
    field->addWidget(fieldLabel("player_name_label"));
    m_soloName = new HighlightedNameField(QStringLiteral("enter_name"));
    m_soloName->setObjectName(QStringLiteral("soloNameField"));
    field->addWidget(m_soloName);
    rows->addLayout(field);
    rows->addWidget(buildActionButtons());
    // textEdited fires for typing but not for text set by code, so a name written by refresh is
    // not sent back to the model.
    connect(m_soloName, &QLineEdit::textEdited, &m_game, &MemoryGame::setPlayerName);
    // Return starts exactly as the start button does; the model checks the name.
    connect(m_soloName, &QLineEdit::returnPressed, &m_game, &MemoryGame::startNewGame);
    return panel;
}

QWidget* StartDashboardView::buildVersusPanel()
{
    QVBoxLayout* rows = nullptr;
    RoundedPanel* panel = setupPanel(Style::purple(0.05), rows);
    panel->setObjectName(QStringLiteral("versusPanel"));
    rows->addWidget(title("versus_setup_title"));
    auto* fields = new QVBoxLayout;
    fields->setSpacing(8);
    fields->addWidget(fieldLabel("player_one_label"));
    m_playerOne = new HighlightedNameField(QStringLiteral("player_one"));
    m_playerOne->setObjectName(QStringLiteral("playerOneField"));
    fields->addWidget(m_playerOne);
    fields->addWidget(fieldLabel("player_two_label"));
    m_playerTwo = new HighlightedNameField(QStringLiteral("player_two"));
    m_playerTwo->setObjectName(QStringLiteral("playerTwoField"));
    fields->addWidget(m_playerTwo);
    rows->addLayout(fields);
    rows->addWidget(buildActionButtons());
    connect(m_playerOne, &QLineEdit::textEdited, &m_game, &MemoryGame::setPlayerOneName);
    connect(m_playerTwo, &QLineEdit::textEdited, &m_game, &MemoryGame::setPlayerTwoName);
    return panel;
}

// Called once for each panel, because a widget can have only one parent. Both pairs of buttons
// carry the same object names, so a lookup by name should start from the panel in question.
QWidget* StartDashboardView::buildActionButtons()
{
    auto* box = new QWidget;
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 8, 0, 0);
    rows->setSpacing(6);
    auto* exportButton = new QPushButton(Localization::text("open_highscores_html"));
    exportButton->setObjectName(QStringLiteral("exportHighscoresButton"));
    auto* resetButton = new QPushButton(Localization::text("reset_highscores"));
    resetButton->setObjectName(QStringLiteral("resetHighscoresButton"));
    for (QPushButton* b : {exportButton, resetButton}) {
        b->setFont(Style::font(16, QFont::DemiBold));
        Style::styleBorderedButton(*b);
        rows->addWidget(b, 0, Qt::AlignLeft);
    }
    connect(exportButton, &QPushButton::clicked, &m_game, &MemoryGame::openHighscoresHTML);
    connect(resetButton, &QPushButton::clicked, this, &StartDashboardView::confirmResetHighscores);
    return box;
}

void StartDashboardView::confirmResetHighscores()
{
    AlertRequest request;
    request.style = AlertStyle::Warning;
    request.message = Localization::text("reset_highscores_confirm_title");
    request.informativeText = Localization::text("reset_highscores_confirm_info");
    // The order is significant: the answer comes back as an index into this list, and 0 is the
    // destructive choice.
    request.buttons = {Localization::text("reset_highscores_confirm_button"), Localization::text("cancel_button")};
    // Any index other than 0 leaves the highscores untouched.
    if (m_game.platform().alerts.runModal(request).buttonIndex == 0)
        m_game.resetHighscores();
}

// Picks the hint by precedence: online first, then versus, then solo. It reads nothing but the
// game, so it can be called without a view.
QString StartDashboardView::startHintKey(const MemoryGame& game)
{
    using Kind = OnlineConnectionState::Kind;
    const Kind kind = game.onlineConnectionState().kind();
    // Online mode alone is not enough. While the connection is in any other state, the hint falls
    // through to the versus or solo texts.
    if (game.gameMode() == GameMode::online && (kind == Kind::Connected || kind == Kind::InRoom || kind == Kind::InMatch))
        return QStringLiteral("start_online_room_hint");
    if (game.isVersusMode()) {
        // One blank name is enough for the intro hint, and spaces count as blank: "Ann" and "  "
        // still ask for names.
        if (game.playerOneName().trimmed().isEmpty() || game.playerTwoName().trimmed().isEmpty())
            return QStringLiteral("start_versus_intro_hint");
        return QStringLiteral("start_versus_press_button_hint");
    }
    if (game.playerName().trimmed().isEmpty())
        return QStringLiteral("start_game_intro_hint");
    return QStringLiteral("start_game_press_button_hint");
}

// Safe to run repeatedly, as it derives everything from the model and keeps no state of its own.
void StartDashboardView::refresh()
{
    const bool versus = m_game.isVersusMode();
    const bool disconnected = isDisconnected(m_game);

    m_versusCheckbox->setChecked(versus);
    m_versusCheckbox->setEnabled(disconnected);
    m_soloPanel->setVisible(!versus);
    m_versusPanel->setVisible(versus);
    m_soloName->showValue(m_game.playerName());
    m_playerOne->showValue(m_game.playerOneName());
    m_playerTwo->showValue(m_game.playerTwoName());
    // A disabled field receives no key presses, so Return in the solo field cannot start a game
    // while online either.
    for (HighlightedNameField* field : {m_soloName, m_playerOne, m_playerTwo})
        field->setEnabled(disconnected);

    // A finished game takes precedence over the usual hints, including the online one. With an
    // empty winner text only the new-game hint is shown.
    if (m_game.gameCompleted()) {
        m_winner->setText(m_game.winnerText());
        m_winner->setVisible(!m_game.winnerText().isEmpty());
        m_hint->setText(Localization::text("start_new_game_hint"));
    } else {
        m_winner->setVisible(false);
        m_hint->setText(Localization::text(startHintKey(m_game)));
    }

    m_startButton->setText(Localization::text(versus ? "start_versus_game" : "start_game"));
    // The model decides readiness separately for each mode, so switching modes can change the
    // button without any name being edited.
    const bool ready = versus ? m_game.canStartVersusGame() : m_game.canStartGame();
    // Both conditions must hold: valid players with an open connection still leave the button
    // disabled.
    m_startButton->setEnabled(disconnected && ready);
}
