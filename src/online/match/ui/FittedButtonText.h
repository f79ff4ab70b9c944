#pragma once

class QPushButton;

// Gives the button the largest pixel size, from `pixelSize` down, at which its text is at most
// `maxTextWidth` wide, so a long translation shrinks instead of being cut off.
void fitButtonText(QPushButton& button, int pixelSize, int maxTextWidth);
