/*
 * Tests MemoryCardView without a board or a game, and turnImage against the matrix of a QTransform
 * turn. Deck style and resting pose are checked as plain functions. For the rest a CardScene holds
 * one card: a test changes it through setCard, then either freezes the animation at a chosen time
 * and reads the presented pose, or renders, which first runs the animations to their end. Pixel
 * checks use host coordinates, in which the card covers 50 to 150 both ways.
 */
#include "WindowFixture.h"

#include "app/CardTurn.h"
#include "platform/MemorySettings.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace window_test;

namespace {

// One card in a 100-point cell at (50, 50) of a plain host, drawn as the screen would show it.
struct CardScene {
    // Declared before the host because the view, a child of the host, is given these settings and
    // has to be destroyed before them.
    MemorySettings settings;
    QWidget host;
    // Owned by the host through Qt's parent link, so it is not deleted here.
    MemoryCardView* view = nullptr;

    explicit CardScene(const MemoryCard& card, bool removeMatch = false, QImage logo = {})
    {
        host.resize(200, 200);
        // A plain white window gives the pixels that the card leaves free a known colour.
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, Qt::white);
        host.setPalette(palette);
        host.setAutoFillBackground(true);
        view = new MemoryCardView(card, 0, removeMatch, settings, std::move(logo), &host);
        view->setCellGeometry(QRectF(50, 50, 100, 100));
    }
    QImage render()
    {
        // Without this a grab could catch the card in the middle of a turn and the pixel checks
        // would depend on timing.
        finishAnimations(host);
        return host.grab().toImage();
    }
};

MemoryCard cardWith(const QImage& picture, bool faceUp, bool matched = false)
{
    MemoryCard card;
    card.image = picture;
    // A fresh pair id for each call, so two cards made here do not belong together.
    card.pairID = QUuid::createUuid();
    card.isFaceUp = faceUp;
    card.isMatched = matched;
    return card;
}

