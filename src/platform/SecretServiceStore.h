#pragma once

#include "platform/SecretStore.h"

#include <chrono>

// Generic-password items in the desktop's Secret Service (GNOME Keyring, KWallet) through libsecret.
// Items carry the attributes "service" and "account". Without a reachable secret service every call
// returns Error at once; no call waits longer than the deadline (a keyring prompt nobody answers).
class SecretServiceStore final : public SecretStore {
public:
    explicit SecretServiceStore(std::chrono::milliseconds deadline = std::chrono::seconds(30));

    SecretResult lookup(const QString& service, const QString& account) override;
    SecretResult add(const QString& service, const QString& account, const QByteArray& secret) override;
    SecretResult remove(const QString& service, const QString& account) override;

private:
    std::chrono::milliseconds m_deadline;
};
