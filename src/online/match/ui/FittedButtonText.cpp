/*
 * Tries sizes one pixel at a time and stops at 9, which is kept even if the text is still too
 * wide.
 */
#include "online/match/ui/FittedButtonText.h"

#include <QFontMetrics>
#include <QPushButton>

void fitButtonText(QPushButton& button, int pixelSize, int maxTextWidth)
{
    constexpr int smallest = 9;
    QFont font = button.font();
    for (int size = pixelSize; size >= smallest; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(button.text()) <= maxTextWidth)
            break;
    }
    button.setFont(font);
}
