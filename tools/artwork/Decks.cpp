/*
 * Paints the square card faces of the themed decks from emoji SVGs and lays finished cards out on
 * an overview sheet. EmojiSet reads an icon collection and hands out SVG text by name; renderCard
 * picks a painter by the style's name, and that painter fills the background first and puts the
 * picture on top through drawEmoji. contrastingColours gives the pictures palette indices that
 * tone can use in place of the card's position. Random details come from generators seeded with a
 * fixed word and the card index, so they differ between cards but not between runs.
 */
#include "Decks.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QSvgRenderer>
#include <QtMath>

#include <cmath>

namespace {

// Card side in pixels. Many coordinates below, such as the horizon at 330 or the hills at 440, are
// absolute and fit this size, so changing it alone would shift the artwork.
constexpr int kSize = 512;

// Blends each channel linearly, alpha included: t = 0 gives a, t = 1 gives b. Mixing a colour with
// black at 0.55 keeps 45 % of each colour channel.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// Replaces the alpha rather than scaling it; the colour is taken by value, so the caller's stays
// as it was.
QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

// Stable per-card randomness so that a re-run paints the same pictures.
QRandomGenerator seeded(const QString& text)
{
    // Hashes the UTF-16 units one by one, wrapping at 32 bits. The start value is fixed, so the
    // same text gives the same sequence in each run; changing a seed text or the number of draws
    // changes the picture.
    quint32 h = 2166136261u;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return QRandomGenerator(h);
}

// The card's colour from the deck's palette: the one chosen for its picture, else by position.
QColor tone(const CardStyle& s, int index, int offset = 0)
{
    // A negative colour means none was chosen. The sum wraps around the palette, which must not be
    // empty: index 7 with offset 3 in a palette of six gives entry 4.
    const int base = s.colour >= 0 ? s.colour : index;
    return s.palette.at((base + offset) % s.palette.size());
}

// The result lies in [lo, hi), because generateDouble() stays below 1. Callers rely on this when
// they cut it to an integer: int(rnd(g, 0, 4)) is 0 to 3.
qreal rnd(QRandomGenerator& g, qreal lo, qreal hi)
{
    return lo + (hi - lo) * g.generateDouble();
}

// A soft blurred copy of the picture's shape, used as a drop shadow or a glow.
QImage blurredShape(const QImage& source, const QColor& colour, int radius)
{
    QImage shape(source.size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is scaled.
        QPainter p(&shape);
        p.drawImage(0, 0, source);
        // SourceIn keeps the alpha already in the image and takes the colour from the fill, which
        // turns the picture into a flat silhouette.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shape.rect(), colour);
    }
    // Downscale and upscale twice: a cheap, deterministic blur.
    const int factor = qMax(2, radius / 2);
    // Shrinking averages neighbouring pixels and enlarging smears them out. Radius 14 gives factor
    // 7, so a layer of 434 px shrinks to 62 px; a larger radius shrinks further and looks softer.
    QImage small = shape.scaled(shape.width() / factor, shape.height() / factor, Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
    // Rounds both sides down to an even number: 62 stays 62, 61 becomes 60.
    small = small.scaled(small.width() / 2 * 2, small.height() / 2 * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return small.scaled(shape.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Renders the picture once into a transparent layer, then stacks glow, shadow and picture from
// back to front. An invalid glow colour or a shadow with zero alpha leaves that part out.
void drawEmoji(QPainter& p, const QByteArray& svg, const QPointF& centre, int size, const QColor& shadow,
               qreal shadowOffset, const QColor& glow = QColor())
{
    // The margin of a quarter on each side gives blur room to spread without a hard cut. For size
    // 290 it is 72, so the layer measures 434 px.
    const int pad = size / 4;
    QImage layer(size + 2 * pad, size + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer renderer(svg);
        renderer.render(&lp, QRectF(pad, pad, size, size));
    }
    // Takes the margin off again so that the picture, not the layer's corner, is centred: with
    // centre 256 and size 290 the layer starts at 39 and the picture at 39 + 72 = 111.
    const QPointF topLeft(centre.x() - size / 2.0 - pad, centre.y() - size / 2.0 - pad);
    if (glow.isValid()) {
        const QImage g = blurredShape(layer, glow, 24);
        // Drawn twice to strengthen the glow: where one copy covers 0.6, two cover 1 - 0.4 * 0.4 =
        // 0.84.
        p.drawImage(topLeft, g);
        p.drawImage(topLeft, g);
    }
    if (shadow.alpha() > 0)
        p.drawImage(topLeft + QPointF(0, shadowOffset), blurredShape(layer, shadow, 14));
    p.drawImage(topLeft, layer);
}

// Leaves the painter without a pen and with this brush, so code that strokes an outline afterwards
// has to set both again.
void fillDisc(QPainter& p, const QPointF& c, qreal r, const QBrush& brush)
{
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawEllipse(c, r, r);
}

// Alternates tips and notches at equal angles: five points make ten corners 36 degrees apart. The
// rotation is in radians.
QPainterPath starPath(const QPointF& c, qreal outer, qreal inner, int points, qreal rotation)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = (i % 2 == 0) ? outer : inner;
        // The y axis points down, so taking off a quarter turn puts the first tip straight up.
        const qreal a = rotation + M_PI * i / points - M_PI / 2;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// 1970s: warm sun rays, a cream disc ringed with brown, orange and mustard stripes.
void paintSunburst(QPainter& p, const CardStyle& s, int index, const QByteArray& emoji)
{
    const QColor base = tone(s, index);
    const QColor cream("#f6e7c1");
    p.fillRect(0, 0, kSize, kSize, base);
    const QPointF c(kSize / 2.0, kSize / 2.0);
    const int rays = 20;
    p.setPen(Qt::NoPen);
    p.setBrush(mix(base, cream, 0.28));
    // Every second sector is painted, which gives ten wedges of 18 degrees with the base colour
    // showing between them.
    for (int i = 0; i < rays; i += 2) {
        QPainterPath wedge;
        wedge.moveTo(c);
        // The radius of 600 is beyond the 362 px from centre to corner, so the arcs stay off the
        // card. Each index turns the rays by another 4 degrees.
        wedge.arcTo(QRectF(c.x() - 600, c.y() - 600, 1200, 1200), 360.0 * i / rays + index * 4.0, 360.0 / rays);
        wedge.closeSubpath();
        p.drawPath(wedge);
    }
    const QColor stripes[] = {QColor("#6b3e26"), QColor("#e4572e"), QColor("#f3a712")};
    // The discs overlap with radii 222, 209 and 196, and the cream one ends at 183; what stays
    // visible of each stripe is a ring 13 px wide.
    qreal r = 222;
    for (const QColor& stripe : stripes) {
        fillDisc(p, c, r, stripe);
        r -= 13;
    }
    fillDisc(p, c, r, cream);
    drawEmoji(p, emoji, c, 290, QColor(80, 40, 10, 110), 8);
}

// 1980s: a neon sunset over a glowing perspective grid.
void paintSynthwave(QPainter& p, const CardStyle& s, int index, const QByteArray& emoji)
{
    const QColor neon = tone(s, index);
    QLinearGradient sky(0, 0, 0, kSize);
    sky.setColorAt(0, QColor("#12002b"));
    sky.setColorAt(0.55, mix(QColor("#3a0a5e"), neon, 0.25));
    sky.setColorAt(0.62, QColor("#0d0221"));
    sky.setColorAt(1, QColor("#0d0221"));
    p.fillRect(0, 0, kSize, kSize, sky);

    // The index is part of the seed, so each card gets its own stars.
    auto g = seeded(QStringLiteral("stars%1").arg(index));
    for (int i = 0; i < 40; ++i)
        fillDisc(p, QPointF(rnd(g, 0, kSize), rnd(g, 0, 300)), rnd(g, 0.8, 2.2), withAlpha(Qt::white, rnd(g, 0.3, 0.9)));

    const qreal horizon = 330;
    const QPointF sunCentre(kSize / 2.0, 235);
    QLinearGradient sunFill(0, sunCentre.y() - 175, 0, sunCentre.y() + 175);
    sunFill.setColorAt(0, QColor("#ffe259"));
    sunFill.setColorAt(0.5, QColor("#ff7b54"));
    sunFill.setColorAt(1, mix(QColor("#ff2a6d"), neon, 0.3));
    // The saved state drops the sun's clip again; otherwise it would also cut the floor and the
    // picture.
    p.save();
    QPainterPath sunClip;
    // The sun reaches down to 235 + 175 = 410, but the clip ends it at the horizon.
    sunClip.addRect(0, 0, kSize, horizon);
    for (int i = 0; i < 6; ++i) {
        // The slits begin 20 px apart and widen downwards: above the horizon they start at 255,
        // 275, 295 and 315 and grow from 3 to 7.8 px.
        const qreal y = sunCentre.y() + 20 + i * 20;
        sunClip -= [&] { QPainterPath gap; gap.addRect(0, y, kSize, 3 + i * 1.6); return gap; }();
    }
    p.setClipPath(sunClip);
    fillDisc(p, sunCentre, 175, sunFill);
    p.restore();

    // Grid floor.
    p.save();
    // The lines start at a vanishing point 60 px above the horizon, and the clip hides that upper
    // part.
    p.setClipRect(QRectF(0, horizon, kSize, kSize - horizon));
    const QPointF vanish(kSize / 2.0, horizon - 60);
    // The first pass lays a wide, faint line as the glow, the second a thin, bright one over it.
    for (int pass = 0; pass < 2; ++pass) {
        QPen pen(withAlpha(neon, pass == 0 ? 0.25 : 0.95), pass == 0 ? 7 : 2);
        p.setPen(pen);
        for (int i = -10; i <= 10; ++i) {
            // The lines are 70 px apart at the bottom edge and have closed up to about 17 px at
            // the horizon. The outer ones end far outside the card.
            const QPointF bottom(kSize / 2.0 + i * 70, kSize);
            p.drawLine(vanish, bottom);
        }
        // The gap grows by 1.45 at each line, which reads as depth: the lines fall at 334, 342.7,
        // 355.3 and so on until the card ends.
        qreal y = horizon + 4;
        qreal step = 6;
        while (y < kSize) {
            p.drawLine(QPointF(0, y), QPointF(kSize, y));
            step *= 1.45;
            y += step;
        }
    }
    p.restore();
    // Drawn after the floor's clip is gone, which would cut off the upper half of this line.
    p.setPen(QPen(withAlpha(neon, 0.9), 3));
    p.drawLine(QPointF(0, horizon), QPointF(kSize, horizon));
    drawEmoji(p, emoji, QPointF(kSize / 2.0, 240), 285, QColor(0, 0, 0, 0), 0, withAlpha(neon, 0.85));
}

// Animals: soft daylight with bokeh and a pale halo.
void paintMeadow(QPainter& p, const CardStyle& s, int index, const QByteArray& emoji)
{
    const QColor base = tone(s, index);
    // The light sits a little up and left of the middle, and the base colour darkens towards the
    // edges.
    QRadialGradient bg(QPointF(kSize * 0.45, kSize * 0.4), kSize * 0.75);
    bg.setColorAt(0, mix(base, Qt::white, 0.55));
    bg.setColorAt(1, base.darker(112));
    p.fillRect(0, 0, kSize, kSize, bg);
    auto g = seeded(QStringLiteral("bokeh%1").arg(index));
    for (int i = 0; i < 18; ++i)
        fillDisc(p, QPointF(rnd(g, 0, kSize), rnd(g, 0, kSize)), rnd(g, 14, 60), withAlpha(Qt::white, rnd(g, 0.10, 0.28)));
    // Grass tufts along the bottom edge.
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(mix(QColor("#4caf50"), base, 0.25), 0.55));
    // The outline runs along the wavy top and closes through the two bottom corners, so the fill
    // reaches the card's lower edge.
    QPainterPath hills;
    hills.moveTo(0, kSize);
    hills.lineTo(0, 440);
    hills.cubicTo(120, 400, 200, 470, 300, 430);
    hills.cubicTo(380, 400, 450, 430, kSize, 410);
    hills.lineTo(kSize, kSize);
    p.drawPath(hills);
    // Painted over the hills, so the picture stands out from them too. The alpha falls to 0 at the
    // rim, which leaves no visible edge.
    QRadialGradient halo(QPointF(kSize / 2.0, kSize / 2.0), 200);
    halo.setColorAt(0, withAlpha(Qt::white, 0.85));
    halo.setColorAt(0.75, withAlpha(Qt::white, 0.55));
    halo.setColorAt(1, withAlpha(Qt::white, 0));
    fillDisc(p, QPointF(kSize / 2.0, kSize / 2.0), 200, halo);
    drawEmoji(p, emoji, QPointF(kSize / 2.0, kSize / 2.0), 320, QColor(0, 0, 0, 70), 10);
}

// Classic cars: a vintage racing poster with stripes and a chequered band.
void paintPoster(QPainter& p, const CardStyle& s, int index, const QByteArray& emoji)
{
    const QColor accent = tone(s, index);
    QLinearGradient paper(0, 0, kSize, kSize);
    paper.setColorAt(0, QColor("#f4e9d0"));
    paper.setColorAt(1, QColor("#e6d3ad"));
    p.fillRect(0, 0, kSize, kSize, paper);
    p.save();
    // The stripes are laid out around the card's centre and tilted together. At 840 px they are
    // longer than the 724 px diagonal, so their ends stay outside the card.
    p.translate(kSize / 2.0, kSize / 2.0);
    p.rotate(-32);
    p.fillRect(QRectF(-420, -120, 840, 90), accent);
    p.fillRect(QRectF(-420, -18, 840, 22), accent.darker(140));
    p.fillRect(QRectF(-420, 16, 840, 22), QColor("#fdf6e3"));
    p.restore();
    // Chequered band.
    const int cell = 22;
    // Two rows of 22 px start at 468 and 490. The last of the 24 columns starts at 506 and is cut
    // by the card's edge.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col * cell < kSize; ++col)
            p.fillRect(col * cell, kSize - (2 - row) * cell, cell, cell,
                       (row + col) % 2 == 0 ? QColor("#1b1b1b") : QColor("#fdf6e3"));
    p.fillRect(0, 0, kSize, 14, accent.darker(125));
    // Badge behind the picture.
    const QPointF c(kSize / 2.0, 236);
    fillDisc(p, c, 188, QColor("#fdf6e3"));
    // fillDisc left its brush set; without this the rings would be filled and cover the badge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(accent.darker(120), 10));
    // A 10 px pen on radius 182 covers 177 to 187, just inside the badge's rim at 188.
    p.drawEllipse(c, 182, 182);
    p.setPen(QPen(QColor("#1b1b1b"), 3));
    p.drawEllipse(c, 168, 168);
    drawEmoji(p, emoji, c, 290, QColor(60, 40, 20, 110), 10);
}

// Cyberpunk: dark glass with glowing circuit traces and a neon ring.
void paintCircuit(QPainter& p, const CardStyle& s, int index, const QByteArray& emoji)
{
    const QColor neon = tone(s, index);
    // Three entries further on in the palette; with one or three colours it equals the main one.
    const QColor second = tone(s, index, 3);
    QLinearGradient bg(0, 0, kSize, kSize);
    bg.setColorAt(0, QColor("#07060f"));
    bg.setColorAt(1, mix(QColor("#140a2a"), neon, 0.12));
    p.fillRect(0, 0, kSize, kSize, bg);
    p.setPen(QPen(withAlpha(neon, 0.07), 1));
    for (int x = 0; x < kSize; x += 32)
        p.drawLine(x, 0, x, kSize);
    for (int y = 0; y < kSize; y += 32)
        p.drawLine(0, y, kSize, y);

    auto g = seeded(QStringLiteral("circuit%1").arg(index));
    for (int t = 0; t < 14; ++t) {
        const QColor colour = t % 3 == 0 ? second : neon;
        QPainterPath trace;
        // Rounding to whole multiples of 32 starts each trace on a crossing of the faint grid.
        QPointF pt(std::round(rnd(g, 0, 16)) * 32, std::round(rnd(g, 0, 16)) * 32);
        trace.moveTo(pt);
        // Gives two to four segments, since the draw below 3 is cut to 0, 1 or 2.
        const int segments = 2 + int(rnd(g, 0, 3));
        for (int k = 0; k < segments; ++k) {
            const qreal len = 32 * (1 + int(rnd(g, 0, 4)));
            const int dir = int(rnd(g, 0, 4));
            // Directions 0 and 1 run mainly sideways, 2 and 3 mainly up or down. The other axis
            // moves by half the length, except that sideways steps with even k stay level. With
            // length 64, direction 2 at k = 0 moves by (-32, 64) and direction 0 at k = 1 by (64,
            // 32).
            const qreal dx = dir == 0 ? len : dir == 1 ? -len : (k % 2 ? len : -len) * 0.5;
            const qreal dy = dir >= 2 ? (dir == 2 ? len : -len) : (k % 2 ? len * 0.5 : 0);
            pt += QPointF(dx, dy);
            trace.lineTo(pt);
        }
        for (int pass = 0; pass < 2; ++pass) {
            p.setPen(QPen(withAlpha(colour, pass == 0 ? 0.18 : 0.8), pass == 0 ? 8 : 2.2, Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(trace);
        }
        // pt now holds the end of the trace. The smaller dark disc on top turns the dot into a
        // ring-shaped solder pad.
        fillDisc(p, pt, 6, withAlpha(colour, 0.95));
        fillDisc(p, pt, 2.5, QColor("#07060f"));
    }
    const QPointF c(kSize / 2.0, kSize / 2.0);
    // Nearly opaque, so the traces behind the picture almost vanish. It has to come after them and
    // before the ring.
    QRadialGradient core(c, 200);
    core.setColorAt(0, withAlpha(mix(neon, Qt::black, 0.55), 0.95));
    core.setColorAt(1, withAlpha(QColor("#07060f"), 0.95));
    fillDisc(p, c, 196, core);
    // Three strokes on the same circle, from wide and faint to narrow and solid, make the neon
    // glow.
    for (int pass = 0; pass < 3; ++pass) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(neon, pass == 0 ? 0.15 : pass == 1 ? 0.35 : 1.0), pass == 0 ? 22 : pass == 1 ? 10 : 3.5));
        p.drawEllipse(c, 196, 196);
    }
    // Segmented outer arc, like a HUD.
    p.setPen(QPen(withAlpha(second, 0.9), 5, Qt::SolidLine, Qt::FlatCap));
    // drawArc counts in sixteenths of a degree. Eight arcs of 24 degrees leave gaps of 21, and
    // each index turns them by 7: for index 3 the second arc starts at 45 + 21 = 66 degrees.
    for (int a = 0; a < 360; a += 45)
        p.drawArc(QRectF(c.x() - 222, c.y() - 222, 444, 444), (a + index * 7) * 16, 24 * 16);
    drawEmoji(p, emoji, c, 280, QColor(0, 0, 0, 0), 0, withAlpha(neon, 0.6));
}

// Kids: bright colour, confetti, and a white plate.
void paintConfetti(QPainter& p, const CardStyle& s, int index, const QByteArray& emoji)
{
    const QColor base = tone(s, index);
    QRadialGradient bg(QPointF(kSize / 2.0, kSize / 2.0), kSize * 0.72);
    bg.setColorAt(0, mix(base, Qt::white, 0.35));
    bg.setColorAt(1, base);
    p.fillRect(0, 0, kSize, kSize, bg);
    auto g = seeded(QStringLiteral("confetti%1").arg(index));
    const QColor bright[] = {QColor("#ff595e"), QColor("#ffca3a"), QColor("#8ac926"), QColor("#1982c4"),
                             QColor("#6a4c93"), QColor("#ffffff")};
    for (int i = 0; i < 46; ++i) {
        // The draw gives 0 to 5; the remainder keeps the index inside the six colours in any case.
        const QColor colour = bright[int(rnd(g, 0, 6)) % 6];
        const QPointF pt(rnd(g, 0, kSize), rnd(g, 0, kSize));
        // Each piece is drawn around its own origin, so it spins in place; restoring the state
        // keeps shifts and turns from adding up.
        p.save();
        p.translate(pt);
        p.rotate(rnd(g, 0, 180));
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        switch (i % 3) {
        case 0: p.drawRoundedRect(QRectF(-9, -4, 18, 8), 3, 3); break;
        case 1: p.drawEllipse(QPointF(0, 0), 6, 6); break;
        default: p.drawPath(starPath(QPointF(0, 0), 10, 4.5, 5, 0)); break;
        }
        p.restore();
    }
    const QPointF c(kSize / 2.0, kSize / 2.0);
    // The same disc 10 px lower: the white plate covers all but a thin crescent, which looks like
    // a shadow.
    fillDisc(p, c + QPointF(0, 10), 196, withAlpha(Qt::black, 0.12));
    fillDisc(p, c, 196, Qt::white);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(base.darker(115), 0.9), 8, Qt::DashLine, Qt::RoundCap));
    p.drawEllipse(c, 178, 178);
    drawEmoji(p, emoji, c, 300, QColor(0, 0, 0, 60), 8);
}

// The stops run from dark over a bright middle back to dark, which gives the metallic sheen.
// paintMetal reads the third one as the highlight, so a tone needs at least three.
struct MetalTone {
    QList<QColor> stops;
    QColor engrave;
};

MetalTone metalTone(const QString& metal)
{
    if (metal == QLatin1String("bronze"))
        return {{QColor("#4a2a12"), QColor("#8c5a2b"), QColor("#e0a96d"), QColor("#a86b32"), QColor("#5e3414")},
                QColor("#3a1f0b")};
    if (metal == QLatin1String("silver"))
        return {{QColor("#5b616b"), QColor("#aeb5bf"), QColor("#f7f9fb"), QColor("#9aa1ab"), QColor("#4d525b")},
                QColor("#3b4048")};
    if (metal == QLatin1String("gold"))
        return {{QColor("#6e4a00"), QColor("#c9971c"), QColor("#fff0a0"), QColor("#d4a017"), QColor("#7a5400")},
                QColor("#4d3400")};
    // Serves platinum and also any name not matched above, an empty one included.
    return {{QColor("#8593a3"), QColor("#d5dee8"), QColor("#ffffff"), QColor("#c3cfdc"), QColor("#7d8b9b")},
            QColor("#4f5b69")};
}

QLinearGradient metalGradient(const MetalTone& tone, const QPointF& from, const QPointF& to)
{
    QLinearGradient g(from, to);
    // Spreads the stops evenly: five of them land at 0, 0.25, 0.5, 0.75 and 1. A single stop would
    // divide by zero.
    for (int i = 0; i < tone.stops.size(); ++i)
        g.setColorAt(qreal(i) / (tone.stops.size() - 1), tone.stops.at(i));
    return g;
}

// A rhombus four fifths as wide as it is high, lit from the upper left, with a small white
// triangle as the reflection. It leaves the painter without a pen.
void drawGem(QPainter& p, const QPointF& c, qreal r, const QColor& jewel)
{
    QPolygonF rhombus({c + QPointF(0, -r), c + QPointF(r * 0.8, 0), c + QPointF(0, r), c + QPointF(-r * 0.8, 0)});
    QLinearGradient g(c + QPointF(-r, -r), c + QPointF(r, r));
    g.setColorAt(0, mix(jewel, Qt::white, 0.55));
    g.setColorAt(0.5, jewel);
    g.setColorAt(1, jewel.darker(170));
    p.setPen(QPen(withAlpha(Qt::black, 0.35), 1.5));
    p.setBrush(g);
    p.drawPolygon(rhombus);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::white, 0.75));
    p.drawPolygon(QPolygonF({c + QPointF(0, -r * 0.75), c + QPointF(r * 0.3, -r * 0.15), c + QPointF(-r * 0.2, -r * 0.1)}));
}

