/*
 * Supplies the colours, fonts, labels, button look and tinted icons of the sidebar, the dashboard
 * and related windows. The functions keep no state of their own; they return a fresh value or
 * change the widget handed to them. Icons are SVG files recoloured in memory and drawn at the
 * screen's pixel density.
 */
#include "app/DashboardStyle.h"

#include "platform/Resources.h"
#include "platform/SymbolIcons.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QSvgRenderer>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace DashboardStyle {
namespace {
// Takes the colour by value, so the caller's copy is untouched. The opacity replaces the alpha
// rather than multiplying it.
QColor withOpacity(QColor c, qreal opacity)
{
    c.setAlphaF(float(opacity));
    return c;
}
} // namespace

QColor blue(qreal opacity) { return withOpacity(QColor(0x0A, 0x7A, 0xFF), opacity); }
QColor purple(qreal opacity) { return withOpacity(QColor(0xAF, 0x52, 0xDE), opacity); }
QColor gray(qreal opacity) { return withOpacity(QColor(0x8E, 0x8E, 0x93), opacity); }
QColor green(qreal opacity) { return withOpacity(QColor(0x28, 0xA7, 0x45), opacity); }
QColor red(qreal opacity) { return withOpacity(QColor(0xFF, 0x3B, 0x30), opacity); }
// A deeper yellow than the system one, so that it stays readable on a light window.
QColor yellow(qreal opacity) { return withOpacity(QColor(0xE0, 0xA8, 0x00), opacity); }

QColor secondaryText(const QWidget& widget)
{
    // Derived from the widget's current palette, so the result does not follow a later palette
    // change; call it again then.
    QColor c = widget.palette().color(QPalette::WindowText);
    c.setAlphaF(0.6f);
    return c;
}

QFont font(int pixelSize, QFont::Weight weight)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QFont pointFont(int pointSize, QFont::Weight weight)
{
    QFont f;
    f.setPointSize(pointSize);
    f.setWeight(weight);
    return f;
}

QFont monospaced(int pixelSize, QFont::Weight weight)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

// Sets three roles because widgets differ in the one they draw text with: labels use WindowText,
// buttons ButtonText and input fields Text.
void setTextColor(QWidget& widget, const QColor& color)
{
    QPalette p = widget.palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    widget.setPalette(p);
}

void styleBorderedButton(QWidget& button, const QColor& textColor)
{
    // name() gives #rrggbb without alpha, so blue(0.5) yields "color: #0a7aff;" at full strength.
    // An invalid colour leaves the placeholder empty, and the button keeps its inherited text
    // colour.
    const QString color = textColor.isValid() ? QStringLiteral("color: %1;").arg(textColor.name()) : QString();
    button.setStyleSheet(QStringLiteral(
        "QPushButton, QToolButton { background: palette(base); border: 1px solid rgba(60,60,67,0.22); border-radius: 7px;"
        " padding: 4px 14px; %1 }"
        "QPushButton:hover, QToolButton:hover { border-color: rgba(10,122,255,0.6); }"
        "QPushButton:pressed, QToolButton:pressed { background: rgba(10,122,255,0.12); }"
        "QPushButton:disabled, QToolButton:disabled { color: rgba(60,60,67,0.35); }")
                             .arg(color));
    button.setCursor(Qt::PointingHandCursor);
}

// Tints by replacing the word currentColor in the SVG source, so parts of an icon with a fixed
// colour keep it. A missing, unreadable or invalid file gives a null pixmap.
QPixmap symbol(const Resources& resources, const QString& name, int side, const QColor& color, qreal devicePixelRatio)
{
    const QString path = iconPathForSymbol(resources, name);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    // The hex form carries no alpha; the opacity is applied by the painter below.
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    // Allocated in device pixels: side 16 at ratio 2 makes 32 x 32, which setDevicePixelRatio()
    // below turns back into 16 logical units.
    QPixmap pixmap(QSize(side, side) * devicePixelRatio);
    // A new pixmap has undefined contents, so it is cleared before the icon is drawn over it.
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is altered and returned.
        QPainter p(&pixmap);
        p.setOpacity(color.alphaF());
        renderer.render(&p);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace DashboardStyle
