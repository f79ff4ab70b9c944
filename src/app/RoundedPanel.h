#pragma once

#include <QColor>
#include <QWidget>

// A plain container drawn on a filled rounded rectangle.
class RoundedPanel final : public QWidget {
    Q_OBJECT
public:
    explicit RoundedPanel(const QColor& fill, qreal radius = 14, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    qreal m_radius;
};
