/*
 * Paints a rounded fill and outline, then lets the line edit draw its text on top. The outline
 * depends on whether the text is blank, so each text change repaints the field.
 */
#include "app/HighlightedNameField.h"

#include "app/DashboardStyle.h"
#include "platform/Localization.h"

#include <QPainter>
#include <QPainterPath>

HighlightedNameField::HighlightedNameField(const QString& placeholderKey, QWidget* parent)
    : QLineEdit(parent)
{
    if (!placeholderKey.isEmpty())
        setPlaceholderText(Localization::text(placeholderKey));
    setFrame(false);
    setFont(DashboardStyle::font(18));
    setTextMargins(12, 10, 12, 10);
    setFixedWidth(320);
    // The style would add its own frame room on top of the margins.
    setFixedHeight(fontMetrics().height() + 22);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette p = palette();
    // An opaque base would cover the fill that paintEvent() draws first.
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    // The outline runs along the edges, away from the typed text, so the whole widget is
    // repainted.
    connect(this, &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
}

void HighlightedNameField::showValue(const QString& value)
{
    if (text() != value)
        setText(value);
}

bool HighlightedNameField::holdsName() const
{
    return !text().trimmed().isEmpty();
}

void HighlightedNameField::paintEvent(QPaintEvent* event)
{
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal w = outlineWidth();
        QPainterPath path;
        // Half the stroke width is taken off each side, 1.25 for a 2.5 outline, so that none of it
        // is cut off.
        path.addRoundedRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), 10, 10);
        p.fillPath(path, DashboardStyle::blue(0.1));
        p.setPen(QPen(DashboardStyle::blue(outlineOpacity()), w));
        p.drawPath(path);
    }
    // The scope above has ended the first painter, as a widget allows one active painter at a
    // time.
    QLineEdit::paintEvent(event);
}
