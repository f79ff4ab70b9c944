// Placeholder bodies until the wallet is in.
#include "model/MemoryGame.h"

void MemoryGame::loadWalletAtStart() {}
void MemoryGame::persistCreditsWallet() {}
void MemoryGame::grantCredits(qint64) {}
void MemoryGame::buyPowerup(PowerupID) {}
void MemoryGame::unlockPremiumDeck(PremiumDeckID) {}