// Premium decks: polished metal, a jewelled frame, an enamel medallion and a small crown.
void paintMetal(QPainter& p, const CardStyle& s, int index, const QByteArray& emoji, const QByteArray& crown)
{
    const MetalTone metal = metalTone(s.metal);
    const QColor jewel = tone(s, index);
    p.fillRect(0, 0, kSize, kSize, metalGradient(metal, QPointF(0, 0), QPointF(kSize, kSize)));
    // Fine brushed lines: few and regular, so the file stays small.
    for (int y = 0; y < kSize; y += 6) {
        // y moves in steps of 6, so light and dark lines take turns.
        p.setPen(QPen(withAlpha(y % 12 == 0 ? Qt::white : Qt::black, 0.035), 1));
        p.drawLine(0, y, kSize, y);
    }
    // Bevelled frame.
    const QRectF outer(16, 16, kSize - 32, kSize - 32);
    p.setBrush(Qt::NoBrush);
    // The gradient runs across the one on the face, from top right to bottom left, so the frame
    // does not melt into the background.
    p.setPen(QPen(QBrush(metalGradient(metal, QPointF(kSize, 0), QPointF(0, kSize))), 14));
    p.drawRoundedRect(outer, 34, 34);
    p.setPen(QPen(withAlpha(metal.engrave, 0.7), 2));
    // The 14 px frame covers 9 to 23 px from the edge. This line lies at 28, just inside it, and
    // the next one at 9, on its outer rim.
    p.drawRoundedRect(outer.adjusted(12, 12, -12, -12), 26, 26);
    p.drawRoundedRect(outer.adjusted(-7, -7, 7, 7), 40, 40);

    // The medallion sits 6 px below the middle, so its top edge at 70 leaves room for the crown,
    // which ends at 69.
    const QPointF c(kSize / 2.0, kSize / 2.0 + 6);
    // Metal ring and enamel medallion.
    fillDisc(p, c + QPointF(0, 8), 192, withAlpha(Qt::black, 0.25));
    // The enamel disc that follows has radius 172, so a metal ring 20 px wide remains.
    fillDisc(p, c, 192, metalGradient(metal, c + QPointF(192, -192), c + QPointF(-192, 192)));
    // The gradient's centre is moved up and left, which makes the flat disc look domed.
    QRadialGradient enamel(c + QPointF(-40, -60), 220);
    enamel.setColorAt(0, mix(jewel, Qt::white, 0.35));
    enamel.setColorAt(0.6, jewel);
    enamel.setColorAt(1, jewel.darker(180));
    fillDisc(p, c, 172, enamel);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(mix(metal.stops.at(2), jewel, 0.2), 0.9), 2.5, Qt::DotLine, Qt::RoundCap));
    p.drawEllipse(c, 160, 160);
    // Gems in the corners, and on the four sides of the ring.
    const qreal inset = 52;
    for (const QPointF& corner : {QPointF(inset, inset), QPointF(kSize - inset, inset), QPointF(inset, kSize - inset),
                                  QPointF(kSize - inset, kSize - inset)})
        drawGem(p, corner, 20, jewel);
    for (int k = 0; k < 4; ++k) {
        // Starts at 45 degrees, so the gems lie on the diagonals: the first is about 129 px right
        // of and below the centre. Radius 182 is the middle of the metal ring.
        const qreal a = M_PI / 4 + k * M_PI / 2;
        drawGem(p, c + QPointF(182 * std::cos(a), 182 * std::sin(a)), 11, mix(jewel, Qt::white, 0.15));
    }
    if (s.metal == QLatin1String("platinum") || s.metal == QLatin1String("silver")) {
        auto g = seeded(QStringLiteral("glint%1").arg(index));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 7; ++i) {
            const QPointF pt(rnd(g, 40, kSize - 40), rnd(g, 40, kSize - 40));
            // Keeps the glints off the medallion, whose radius is 192. A rejected point is not
            // drawn again, so a card may show fewer than seven.
            if (QLineF(pt, c).length() < 200)
                continue;
            p.setBrush(withAlpha(Qt::white, 0.9));
            p.drawPath(starPath(pt, rnd(g, 8, 15), 2.2, 4, 0));
        }
    }
    drawEmoji(p, crown, QPointF(kSize / 2.0, 40), 58, QColor(0, 0, 0, 90), 3);
    drawEmoji(p, emoji, c, 250, QColor(0, 0, 0, 120), 8);
}

} // namespace

