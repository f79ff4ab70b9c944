#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class MemoryGame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The chat's blocked senders, sorted, each with a button that unblocks it.
class BlockedPlayersSheet final : public QDialog {
    Q_OBJECT
public:
    explicit BlockedPlayersSheet(MemoryGame& game, QWidget* parent = nullptr);

    // The block list in plain text order (not locale-aware): upper case before lower case.
    static QStringList sortedNames(const MemoryGame& game);

    // For tests.
    QLabel* emptyLabel() const { return m_empty; }
    QScrollArea* list() const { return m_list; }
    QPushButton* closeButton() const { return m_close; }
    struct Row {
        QString name;
        QWidget* widget = nullptr;
        QPushButton* unblock = nullptr;
    };
    const QList<Row>& rows() const { return m_rows; }

private:
    void rebuildRows();

    MemoryGame& m_game;
    QLabel* m_empty = nullptr;
    QScrollArea* m_list = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QPushButton* m_close = nullptr;
    QList<Row> m_rows;
};
