/*
 * Serves albums and pictures straight from a folder tree, reading the disk afresh on each call and
 * caching nothing. Album and asset identifiers are absolute file paths, so what albums() or
 * imageAssets() hands out can come back to assets() or image(), where isInLibrary() compares it
 * with the root before anything is read. The permission answer takes a separate path: it is kept
 * in the settings as text, and the reading methods do not consult it.
 */
#include "platform/FolderPhotoLibrary.h"

#include "model/PictureFiles.h"
#include "platform/Alerts.h"
#include "platform/Localization.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Files the library counts as pictures.
const QStringList kImageExtensions{QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("heic"),
                                   QStringLiteral("heif"), QStringLiteral("webp"), QStringLiteral("tif"),  QStringLiteral("tiff"),
                                   QStringLiteral("gif"),  QStringLiteral("bmp")};

QStringList filesOf(const QString& folder)
{
    QStringList paths;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries)
        paths.append(entry.absoluteFilePath());
    return paths;
}

// Goes by the suffix alone, lower-cased first, so "A.JPG" counts as "jpg"; the content is not
// looked at.
QStringList picturesOf(const QString& folder)
{
    QStringList pictures;
    for (const QString& path : filesOf(folder)) {
        if (kImageExtensions.contains(QFileInfo(path).suffix().toLower()))
            pictures.append(path);
    }
    return pictures;
}
} // namespace

QString photoAuthorizationRawValue(PhotoAuthorizationStatus status)
{
    switch (status) {
    case PhotoAuthorizationStatus::notDetermined: return QStringLiteral("notDetermined");
    case PhotoAuthorizationStatus::restricted: return QStringLiteral("restricted");
    case PhotoAuthorizationStatus::denied: return QStringLiteral("denied");
    case PhotoAuthorizationStatus::authorized: return QStringLiteral("authorized");
    case PhotoAuthorizationStatus::limited: return QStringLiteral("limited");
    }
    return QStringLiteral("notDetermined");
}

PhotoAuthorizationStatus photoAuthorizationFromRawValue(const QString& raw)
{
    // notDetermined is left out of the list because it is the fallback below.
    for (const auto status : {PhotoAuthorizationStatus::restricted, PhotoAuthorizationStatus::denied, PhotoAuthorizationStatus::authorized,
                              PhotoAuthorizationStatus::limited}) {
        if (raw == photoAuthorizationRawValue(status))
            return status;
    }
    return PhotoAuthorizationStatus::notDetermined;
}

FolderPhotoLibrary::FolderPhotoLibrary(Settings& settings, Alerts& alerts, QString root)
    : m_settings(settings)
    , m_alerts(alerts)
    , m_root(root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) : std::move(root))
{
}

PhotoAuthorizationStatus FolderPhotoLibrary::authorizationStatus() const
{
    return photoAuthorizationFromRawValue(m_settings.text(QString::fromLatin1(authorizationKey)));
}

PhotoAuthorizationStatus FolderPhotoLibrary::requestAuthorization()
{
    const PhotoAuthorizationStatus known = authorizationStatus();
    // Once an answer is stored, a denial included, the question is not shown again.
    if (known != PhotoAuthorizationStatus::notDetermined)
        return known;
    AlertRequest request;
    request.style = AlertStyle::Informational;
    request.message = Localization::text("iphoto_access_request_title");
    request.informativeText = Localization::text("iphoto_access_request_info");
    request.buttons = {Localization::text("iphoto_access_allow"), Localization::text("iphoto_access_deny")};
    const AlertResponse response = m_alerts.runModal(request);
    // Index 0 is the allow button, listed first above; every other index counts as a denial.
    const PhotoAuthorizationStatus answer = response.buttonIndex == 0 ? PhotoAuthorizationStatus::authorized : PhotoAuthorizationStatus::denied;
    m_settings.setText(QString::fromLatin1(authorizationKey), photoAuthorizationRawValue(answer));
    return answer;
}

QList<PhotoAlbum> FolderPhotoLibrary::albums() const
{
    QList<PhotoAlbum> albums;
    // QDir takes an empty path as the current folder, so without this check that folder's
    // subfolders would turn up as albums.
    if (m_root.isEmpty())
        return albums;
    const QFileInfoList entries = QDir(m_root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries)
        albums.append({entry.absoluteFilePath(), entry.fileName()});
    return albums;
}

// The root's own pictures come first, then those of each album in name order. Folders nested
// inside an album are not searched.
QStringList FolderPhotoLibrary::imageAssets() const
{
    if (m_root.isEmpty())
        return {};
    QStringList pictures = picturesOf(m_root);
    for (const PhotoAlbum& album : albums())
        pictures += picturesOf(album.identifier);
    return pictures;
}

QStringList FolderPhotoLibrary::assets(const PhotoAlbum& album) const
{
    // The root itself yields nothing here, since isInLibrary() accepts only paths below it.
    if (!isInLibrary(album.identifier) || !QFileInfo(album.identifier).isDir())
        return {};
    return filesOf(album.identifier);
}

QImage FolderPhotoLibrary::image(const QString& asset, const QSize& targetSize) const
{
    if (!isInLibrary(asset))
        return {};
    return PictureFiles::decode(asset, targetSize);
}

bool FolderPhotoLibrary::isInLibrary(const QString& path) const
{
    if (m_root.isEmpty())
        return false;
    // The closing slash keeps sibling folders out: with the root "/p/Pictures", the path
    // "/p/Pictures2/a.png" does not match.
    const QString root = QDir(m_root).absolutePath() + QLatin1Char('/');
    // Dot segments are resolved before comparing, so "/p/Pictures/../b.png" becomes "/p/b.png" and
    // is rejected.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(root);
}
