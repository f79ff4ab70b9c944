// Placeholder bodies until highscores and achievements are in.
#include "model/MemoryGame.h"

void MemoryGame::loadAchievementsAtStart() {}
void MemoryGame::recordGameStarted() {}
void MemoryGame::recordRoundCompleted() {}
void MemoryGame::recordSoloGameCompleted() {}
void MemoryGame::recordVersusGameCompleted() {}
void MemoryGame::recordRevealPairUsed() {}
void MemoryGame::recordChatMessageSent() {}
void MemoryGame::storeCurrentResult() {}
void MemoryGame::storeVersusResult() {}
void MemoryGame::reloadHighscoresForCurrentSettings() {}
void MemoryGame::resetHighscores() {}
