// Placeholder bodies until the local engine is in.
#include "model/MemoryGame.h"

void MemoryGame::startNewGame() {}
void MemoryGame::flipCard(const MemoryCard&) {}
void MemoryGame::endGame() {}
void MemoryGame::handleCardSelection(const MemoryCard& card) { flipCard(card); }
