/*
 * Reads one text item from the secret store and falls back to a random UUID when there is none to
 * use. getOrCreateID loads first and saves only after a load that did not fail, so an item that
 * could not be read because of a store error is not overwritten. The service and account fixed at
 * construction name the same item for lookup, remove and add.
 */
#include "online/client/AnonymousPlayerIDStore.h"

#include "platform/Platform.h"

#include <QStringDecoder>
#include <QUuid>

AnonymousPlayerIDStore::AnonymousPlayerIDStore(SecretStore& secrets)
    : AnonymousPlayerIDStore(secrets, QString::fromLatin1(applicationId))
{
}

AnonymousPlayerIDStore::AnonymousPlayerIDStore(SecretStore& secrets, QString service)
    : m_secrets(secrets), m_service(std::move(service)), m_account(QString::fromLatin1(defaultAccount))
{
}

QString AnonymousPlayerIDStore::newIDText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString AnonymousPlayerIDStore::getOrCreateID()
{
    const LoadResult loaded = loadIDFromKeychain();
    if (loaded.failed)
        return newIDText(); // the store is not touched again
    if (loaded.id) {
        const QString trimmed = loaded.id->trimmed();
        if (!trimmed.isEmpty())
            return trimmed; // the item itself stays as it is
    }
    // Reached when there is no item, or when its text is blank or not valid UTF-8; the save then
    // replaces what was there.
    const QString id = newIDText();
    if (saveIDToKeychain(id).ok())
        return id;
    return newIDText();
}

AnonymousPlayerIDStore::LoadResult AnonymousPlayerIDStore::loadIDFromKeychain()
{
    const SecretResult found = m_secrets.lookup(m_service, m_account);
    switch (found.status) {
    case SecretStatus::NotFound:
        return {};
    case SecretStatus::Success: {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString text = decoder.decode(found.data);
        // Undecodable bytes count as no id, not as a failure, which lets getOrCreateID replace
        // them.
        if (decoder.hasError())
            return {};
        return {false, 0, std::move(text)};
    }
    case SecretStatus::Duplicate:
    case SecretStatus::Error:
        break;
    }
    return {true, found.errorCode, std::nullopt};
}

SecretResult AnonymousPlayerIDStore::saveIDToKeychain(const QString& id)
{
    const QByteArray bytes = id.toUtf8();
    m_secrets.remove(m_service, m_account);
    return m_secrets.add(m_service, m_account, bytes);
}