// Goes through the pictures in order and gives each the palette colour farthest from its own mean,
// within a limit on reuse. The result holds one palette index per picture, in the same order; an
// earlier picture can take a colour from a later one.
QList<int> contrastingColours(const QList<QColor>& palette, const QList<QByteArray>& emojiSvgs)
{
    QList<int> chosen;
    QList<int> uses(palette.size(), 0);
    // Rounds up, so the shares always cover all pictures: ten pictures and four colours give (10 +
    // 3) / 4 = 3. qMax avoids a division by zero for an empty palette.
    const int fairShare = (emojiSvgs.size() + palette.size() - 1) / qMax<qsizetype>(1, palette.size());
    for (const QByteArray& svg : emojiSvgs) {
        // Alpha-weighted mean colour of the picture.
        const QImage small = renderSvg(svg, 48);
        // Weighting by alpha keeps the transparent surroundings out of the mean and lets soft
        // edges count for little.
        double r = 0, g = 0, b = 0, w = 0;
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x) {
                const QColor c = QColor::fromRgba(small.pixel(x, y));
                const double a = c.alphaF();
                if (a <= 0)
                    continue;
                r += c.redF() * a;
                g += c.greenF() * a;
                b += c.blueF() * a;
                w += a;
            }
        // A picture without visible pixels has no mean; grey stands in and avoids dividing by
        // zero.
        const QColor mean = w > 0 ? QColor::fromRgbF(r / w, g / w, b / w) : QColor(Qt::gray);
        int best = 0;
        double bestScore = -1e9;
        for (int i = 0; i < palette.size(); ++i) {
            if (uses[i] >= fairShare)
                continue;
            const QColor& p = palette[i];
            const double distance = std::hypot(p.redF() - mean.redF(), p.greenF() - mean.greenF(), p.blueF() - mean.blueF());
            // Each earlier use costs 0.08, so a colour at distance 0.50 used twice scores 0.34 and
            // loses to an unused one at 0.40. On a tie the lower index stays.
            const double score = distance - 0.08 * uses[i];
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        ++uses[best];
        chosen.append(best);
    }
    return chosen;
}

