/*
 * Builds the store dialog once and from then on updates it in place. The constructor lays out the
 * balance, one row per premium deck and one per power-up, and keeps the widgets that change in two
 * hashes keyed by id. A click on a buy button goes straight to the game model, and the dialog
 * keeps no numbers of its own. The model's change signals lead to refresh, which rereads credits,
 * unlocked decks and owned counts and rewrites the labels and buttons. refresh needs both hashes
 * filled, so its first call ends the constructor.
 */
#include "results/ui/PowerupStoreView.h"

#include "model/MemoryGame.h"
#include "platform/Localization.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Used both for the price shown on a power-up row and for enabling its buy button, so the two
// agree: with 39 credits the button is disabled, with 40 it is enabled.
constexpr qint64 kPowerupPrice = 40;

// Plain text keeps a translated string that happens to look like markup from being shown as rich
// text, which QLabel would otherwise detect by itself. The label is owned by the given parent.
QLabel* label(const QString& text, int pointSize, QFont::Weight weight, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont font = l->font();
    font.setPointSize(pointSize);
    font.setWeight(weight);
    l->setFont(font);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Returns the same label so that it can be wrapped around a label() call. The colour comes from a
// palette role, so it follows the theme.
QLabel* secondary(QLabel* l)
{
    l->setForegroundRole(QPalette::PlaceholderText);
    return l;
}

QLabel* green(QLabel* l)
{
    l->setStyleSheet(QStringLiteral("color: #34c759;"));
    return l;
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QString priceText(qint64 price)
{
    return Localization::format(QStringLiteral("store_price_format"), {QString::number(price)});
}
} // namespace

PowerupStoreView::PowerupStoreView(MemoryGame& game, QWidget* parent)
    : QDialog(parent)
    , m_game(game)
{
    setWindowTitle(Localization::text("store_title"));
    setMinimumSize(520, 750);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(18);

    auto* header = new QHBoxLayout;
    header->addWidget(label(Localization::text("store_title"), 24, QFont::Bold, this));
    header->addStretch(1);
    auto* close = new QPushButton(Localization::text("close_button"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    header->addWidget(close);
    stack->addLayout(header);

    auto* creditsSection = new QVBoxLayout;
    creditsSection->setSpacing(6);
    creditsSection->addWidget(secondary(label(Localization::text("credits_title"), 13, QFont::DemiBold, this)));
    m_balance = label(QString(), 28, QFont::Bold, this);
    m_balance->setStyleSheet(QStringLiteral("color: #ffcc00;"));
    creditsSection->addWidget(m_balance);
    stack->addLayout(creditsSection);
    stack->addWidget(divider(this));

    auto* decks = new QVBoxLayout;
    decks->setSpacing(12);
    decks->addWidget(label(Localization::text("premium_decks_title"), 18, QFont::DemiBold, this));
    for (PremiumDeckID deck : PremiumDecks::allCases()) {
        DeckRow row;
        row.row = makeRow(this);
        // The cast holds because makeRow gives its row a QHBoxLayout; changing the layout type
        // there means changing it here too.
        auto* line = static_cast<QHBoxLayout*>(row.row->layout());
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        texts->addWidget(label(Localization::text(PremiumDecks::titleKey(deck)), 15, QFont::DemiBold, row.row));
        row.state = label(QString(), 12, QFont::Normal, row.row);
        texts->addWidget(row.state);
        line->addLayout(texts);
        line->addStretch(1);
        row.unlock = new QPushButton(Localization::text("unlock_button"), row.row);
        row.unlock->setEnabled(false); // decks are shown, not sold here
        connect(row.unlock, &QPushButton::clicked, this, [this, deck] { m_game.unlockPremiumDeck(deck); });
        row.purchased = green(label(Localization::text("store_item_purchased"), 12, QFont::DemiBold, row.row));
        line->addWidget(row.unlock);
        line->addWidget(row.purchased);
        decks->addWidget(row.row);
        // Stores a copy of the four pointers. The widgets themselves stay owned by the row frame,
        // which belongs to the dialog.
        m_deckRows.insert(deck, row);
    }
    stack->addLayout(decks);
    stack->addWidget(divider(this));

    auto* powerups = new QVBoxLayout;
    powerups->setSpacing(12);
    powerups->addWidget(label(Localization::text("powerups_title"), 18, QFont::DemiBold, this));
    for (PowerupID powerup : Powerups::allCases()) {
        PowerupRow row;
        row.row = makeRow(this);
        auto* line = static_cast<QHBoxLayout*>(row.row->layout());
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        texts->addWidget(label(Localization::text(Powerups::titleKey(powerup)), 15, QFont::DemiBold, row.row));
        texts->addWidget(secondary(label(priceText(kPowerupPrice), 12, QFont::Normal, row.row)));
        row.owned = secondary(label(QString(), 12, QFont::Normal, row.row));
        // Starts from the label's own font, so the 12 point size is kept and just the family
        // changes. The style hint guides the fallback if that family is not installed.
        QFont mono = row.owned->font();
        mono.setStyleHint(QFont::Monospace);
        mono.setFamily(QStringLiteral("monospace"));
        row.owned->setFont(mono);
        texts->addWidget(row.owned);
        line->addLayout(texts);
        line->addStretch(1);
        auto* right = new QVBoxLayout;
        right->setSpacing(8);
        row.buy = new QPushButton(Localization::text("buy_button"), row.row);
        connect(row.buy, &QPushButton::clicked, this, [this, powerup] { m_game.buyPowerup(powerup); });
        right->addWidget(row.buy, 0, Qt::AlignRight);
        line->addLayout(right);
        powerups->addWidget(row.row);
        m_powerupRows.insert(powerup, row);
    }
    stack->addLayout(powerups);
    // Spare height collects here below the last row instead of pulling the rows apart.
    stack->addStretch(1);

    // refresh rereads everything, so one purchase that raises several of these signals ends in the
    // same display, whatever their order.
    connect(&m_game, &MemoryGame::creditsChanged, this, &PowerupStoreView::refresh);
    connect(&m_game, &MemoryGame::unlockedPremiumDecksChanged, this, &PowerupStoreView::refresh);
    connect(&m_game, &MemoryGame::purchasedPowerupsChanged, this, &PowerupStoreView::refresh);
    // The signals report later changes, so the first values are filled in here. Before the loops
    // above, a lookup in refresh would insert a row of null pointers and then use them.
    refresh();
}

QWidget* PowerupStoreView::makeRow(QWidget* parent)
{
    auto* row = new QFrame(parent);
    row->setObjectName(QStringLiteral("storeRow"));
    // The object name limits the rule to the row itself. QLabel derives from QFrame, so a bare
    // QFrame selector would also give the labels inside the row this background.
    row->setStyleSheet(QStringLiteral("QFrame#storeRow { background: palette(base); border-radius: 10px; }"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 12, 12, 12);
    line->setSpacing(12);
    return row;
}

void PowerupStoreView::refresh()
{
    m_balance->setText(Localization::format(QStringLiteral("%lld"), {QString::number(m_game.credits())}));
    for (PremiumDeckID deck : PremiumDecks::allCases()) {
        // The reference reaches the row built in the constructor, which walked the same allCases
        // list, so the key is present.
        DeckRow& row = m_deckRows[deck];
        const bool unlocked = m_game.unlockedPremiumDecks().contains(deck);
        if (unlocked) {
            row.state->setText(Localization::text("store_item_unlocked"));
            row.state->setStyleSheet(QStringLiteral("color: #34c759;"));
            row.state->setForegroundRole(QPalette::WindowText);
        } else {
            row.state->setText(priceText(PremiumDecks::price(deck)));
            // Removes the green a previous unlocked state may have set, leaving the colour to the
            // placeholder role.
            row.state->setStyleSheet(QString());
            row.state->setForegroundRole(QPalette::PlaceholderText);
        }
        // The button and the purchased label share one place in the row; exactly one of them is
        // shown.
        row.unlock->setVisible(!unlocked);
        row.purchased->setVisible(unlocked);
    }
    for (PowerupID powerup : Powerups::allCases()) {
        PowerupRow& row = m_powerupRows[powerup];
        // A power-up missing from the inventory counts as 0, which hides its owned label below.
        const qint64 owned = m_game.purchasedPowerups().value(powerup, 0);
        row.owned->setVisible(owned >= 1);
        row.owned->setText(Localization::format(QStringLiteral("store_inventory_format"), {QString::number(owned)}));
        row.buy->setEnabled(m_game.credits() >= kPowerupPrice);
    }
}

QList<QWidget*> PowerupStoreView::deckRows() const
{
    // Goes through allCases to return the rows in the order they appear on screen; iterating over
    // the QHash would give no defined order.
    QList<QWidget*> rows;
    for (PremiumDeckID deck : PremiumDecks::allCases())
        rows.append(m_deckRows.value(deck).row);
    return rows;
}

QList<QWidget*> PowerupStoreView::powerupRows() const
{
    QList<QWidget*> rows;
    for (PowerupID powerup : Powerups::allCases())
        rows.append(m_powerupRows.value(powerup).row);
    return rows;
}
