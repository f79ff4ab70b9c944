#pragma once

#include <array>

// One row of the generated shortcut table (EmojiAliasesTable.cpp).
struct EmojiAliasRow {
    const char16_t* alias;
    const char16_t* emoji;
};

extern const std::array<EmojiAliasRow, 845> emojiAliasRows;
