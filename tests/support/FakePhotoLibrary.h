#pragma once

#include "platform/PhotoLibrary.h"

#include <QHash>

// A photo library in memory: albums of assets, a picture per asset (none: the asset yields no picture).
class FakePhotoLibrary final : public PhotoLibrary {
public:
    PhotoAuthorizationStatus authorizationStatus() const override { return status; }
    PhotoAuthorizationStatus requestAuthorization() override
    {
        ++requests;
        status = answer;
        return status;
    }
    QList<PhotoAlbum> albums() const override { return albumList; }
    QStringList imageAssets() const override { return libraryImages; }
    QStringList assets(const PhotoAlbum& album) const override { return albumAssets.value(album.identifier); }
    QImage image(const QString& asset, const QSize& targetSize) const override
    {
        imageRequests.append(asset);
        requestedSizes.append(targetSize);
        return pictures.value(asset);
    }

    // Adds an album whose identifier is its title.
    void addAlbum(const QString& title, const QStringList& assetIds)
    {
        albumList.append({title, title});
        albumAssets.insert(title, assetIds);
    }

    PhotoAuthorizationStatus status = PhotoAuthorizationStatus::authorized;
    PhotoAuthorizationStatus answer = PhotoAuthorizationStatus::authorized; // given when asked
    int requests = 0;
    QList<PhotoAlbum> albumList;
    QHash<QString, QStringList> albumAssets;
    QStringList libraryImages;
    QHash<QString, QImage> pictures;
    mutable QStringList imageRequests;
    mutable QList<QSize> requestedSizes;
};
