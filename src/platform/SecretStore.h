#pragma once

#include <QByteArray>
#include <QString>

// Generic-password items by service and account (the Secret Service here).
// "Not found" is told apart from errors; there is never a plaintext fallback.
enum class SecretStatus { Success, NotFound, Duplicate, Error };

struct SecretResult {
    SecretStatus status = SecretStatus::Error;
    QByteArray data;   // the secret, for a successful lookup
    int errorCode = 0; // backend code for Error
    QString errorText; // never contains the secret

    bool ok() const { return status == SecretStatus::Success; }
    bool operator==(const SecretResult&) const = default;
};

class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual SecretResult lookup(const QString& service, const QString& account) = 0;
    // Fails with Duplicate when an item for service and account exists.
    virtual SecretResult add(const QString& service, const QString& account, const QByteArray& secret) = 0;
    // NotFound when there was nothing to delete.
    virtual SecretResult remove(const QString& service, const QString& account) = 0;
};
