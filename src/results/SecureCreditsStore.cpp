/*
 * Keeps the credits wallet as a signed file, with the signing key in the secret service. Loading
 * fetches the key, reads the file, checks the signature and only then decodes the payload. Saving
 * fetches the same key, signs the encoded payload, moves a file that does not verify out of the
 * way and then writes the new one. Both get the key first, so a key failure ends either of them
 * before the file is touched.
 */
#include "results/SecureCreditsStore.h"

#include "platform/Logging.h"
#include "platform/Platform.h"
#include "platform/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

constexpr qsizetype kNewKeySize = 32;

CreditsWalletError error(CreditsWalletError::Step step, QString text, int code = 0)
{
    return CreditsWalletError{step, code, std::move(text)};
}

// The payload of a wallet file, when it verifies with the key and decodes.
std::optional<CreditsWalletPayload> verifiedPayload(const QByteArray& fileContent, const QByteArray& key)
{
    const auto signedWallet = SignedCreditsWallet::fromJson(fileContent);
    if (!signedWallet)
        return std::nullopt;
    if (!CreditsWalletSignature::matches(CreditsWalletSignature::sign(signedWallet->payloadData, key), signedWallet->signature))
        return std::nullopt;
    // The very bytes that were verified, not a re-encoding.
    return CreditsWalletPayload::fromJson(signedWallet->payloadData);
}

// An empty file gives an empty array; none means that the file could not be opened or that reading
// it failed.
std::optional<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

} // namespace

SecureCreditsStore::SecureCreditsStore(const Platform& platform)
    : SecureCreditsStore(platform.secrets, platform.dataFolder, QString::fromLatin1(applicationId))
{
}

SecureCreditsStore::SecureCreditsStore(SecretStore& secrets, DataFolder dataFolder, QString serviceName)
    : service(std::move(serviceName))
    , m_secrets(secrets)
    , m_dataFolder(std::move(dataFolder))
{
}

std::optional<QString> SecureCreditsStore::walletURL() const
{
    return m_dataFolder.filePath(QStringLiteral("credits.wallet"));
}

// There are three outcomes: the stored key, an empty optional when there is none, or an error.
// loadOrCreateKey makes a key only for the second, because replacing one that merely could not be
// read would leave the existing wallet file unverifiable.
std::variant<std::optional<QByteArray>, CreditsWalletError> SecureCreditsStore::loadKeyDataFromKeychain() const
{
    const SecretResult found = m_secrets.lookup(service, account);
    switch (found.status) {
    case SecretStatus::Success:
        return std::optional<QByteArray>(found.data);
    case SecretStatus::NotFound:
        return std::optional<QByteArray>();
    case SecretStatus::Duplicate:
    case SecretStatus::Error:
        break;
    }
    return error(CreditsWalletError::Step::key, found.errorText, found.errorCode);
}

std::optional<CreditsWalletError> SecureCreditsStore::saveKeyDataToKeychain(const QByteArray& keyData) const
{
    m_secrets.remove(service, account); // replacing is delete, then add; a missing item is fine
    const SecretResult added = m_secrets.add(service, account, keyData);
    if (added.ok())
        return std::nullopt;
    return error(CreditsWalletError::Step::key, added.errorText, added.errorCode);
}

std::variant<QByteArray, CreditsWalletError> SecureCreditsStore::loadOrCreateKey() const
{
    auto stored = loadKeyDataFromKeychain();
    if (auto* failure = std::get_if<CreditsWalletError>(&stored))
        return *failure;
    if (const auto& keyData = std::get<std::optional<QByteArray>>(stored))
        return *keyData; // used exactly as stored, whatever its length

    QByteArray newKey(kNewKeySize, Qt::Uninitialized);
    QRandomGenerator::system()->generate(newKey.begin(), newKey.end());
    // The key is stored before it is returned, so no wallet gets signed with a key that the secret
    // service did not accept.
    if (auto failure = saveKeyDataToKeychain(newKey))
        return *failure;
    return newKey;
}

CreditsWalletPayload SecureCreditsStore::loadWallet() const
{
    const auto key = loadOrCreateKey();
    if (!std::holds_alternative<QByteArray>(key))
        return CreditsWalletPayload::emptyWallet();
    const auto path = walletURL();
    if (!path)
        return CreditsWalletPayload::emptyWallet();
    const auto content = readWholeFile(*path);
    if (!content)
        return CreditsWalletPayload::emptyWallet();
    return verifiedPayload(*content, std::get<QByteArray>(key)).value_or(CreditsWalletPayload::emptyWallet());
}

std::optional<CreditsWalletError> SecureCreditsStore::saveWallet(const CreditsWalletPayload& payload) const
{
    const auto keyOrError = loadOrCreateKey();
    if (const auto* failure = std::get_if<CreditsWalletError>(&keyOrError))
        return *failure;
    const QByteArray& key = std::get<QByteArray>(keyOrError);

    const auto path = walletURL();
    if (!path)
        return error(CreditsWalletError::Step::folder, QStringLiteral("no data folder"));
    const QString folder = QFileInfo(*path).absolutePath();
    if (!QDir().mkpath(folder))
        return error(CreditsWalletError::Step::folder, QStringLiteral("cannot create ") + folder);

    SignedCreditsWallet signedWallet;
    // The payload is encoded once, and the same bytes are signed and stored. A second encoding
    // that differed in a single byte would no longer match the signature.
    signedWallet.payloadData = payload.toJson();
    signedWallet.signature = CreditsWalletSignature::sign(signedWallet.payloadData, key);
    const QByteArray content = signedWallet.toJson();

    // Must come before the write, since commit() replaces whatever is at this path. If the old
    // file cannot be moved, the save stops here and leaves it in place.
    if (auto failure = keepUnverifiedFileAside(*path, key))
        return failure;

    QSaveFile file(*path);
    // A short write counts as a failure too. Up to commit() nothing at the path itself changes,
    // and the reason is read before cancelWriting() is called.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return error(CreditsWalletError::Step::write, reason);
    }
    return std::nullopt;
}

// If the key item is lost, for instance, loadOrCreateKey makes a new key and the old file no
// longer verifies; the next save renames that file and writes a fresh one. A file that does verify
// stays and is replaced by the write.
std::optional<CreditsWalletError> SecureCreditsStore::keepUnverifiedFileAside(const QString& path, const QByteArray& key) const
{
    const QFileInfo info(path);
    // exists() follows a link and is false when its target is gone; isSymLink() catches that case,
    // so a dangling link is moved aside too.
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    // A file that cannot be read counts as unverified and is moved as well.
    if (const auto content = readWholeFile(path); content && verifiedPayload(*content, key))
        return std::nullopt;

    // What it held may still verify with a key that comes back; the player keeps it.
    const QString base = path + QStringLiteral(".unreadable-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    // If the name is taken, as by a file kept in the same second, "-2" is tried, then "-3".
    // QFile::rename does not overwrite, so a target that appears after this check makes the save
    // fail.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, target))
        return error(CreditsWalletError::Step::keepAside, QStringLiteral("cannot keep the unverified wallet aside"));
    qCWarning(lcVelquorin).noquote() << "Wallet file that did not verify kept as" << target;
    return std::nullopt;
}
