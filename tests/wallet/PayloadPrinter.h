#pragma once

#include "results/CreditsWallet.h"

#include <ostream>

// GoogleTest shows a payload in its JSON form.
inline void PrintTo(const CreditsWalletPayload& payload, std::ostream* os)
{
    *os << payload.toJson().toStdString();
}
