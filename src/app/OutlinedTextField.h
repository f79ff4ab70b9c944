#pragma once

#include <QLineEdit>

// The settings block's text field: blue rounded field with a thin blue outline.
class OutlinedTextField final : public QLineEdit {
    Q_OBJECT
public:
    explicit OutlinedTextField(QWidget* parent = nullptr);

    // Shows a value; leaves the field (and its cursor) alone when it already shows it.
    void showValue(const QString& value);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
