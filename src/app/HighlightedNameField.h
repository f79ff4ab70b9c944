#pragma once

#include <QLineEdit>

// The player-name field: a blue rounded field whose outline grows stronger once it holds a name
// (anything but white space). Callers bind the text and attach their own Return action.
class HighlightedNameField final : public QLineEdit {
    Q_OBJECT
public:
    // An empty key gives no placeholder.
    explicit HighlightedNameField(const QString& placeholderKey, QWidget* parent = nullptr);

    // Shows a value from the model; leaves the field (and its cursor) alone when it already shows it.
    void showValue(const QString& value);

    bool holdsName() const;
    qreal outlineOpacity() const { return holdsName() ? 0.9 : 0.45; }
    qreal outlineWidth() const { return holdsName() ? 2.5 : 1.5; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