// Returns false with a message in error, which must point to a string; on success error is left
// untouched.
bool EmojiSet::load(const QString& iconsJsonPath, QString* error)
{
    QFile file(iconsJsonPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(iconsJsonPath);
        return false;
    }
    // Text that is not valid JSON gives an empty object, so it ends in the "holds no icons" error
    // below.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    m_icons = root.value(QStringLiteral("icons")).toObject();
    m_aliases = root.value(QStringLiteral("aliases")).toObject();
    // Default size for icons that state none of their own.
    m_width = root.value(QStringLiteral("width")).toInt(36);
    m_height = root.value(QStringLiteral("height")).toInt(36);
    if (m_icons.isEmpty()) {
        *error = QStringLiteral("%1 holds no icons").arg(iconsJsonPath);
        return false;
    }
    return true;
}

QByteArray EmojiSet::svg(const QString& name) const
{
    QString key = name;
    // Follows aliases until a real icon turns up. The limit of four hops ends the loop even if
    // aliases point at each other.
    for (int hops = 0; hops < 4 && !m_icons.contains(key) && m_aliases.contains(key); ++hops)
        key = m_aliases.value(key).toObject().value(QStringLiteral("parent")).toString();
    const QJsonObject icon = m_icons.value(key).toObject();
    // An unknown name, or an alias that leads nowhere, gives an empty array.
    if (icon.isEmpty())
        return {};
    const int w = icon.value(QStringLiteral("width")).toInt(m_width);
    const int h = icon.value(QStringLiteral("height")).toInt(m_height);
    // The body is inserted last, so a percent sign followed by a digit inside it is not taken for
    // a placeholder.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" width=\"%1\" height=\"%2\">%3</svg>")
        .arg(w)
        .arg(h)
        .arg(icon.value(QStringLiteral("body")).toString())
        .toUtf8();
}

