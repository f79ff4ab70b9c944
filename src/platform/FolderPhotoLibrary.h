#pragma once

#include "platform/PhotoLibrary.h"

class Alerts;
class Settings;

// The photo library of a Linux desktop: the user's Pictures folder, each direct subfolder an album.
// The player's permission is asked once with a modal question and remembered in the settings.
class FolderPhotoLibrary final : public PhotoLibrary {
public:
    // The settings key of the remembered answer.
    static constexpr const char* authorizationKey = "Velquorin.Photos.Authorization";

    // root: the Pictures folder; by default QStandardPaths::PicturesLocation.
    FolderPhotoLibrary(Settings& settings, Alerts& alerts, QString root = QString());

    PhotoAuthorizationStatus authorizationStatus() const override;
    PhotoAuthorizationStatus requestAuthorization() override;
    QList<PhotoAlbum> albums() const override;
    QStringList imageAssets() const override;
    QStringList assets(const PhotoAlbum& album) const override;
    QImage image(const QString& asset, const QSize& targetSize) const override;

    const QString& root() const { return m_root; }

private:
    bool isInLibrary(const QString& path) const;

    Settings& m_settings;
    Alerts& m_alerts;
    QString m_root;
};
