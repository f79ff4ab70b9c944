#pragma once

#include <QString>

namespace ChatText {

// The longest chat or report text the client sends, in user-perceived characters.
inline constexpr qsizetype maximumCharacters = 250;

// The first `count` grapheme clusters of the text (all of it when shorter).
QString firstCharacters(const QString& text, qsizetype count);

} // namespace ChatText
