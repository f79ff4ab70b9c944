#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// Whether the player lets the game read the photo library.
enum class PhotoAuthorizationStatus { notDetermined, restricted, denied, authorized, limited };

// The stored form of a status; absent or unknown texts read as notDetermined.
QString photoAuthorizationRawValue(PhotoAuthorizationStatus status);
PhotoAuthorizationStatus photoAuthorizationFromRawValue(const QString& raw);

struct PhotoAlbum {
    QString identifier;
    QString title;

    bool operator==(const PhotoAlbum&) const = default;
};

// The photo-library layer. Assets are opaque identifiers handed back to image().
class PhotoLibrary {
public:
    virtual ~PhotoLibrary() = default;

    // The remembered answer; never asks.
    virtual PhotoAuthorizationStatus authorizationStatus() const = 0;
    // Asks the player once (modal, blocks until answered) and remembers the answer.
    virtual PhotoAuthorizationStatus requestAuthorization() = 0;

    // The albums in fetch order.
    virtual QList<PhotoAlbum> albums() const = 0;
    // Every picture of the library, in fetch order.
    virtual QStringList imageAssets() const = 0;
    // Every asset of one album (of any media type), in fetch order.
    virtual QStringList assets(const PhotoAlbum& album) const = 0;
    // The asset's picture filling targetSize (aspect fill, never larger); a null image when it has none.
    virtual QImage image(const QString& asset, const QSize& targetSize) const = 0;
};