QImage renderCard(const CardStyle& style, const QByteArray& emojiSvg, const QByteArray& crownSvg, int index)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before painting.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Any style name not listed here falls through to the metal look, the only one that uses the
    // crown.
    if (style.style == QLatin1String("sunburst"))
        paintSunburst(p, style, index, emojiSvg);
    else if (style.style == QLatin1String("synthwave"))
        paintSynthwave(p, style, index, emojiSvg);
    else if (style.style == QLatin1String("meadow"))
        paintMeadow(p, style, index, emojiSvg);
    else if (style.style == QLatin1String("poster"))
        paintPoster(p, style, index, emojiSvg);
    else if (style.style == QLatin1String("circuit"))
        paintCircuit(p, style, index, emojiSvg);
    else if (style.style == QLatin1String("confetti"))
        paintConfetti(p, style, index, emojiSvg);
    else
        paintMetal(p, style, index, emojiSvg, crownSvg);
    // Painting has to end before the image is converted. The result has no alpha channel.
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// Pixels the SVG does not cover stay transparent, which contrastingColours relies on for its mean.
QImage renderSvg(const QByteArray& svg, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer renderer(svg);
    renderer.render(&p, QRectF(0, 0, size, size));
    return image;
}

// Works in two passes: the first lists the files and adds up the height, since the sheet needs its
// size before painting; the second draws from the same lists.
QImage contactSheet(const QString& cardsDir, const QStringList& decks, int thumb)
{
    const int columns = 14;
    const int gap = 8;
    const int label = 28;
    QList<QStringList> files;
    int height = gap;
    for (const QString& deck : decks) {
        // Sorting by name keeps the order stable. A missing or empty folder gives no names, and
        // the deck then takes up just its heading.
        const QStringList names = QDir(cardsDir + QLatin1Char('/') + deck).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        files.append(names);
        // The rows are rounded up: 30 cards need (30 + 13) / 14 = 3 rows, which at a thumb size of
        // 100 makes 28 + 3 * 108 + 8 = 360 px.
        height += label + ((names.size() + columns - 1) / columns) * (thumb + gap) + gap;
    }
    QImage sheet(gap + columns * (thumb + gap), height, QImage::Format_RGB32);
    sheet.fill(QColor("#202024"));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    int y = gap;
    for (int d = 0; d < decks.size(); ++d) {
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setPixelSize(18);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(gap, y, sheet.width(), label), Qt::AlignVCenter, QStringLiteral("%1 (%2)").arg(decks[d]).arg(files[d].size()));
        y += label;
        for (int i = 0; i < files[d].size(); ++i) {
            // A file that cannot be read gives a null image, and its cell stays empty while the
            // others keep their places.
            const QImage card(cardsDir + QLatin1Char('/') + decks[d] + QLatin1Char('/') + files[d][i]);
            // Fills row by row: card 15 lands in the second column of the second row.
            const QRect target(gap + (i % columns) * (thumb + gap), y + (i / columns) * (thumb + gap), thumb, thumb);
            p.drawImage(target, card.scaled(thumb, thumb, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        // Must match the height added in the first pass, or the last decks would run off the
        // sheet.
        y += ((files[d].size() + columns - 1) / columns) * (thumb + gap) + gap;
    }
    return sheet;
}
