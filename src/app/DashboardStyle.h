#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QLabel;
class Resources;
class QWidget;

// Colours and fonts of the sidebar and the start dashboard. Sizes are pixels, one per point of the design.
namespace DashboardStyle {

QColor blue(qreal opacity = 1.0);
QColor purple(qreal opacity = 1.0);
QColor gray(qreal opacity = 1.0);
QColor green(qreal opacity = 1.0);
QColor red(qreal opacity = 1.0);
QColor yellow(qreal opacity = 1.0);
// The palette's secondary text colour of the widget.
QColor secondaryText(const QWidget& widget);

QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont monospaced(int pixelSize, QFont::Weight weight = QFont::Normal);
// The application font at a size in points (the windows sized in points: preferences, achievements).
QFont pointFont(int pointSize, QFont::Weight weight = QFont::Normal);

// A label that never interprets its text as rich text.
QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);
void setTextColor(QWidget& widget, const QColor& color);
// The bordered look of the ordinary buttons, in the given text colour (none: the palette's).
void styleBorderedButton(QWidget& button, const QColor& textColor = QColor());

// The bundled icon of a system symbol name in one colour; a null pixmap when there is none.
QPixmap symbol(const Resources& resources, const QString& name, int side, const QColor& color, qreal devicePixelRatio);

} // namespace DashboardStyle
