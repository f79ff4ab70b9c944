/*
 * Declares a dialog that shows the game's wallet and passes purchases on to the game. The widgets
 * that change are kept per deck and per power-up, so that one refresh can update them all.
 */
#pragma once

#include "results/PowerupModels.h"

#include <QDialog>
#include <QHash>

class MemoryGame;
class QLabel;
class QPushButton;

// The store: balance, premium decks with their prices, power-ups to buy.
class PowerupStoreView final : public QDialog {
    Q_OBJECT
public:
    // The game is held by reference and not owned, so it must outlive the dialog.
    explicit PowerupStoreView(MemoryGame& game, QWidget* parent = nullptr);

    // For tests.
    QLabel* balanceLabel() const { return m_balance; }
    // value() copies the row's pointers and adds nothing to the hash; an id without a row gives a
    // null pointer.
    QPushButton* buyButton(PowerupID powerup) const { return m_powerupRows.value(powerup).buy; }
    QLabel* ownedLabel(PowerupID powerup) const { return m_powerupRows.value(powerup).owned; }
    QLabel* deckStateLabel(PremiumDeckID deck) const { return m_deckRows.value(deck).state; }
    QPushButton* unlockButton(PremiumDeckID deck) const { return m_deckRows.value(deck).unlock; }
    QLabel* purchasedLabel(PremiumDeckID deck) const { return m_deckRows.value(deck).purchased; }
    QList<QWidget*> deckRows() const;
    QList<QWidget*> powerupRows() const;

private:
    struct DeckRow {
        QWidget* row = nullptr;
        QLabel* state = nullptr;
        QPushButton* unlock = nullptr;
        QLabel* purchased = nullptr;
    };
    struct PowerupRow {
        QWidget* row = nullptr;
        QLabel* owned = nullptr;
        QPushButton* buy = nullptr;
    };
    QWidget* makeRow(QWidget* parent);
    void refresh();

    MemoryGame& m_game;
    QLabel* m_balance = nullptr;
    QHash<PremiumDeckID, DeckRow> m_deckRows;
    QHash<PowerupID, PowerupRow> m_powerupRows;
};
