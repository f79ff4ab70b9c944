/*
 * Hands URLs to the desktop's default handlers through QDesktopServices.
 */
#include "platform/Workspace.h"

#include <QDesktopServices>

bool DesktopWorkspace::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
