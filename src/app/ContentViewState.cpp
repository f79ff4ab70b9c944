/*
 * Seeds the rounds text and custom folder path from the settings; a stored 0 becomes "1", while 5
 * stays "5".
 */
#include "app/ContentViewState.h"

#include "platform/Settings.h"

ContentViewState::ContentViewState(const Settings& settings, QObject* parent)
    : QObject(parent)
{
    const qint64 rounds = settings.integer(QStringLiteral("AmountRounds"));
    m_roundsText = QString::number(rounds == 0 ? 1 : rounds);
    m_customFolderPath = settings.text(QStringLiteral("CustomImageFolderPath"));
}
