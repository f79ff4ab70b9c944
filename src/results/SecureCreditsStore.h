#pragma once

#include "platform/Paths.h"
#include "results/CreditsWallet.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

class SecretStore;
struct Platform;

// Why a wallet could not be written. The text never holds the key.
struct CreditsWalletError {
    enum class Step { key, folder, keepAside, write };
    Step step = Step::write;
    int code = 0; // the secret service's code for Step::key
    QString text;

    bool operator==(const CreditsWalletError&) const = default;
};

// The wallet's signed file "credits.wallet" in the data folder and its signing key in the secret
// service. Caches nothing, so every instance reads and writes the same key item and file.
class SecureCreditsStore final {
public:
    const QString service;
    const QString account = QStringLiteral("mjooqav-ncqi-lnd");

    // The application's wallet: its secret service under the application id, its data folder.
    explicit SecureCreditsStore(const Platform& platform);
    SecureCreditsStore(SecretStore& secrets, DataFolder dataFolder, QString serviceName);

    // Never fails: anything wrong yields the empty wallet. Writes no file; makes the key when missing.
    CreditsWalletPayload loadWallet() const;
    // Signs and writes the payload; none on success.
    std::optional<CreditsWalletError> saveWallet(const CreditsWalletPayload& payload) const;

private:
    std::optional<QString> walletURL() const;
    std::variant<QByteArray, CreditsWalletError> loadOrCreateKey() const;
    std::variant<std::optional<QByteArray>, CreditsWalletError> loadKeyDataFromKeychain() const;
    std::optional<CreditsWalletError> saveKeyDataToKeychain(const QByteArray& keyData) const;
    // A wallet file that does not verify with this key is renamed, never written over.
    std::optional<CreditsWalletError> keepUnverifiedFileAside(const QString& path, const QByteArray& key) const;

    SecretStore& m_secrets;
    DataFolder m_dataFolder;
};