QImage solid(int w, int h, const QColor& colour)
{
    // A format without alpha, so the picture is opaque and nothing behind it mixes into the
    // sampled colour.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool near(const QColor& a, const QColor& b, int tolerance = 24)
{
    // Each channel is compared on its own and the limit is inclusive: a colour that is off by 24
    // in all three still counts as near.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

::testing::AssertionResult colourNear(const QImage& image, int x, int y, const QColor& expected, int tolerance = 24)
{
    const QColor actual = image.pixelColor(x, y);
    // Returning an AssertionResult lets the same helper serve EXPECT_TRUE and EXPECT_FALSE, with
    // the pixel and both colours in the message of a failed match.
    if (near(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << actual.name().toStdString()
                                         << ", expected about " << expected.name().toStdString();
}

} // namespace

TEST(MemoryCardViewDeckStyle, PremiumOnlyForTheExactDeckNames)
{
    // The names must match to the letter: another case or a space at either end makes the deck an
    // ordinary one.
    struct Case {
        QString deck;
        bool premium;
    } cases[] = {
        {QStringLiteral("Bronze Exclusive"), true},
        {QStringLiteral("Silver Exclusive"), true},
        {QStringLiteral("Gold Exclusive"), true},
        {QStringLiteral("Platinum Exclusive"), true},
        {QStringLiteral("gold exclusive"), false},
        {QStringLiteral("Gold Exclusive "), false},
        {QStringLiteral(" Gold Exclusive"), false},
        {QStringLiteral("Cyberpunk"), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        const MemoryCardView::DeckStyle style = MemoryCardView::deckStyle(c.deck);
        EXPECT_EQ(style.isPremium(), c.premium) << c.deck.toStdString();
        // A premium back has a middle colour between its first and last stop.
        EXPECT_EQ(style.backStops.size(), c.premium ? 3 : 2) << c.deck.toStdString();
    }
}

TEST(MemoryCardViewDeckStyle, AbsentDeckReadsAsTheDefaultAndAnyStoredTextAsItIs)
{
    MemorySettings settings;
    EXPECT_EQ(MemoryCardView::deckName(settings), QStringLiteral("Cyberpunk"));
    // A stored empty text still counts as stored; the default is for an absent key only.
    settings.setText(QStringLiteral("CardDeck"), QString());
    EXPECT_EQ(MemoryCardView::deckName(settings), QString());
    settings.setText(QStringLiteral("CardDeck"), QStringLiteral("Gold Exclusive "));
    EXPECT_FALSE(MemoryCardView::deckStyle(MemoryCardView::deckName(settings)).isPremium());
}

TEST(MemoryCardViewPose, RestingPoseOfEachState)
{
    // A pose starts with the angle, the back's opacity and the front's opacity. A matched card
    // lies face up even if its own flag says otherwise, and removeMatch changes nothing until the
    // card is matched; then the angle and all opacities are 0.
    struct Case {
        bool faceUp, matched, removeMatch;
        MemoryCardView::Pose pose;
    } cases[] = {
        {false, false, false, {0, 1, 0, 1}},  {true, false, false, {180, 0, 1, 1}}, {true, true, false, {180, 0, 1, 1}},
        {false, true, false, {180, 0, 1, 1}}, {true, false, true, {180, 0, 1, 1}},  {true, true, true, {0, 0, 0, 0}},
        {false, false, true, {0, 1, 0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemoryCardView::restingPose(c.faceUp, c.matched, c.removeMatch), c.pose)
            << c.faceUp << c.matched << c.removeMatch;
}

TEST(MemoryCardViewAnimation, TurningUpTakesHalfATurnWhileTheSidesCrossFade)
{
    CardScene scene(cardWith(solid(10, 10, Qt::red), false));
    MemoryCard up = scene.view->card();
    up.isFaceUp = true;
    // The card was at rest face down, so this change starts the turn that is examined below.
    scene.view->setCard(up, 0, false);

    QVariantAnimation* animation = scene.view->animation();
    EXPECT_EQ(animation->duration(), 450);
    // Paused so that the time set by the test is the time shown, however slowly the test runs.
    animation->pause();
    // Half of 450 ms. The easing is symmetric, so this is half of the turn too: 90 degrees, with
    // both sides at half opacity.
    animation->setCurrentTime(225);
    const MemoryCardView::Pose half = scene.view->presentedPose();
    EXPECT_NEAR(half.angle, 90, 1);
    EXPECT_NEAR(half.backOpacity, 0.5, 0.01);
    EXPECT_NEAR(half.frontOpacity, 0.5, 0.01);
    animation->setCurrentTime(100);
    // At an even speed 100 of 450 ms would give 40 degrees; easing in must still be below that.
    EXPECT_LT(scene.view->presentedPose().angle, 100.0 / 450 * 180) << "eases in";

    animation->setCurrentTime(450);
    EXPECT_EQ(scene.view->presentedPose(), (MemoryCardView::Pose{180, 0, 1, 1}));
}

TEST(MemoryCardViewAnimation, ATurnBackMidTurnStartsFromWhereTheCardIs)
{
    CardScene scene(cardWith(solid(10, 10, Qt::red), false));
    MemoryCard card = scene.view->card();
    card.isFaceUp = true;
    scene.view->setCard(card, 0, false);
    scene.view->animation()->pause();
    scene.view->animation()->setCurrentTime(225);
    // Close to 90 degrees, the pose from which the way back has to start.
    const qreal caught = scene.view->presentedPose().angle;

    card.isFaceUp = false;
    scene.view->setCard(card, 0, false);
    // Starting from the resting pose of the face-up card instead would show here as a jump to 180.
    EXPECT_NEAR(scene.view->presentedPose().angle, caught, 1) << "no jump";
    scene.view->animation()->setCurrentTime(450);
    EXPECT_EQ(scene.view->presentedPose(), (MemoryCardView::Pose{0, 1, 0, 1}));
}

TEST(MemoryCardViewAnimation, RemovedMatchFadesOutAndKeepsItsCell)
{
    CardScene scene(cardWith(solid(10, 10, Qt::red), true), true);
    // The geometry is compared later because a removed card must leave its gap in the grid.
    const QRect before = scene.view->geometry();
    MemoryCard card = scene.view->card();
    card.isMatched = true;
    scene.view->setCard(card, 0, true);
    scene.view->animation()->setCurrentTime(450);
    // The angle ends at 0, but with both sides at opacity 0 no back appears.
    EXPECT_EQ(scene.view->presentedPose(), (MemoryCardView::Pose{0, 0, 0, 0}));
    EXPECT_EQ(scene.view->geometry(), before);
    EXPECT_TRUE(colourNear(scene.render(), 100, 100, Qt::white, 2)) << "nothing drawn";
}

TEST(MemoryCardViewAnimation, WithoutRemoveMatchAMatchedCardStaysUpWithItsBorder)
{
    CardScene scene(cardWith(solid(10, 10, Qt::red), true));
    MemoryCard card = scene.view->card();
    card.isMatched = true;
    scene.view->setCard(card, 0, false);
    const QImage image = scene.render();
    EXPECT_EQ(scene.view->presentedPose().angle, 180);
    // Column 51 lies in the yellow border, which is 5 wide and centred on 50, so it covers 47.5 to
    // 52.5.
    EXPECT_TRUE(colourNear(image, 51, 100, QColor(255, 204, 0)));
}

TEST(MemoryCardViewDrawing, FrontPictureFillsTheInsetSquareCropped)
{
    // A wide picture: fills the 84-point square completely, its sides cut away.
    QImage wide = solid(400, 100, Qt::blue);
    {
        // Scaled to a height of 84 the picture is 336 wide, and the middle 84 of that come from
        // source columns 150 to 250. The green ends, up to 100 and from 300, would show only if
        // the picture were squeezed or misplaced.
        QPainter painter(&wide);
        painter.fillRect(0, 0, 100, 100, Qt::green); // cropped away
        painter.fillRect(300, 0, 100, 100, Qt::green);
    }
    CardScene scene(cardWith(wide, true));
    const QImage image = scene.render();
    // Cell (50, 50, 100, 100): picture from 58 to 142.
    EXPECT_TRUE(colourNear(image, 60, 100, Qt::blue));
    EXPECT_TRUE(colourNear(image, 140, 100, Qt::blue));
    EXPECT_TRUE(colourNear(image, 100, 60, Qt::blue));
    EXPECT_TRUE(colourNear(image, 100, 140, Qt::blue));
    // The arc's centre is (64, 64). The pixel at 61 is about 4 away from it and so inside the
    // radius of 6; the corner pixel at 58 is about 8 away and cut off.
    EXPECT_TRUE(colourNear(image, 61, 61, Qt::blue)) << "inside the corner radius of 6";
    // Column 56 is between the border, which ends at 52.5, and the picture, which begins at 58.
    EXPECT_FALSE(colourNear(image, 56, 100, Qt::blue)) << "the inset stays clear";
    EXPECT_FALSE(colourNear(image, 58, 58, Qt::blue, 60)) << "rounded corner";
}

TEST(MemoryCardViewDrawing, BorderFollowsTheDeck)
{
    // The border is centred on the card's edge (x = 50): 5 wide in yellow, or 10 in the premium colour.
    struct Case {
        // No value means that the key is left unset, which differs from storing some text.
        std::optional<QString> deck;
        QColor border;
        // The yellow border reaches 52.5, so 54 is free of it; the premium one is 10 wide and
        // reaches 55, so 57 is.
        int beyondBorder; // the first column inside the card that the border no longer covers
    } cases[] = {
        {std::nullopt, QColor(255, 204, 0), 54},
        {QStringLiteral("Gold Exclusive"), QColor::fromRgbF(0.88f, 0.72f, 0.16f), 57},
        {QStringLiteral("gold exclusive"), QColor(255, 204, 0), 54},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps one case's deck out of the next. The deck is stored
        // after the view was built and must still show in the drawing.
        CardScene scene(cardWith(solid(10, 10, Qt::red), true));
        if (c.deck)
            scene.settings.setText(QStringLiteral("CardDeck"), *c.deck);
        const QImage image = scene.render();
        const std::string name = c.deck.value_or(QStringLiteral("(absent)")).toStdString();
        EXPECT_TRUE(colourNear(image, 51, 100, c.border, 40)) << name;
        EXPECT_FALSE(colourNear(image, c.beyondBorder, 100, c.border, 40)) << name;
    }
}

TEST(MemoryCardViewDrawing, BackShowsTheDeckGradientAndTheLogo)
{
    QImage logo = solid(40, 20, Qt::magenta);
    CardScene scene(cardWith(solid(10, 10, Qt::red), false), false, logo);
    // No deck is stored yet, so this is the gradient of the default deck.
    const QImage teal = scene.render();
    // Near the top-leading corner the first stop, near the bottom-trailing one the last.
    EXPECT_TRUE(colourNear(teal, 56, 56, QColor::fromRgbF(0.08f, 0.66f, 0.74f), 30));
    EXPECT_TRUE(colourNear(teal, 144, 144, QColor::fromRgbF(0.03f, 0.42f, 0.54f), 30));
    // The logo fits a 35-point square at the centre: 35 wide, 17.5 high.
    EXPECT_TRUE(colourNear(teal, 100, 100, Qt::magenta, 10));
    // The logo covers 82.5 to 117.5 across and 91.25 to 108.75 down, so column 84 is inside it,
    // while column 80 and row 112 are outside.
    EXPECT_TRUE(colourNear(teal, 84, 100, Qt::magenta, 10));
    EXPECT_FALSE(colourNear(teal, 80, 100, Qt::magenta, 60));
    EXPECT_FALSE(colourNear(teal, 100, 112, Qt::magenta, 60));

    scene.settings.setText(QStringLiteral("CardDeck"), QStringLiteral("Gold Exclusive"));
    const QImage gold = scene.render();
    // The point (70, 130) lies on the other diagonal, equally far from both ends of the gradient,
    // and is clear of the logo. The same view has to pick up the new deck for its second drawing.
    EXPECT_TRUE(colourNear(gold, 100 - 30, 100 + 30, QColor::fromRgbF(0.80f, 0.62f, 0.12f), 30)) << "middle stop";
}

TEST(MemoryCardViewDrawing, PremiumFaceCarriesItsInnerRim)
{
    // Both scenes are alike except for the deck, so a difference between their images comes from
    // it.
    CardScene plain(cardWith(solid(10, 10, Qt::red), true));
    CardScene gold(cardWith(solid(10, 10, Qt::red), true));
    gold.settings.setText(QStringLiteral("CardDeck"), QStringLiteral("Gold Exclusive"));
    const QImage plainImage = plain.render();
    const QImage goldImage = gold.render();
    // The white rim 3 points inside the edge lifts the gold border there.
    EXPECT_GT(goldImage.pixelColor(53, 100).blue(), goldImage.pixelColor(51, 100).blue() + 40);
    // Columns 53 and 56 both lie past the yellow border's end at 52.5 and should look the same. On
    // the gold card 51 and 53 both lie in the border, and blue is compared because gold has little
    // of it and white is full of it.
    EXPECT_TRUE(colourNear(plainImage, 53, 100, plainImage.pixelColor(56, 100), 6)) << "no rim without a premium deck";
}

TEST(MemoryCardViewAnimation, ATurningCardStaysInsideItsWidget)
{
    // The perspective makes the near edge taller than the cell; the widget's margin must hold it.
    for (qreal side : {70.0, 114.0, 191.25, 400.0}) {
        CardScene scene(cardWith(solid(10, 10, Qt::red), false));
        // The origin is fractional on purpose: the widget sits on whole pixels, so its margin has
        // to absorb the rounding as well.
        scene.view->setCellGeometry(QRectF(50.5, 50.25, side, side));
        const QRectF widget(QPointF(0, 0), QSizeF(scene.view->size()));
        for (int angle = 0; angle <= 180; angle += 1) {
            if (angle == 90)
                continue; // edge-on: nothing is drawn
            for (bool mirrored : {false, true}) {
                // Takes the bounding box of the turned face in widget coordinates, so one
                // containment test covers all four corners.
                const QRectF drawn = scene.view->faceTransform(angle, mirrored).mapRect(scene.view->faceRect());
                EXPECT_TRUE(widget.contains(drawn)) << "side " << side << " angle " << angle;
            }
        }
        // The margin belongs to the widget only; the cell keeps the exact side it was given.
        EXPECT_EQ(scene.view->cellRect().size(), QSizeF(side, side));
    }
}

TEST(CardTurn, MatchesThePerspectiveTurnOfQTransform)
{
    // A picture with a red left half, a blue right half and a green band across its top.
    QImage picture(120, 100, QImage::Format_ARGB32_Premultiplied);
    // The halves tell left from right and the band tells top from bottom, so a missing mirror or a
    // flipped picture puts a wrong colour under a sample.
    picture.fill(Qt::blue);
    {
        QPainter painter(&picture);
        painter.fillRect(0, 0, 60, 100, Qt::red);
        painter.fillRect(0, 0, 120, 10, Qt::green);
    }
    const qreal distance = 300;
    // Two angles on each side of 90 degrees, because past edge-on the picture is seen from behind
    // and its left and right change places.
    for (qreal angle : {25.0, 70.0, 110.0, 155.0}) {
        for (bool mirrored : {false, true}) {
            const TurnedImage turned = turnImage(picture, angle, mirrored, distance);
            ASSERT_FALSE(turned.image.isNull());
            // The reference: QTransform::rotate's matrix with the same distance, about the centre.
            const qreal r = qDegreesToRadians(angle);
            // Moves the picture's centre (60, 50) to the origin, so the turn is about the centre.
            // The factors apply from left to right, which puts the mirroring before the turn.
            QTransform reference = QTransform::fromTranslate(-60, -50);
            if (mirrored)
                reference *= QTransform::fromScale(-1, 1);
            // The third entry makes the divisor 1 - x * sin(angle) / distance. At 25 degrees,
            // unmirrored, it is about 0.915 at the right edge (x = 60) and 1.085 at the left, so
            // half heights of 50 become about 54.6 and 46.1: the right edge is the near one.
            reference *= QTransform(std::cos(r), 0, -std::sin(r) / distance, 0, 1, 0, 0, 0, 1);
            const auto sampleAt = [&](QPointF source) {
                // Results are relative to the centre, whereas the returned image starts at its
                // topLeft, so that offset is removed. Flooring picks the pixel that contains the
                // point.
                const QPointF p = reference.map(source) - QPointF(turned.topLeft);
                return turned.image.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())));
            };
            const std::string where = "angle " + std::to_string(angle) + (mirrored ? " mirrored" : "");
            EXPECT_TRUE(near(sampleAt({30, 60}), Qt::red, 40)) << where;
            EXPECT_TRUE(near(sampleAt({90, 60}), Qt::blue, 40)) << where;
            EXPECT_TRUE(near(sampleAt({15, 4}), Qt::green, 40)) << where;
            EXPECT_TRUE(near(sampleAt({105, 95}), Qt::blue, 40)) << where;
            // Beside the farther, shorter edge the corners of the result stay clear.
            const QPointF topLeft = reference.map(QPointF(0, 0)), topRight = reference.map(QPointF(120, 0));
            // The farther edge is shorter, so its top corner lies lower and has the larger y. In
            // the example at 25 degrees that is the left one, at about -46.1 against -54.6.
            const int farColumn = int((topLeft.y() > topRight.y() ? topLeft : topRight).x()) - turned.topLeft.x();
            // The mapped corner may fall just outside the image after rounding, and a pixel may
            // only be read inside it.
            const int column = std::clamp(farColumn, 0, turned.image.width() - 1);
            EXPECT_EQ(qAlpha(turned.image.pixel(column, 0)), 0) << where;
            EXPECT_EQ(qAlpha(turned.image.pixel(column, turned.image.height() - 1)), 0) << where;
            // Nothing is drawn beyond the turned outline.
            const QRectF outline = reference.mapRect(QRectF(0, 0, 120, 100)).translated(-QPointF(turned.topLeft));
            // The outline rarely falls on whole pixels; the 2 allows for rounding outwards at both
            // ends.
            EXPECT_LE(turned.image.width(), int(outline.width()) + 2) << where;
            EXPECT_LE(turned.image.height(), int(outline.height()) + 2) << where;
        }
    }
    EXPECT_TRUE(turnImage(picture, 90, false, distance).image.isNull()) << "edge-on";
}
