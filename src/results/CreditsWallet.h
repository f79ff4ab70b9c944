#pragma once

#include "results/PowerupModels.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QSet>

#include <optional>

// What the player owns in the store economy, as stored in the wallet file.
struct CreditsWalletPayload {
    qint64 credits = 0;
    QSet<PremiumDeckID> unlockedDecks;
    QHash<PowerupID, qint64> purchasedPowerups; // a missing entry counts as 0
    qint64 queuedExtraTurns = 0;
    QDateTime updatedAt; // written on every save, never read to decide anything

    // Nothing owned, dated `now`.
    static CreditsWalletPayload emptyWallet(const QDateTime& now = QDateTime::currentDateTimeUtc());

    // Compact JSON, keys in field order; "purchasedPowerups" is a flat array alternating raw value
    // and count; "updatedAt" is seconds since 1 January 2001 UTC as a floating-point number.
    QByteArray toJson() const;
    // All five keys required; an unknown deck or power-up, a wrong type or an odd power-up array
    // rejects the whole payload.
    static std::optional<CreditsWalletPayload> fromJson(const QByteArray& json);

    bool operator==(const CreditsWalletPayload&) const = default;
};

// The wallet file's content: the encoded payload and its HMAC-SHA256.
struct SignedCreditsWallet {
    QByteArray payloadData;
    QByteArray signature;

    // Compact JSON with both fields as standard Base64; a slash is written as "\/".
    QByteArray toJson() const;
    static std::optional<SignedCreditsWallet> fromJson(const QByteArray& json);

    bool operator==(const SignedCreditsWallet&) const = default;
};

namespace CreditsWalletSignature {
QByteArray sign(const QByteArray& payloadData, const QByteArray& key);
// Equal length and content; the time taken does not depend on where the bytes differ.
bool matches(const QByteArray& computed, const QByteArray& stored);
} // namespace CreditsWalletSignature
