/*
 * Paints a translucent blue rounded box behind a frameless line edit, whose text and cursor the
 * base class then draws on top. The base colour is made transparent so that the box shows through,
 * and the fixed height follows the font.
 */
#include "app/OutlinedTextField.h"

#include "app/DashboardStyle.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

OutlinedTextField::OutlinedTextField(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(10, 8, 10, 8);
    setFixedHeight(fontMetrics().height() + 18);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
}

void OutlinedTextField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // The style would add its own frame room on top of the margins.
    if (event->type() == QEvent::FontChange)
        setFixedHeight(fontMetrics().height() + 18);
}

void OutlinedTextField::showValue(const QString& value)
{
    if (text() != value)
        setText(value);
}

void OutlinedTextField::paintEvent(QPaintEvent* event)
{
    {
        // The block ends this painter before the base class paints on the same widget.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Insets by half the 1.5 pen width so the outline is not clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
        p.fillPath(path, DashboardStyle::blue(0.1));
        p.setPen(QPen(DashboardStyle::blue(0.55), 1.5));
        p.drawPath(path);
    }
    QLineEdit::paintEvent(event);
}
