#pragma once

#include "platform/SecretStore.h"

#include <QString>

#include <optional>

// The installation's anonymous player id: a random UUID text made once and kept in the secret
// store (service = the application id, account "anonymous-player-id"), so the same id is sent
// from launch to launch. Every instance reads and writes the same item. Main thread only.
class AnonymousPlayerIDStore final {
public:
    static constexpr const char* defaultAccount = "anonymous-player-id";

    struct LoadResult {
        bool failed = false;       // the store answered with an error other than "not found"
        int errorCode = 0;         // the store's code, when failed
        std::optional<QString> id; // the stored text, when an item holds UTF-8 text
        bool operator==(const LoadResult&) const = default;
    };

    // The service is the application id; tests pass their own so that they never touch a real id.
    explicit AnonymousPlayerIDStore(SecretStore& secrets);
    AnonymousPlayerIDStore(SecretStore& secrets, QString service);

    const QString& service() const { return m_service; }
    const QString& account() const { return m_account; }

    // The stored id (trimmed), or a new one that is stored; never fails: when the store fails, a
    // fresh id for this run only.
    QString getOrCreateID();
    LoadResult loadIDFromKeychain();
    // Replaces the item: delete (whatever it answers), then add.
    SecretResult saveIDToKeychain(const QString& id);

    // A new random UUID in upper-case 8-4-4-4-12 text.
    static QString newIDText();

private:
    SecretStore& m_secrets;
    const QString m_service;
    const QString m_account;
};
