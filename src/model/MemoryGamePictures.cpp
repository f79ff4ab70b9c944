// The card picture sources: built-in decks, the chosen folder, the photo library, and the online room's deck.
#include "model/MemoryGame.h"

#include "model/PictureFiles.h"
#include "platform/Logging.h"
#include "platform/PhotoLibrary.h"

#include <QFileInfo>

namespace {
// Supplies the pictures for a deal from a built-in deck, a chosen folder or the photo library, and
// keyed pictures for an online room. The file sources list a folder by allowed extension and wrap
// the paths in a PictureList; the photo library wraps asset names with a function that fetches
// each image. The local loaders report a problem by log or alert and return an empty list, which
// loadRound then treats as too few pictures.
const QStringList kBundleExtensions{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")};
// Entries must be in lower case, because PictureFiles::list lowers a file's suffix before looking
// it up: PHOTO.JPG matches jpg.
const QStringList kCustomFolderExtensions{QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                          QStringLiteral("heic"), QStringLiteral("webp"), QStringLiteral("tiff")};
const QStringList kOnlineRoomExtensions{QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                        QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("heif")};

// The deck's folder, or none when the deck is not one plain folder name: a name from a setting or the
// server must never reach outside the Cards folder.
std::optional<QString> deckFolder(const Resources& resources, const QString& deckName)
{
    // A name such as animals becomes Cards/animals, while an empty name, two dots or anything with
    // a slash or backslash gives no folder.
    if (!PictureFiles::isPlainName(deckName))
        return std::nullopt;
    return resources.path(QStringLiteral("Cards/") + deckName);
}

bool hasResourceFolder(const Resources& resources)
{
    return !resources.root().isEmpty() && QFileInfo(resources.root()).isDir();
}
} // namespace

PictureList MemoryGame::loadImagesFromBundle()
{
    const QString deck = cardDeck();
    if (deck.isEmpty()) {
        qCWarning(lcVelquorin).noquote() << QStringLiteral("CardDeck ist leer");
        return {};
    }
    const Resources& resources = m_platform.resources;
    if (!hasResourceFolder(resources)) {
        qCWarning(lcVelquorin).noquote() << QStringLiteral("Bundle-Ordner Cards/") + deck + QStringLiteral(" nicht gefunden");
        return {};
    }
    const std::optional<QString> folder = deckFolder(resources, deck);
    // A refused name and an unreadable folder both end as no list and share one warning. A
    // readable folder without matching files gives an empty list instead and passes without a
    // warning.
    const std::optional<QStringList> files =
        folder ? PictureFiles::list(*folder, kBundleExtensions, PictureFiles::Order::byFileName) : std::nullopt;
    if (!files) {
        // With a refused name there is no folder to print, so the warning puts the raw deck name
        // behind the Cards path.
        qCWarning(lcVelquorin).noquote() << QStringLiteral("Ordnerinhalt konnte nicht gelesen werden: ")
                + folder.value_or(resources.path(QStringLiteral("Cards/")) + deck);
        return {};
    }
    return PictureList::ofFiles(*files);
}

PictureList MemoryGame::loadImagesFromCustomFolder()
{
    const std::optional<QString> folder = customImageFolderURL();
    if (!folder) {
        qCWarning(lcVelquorin).noquote() << QStringLiteral("Kein gültiger benutzerdefinierter Bildordner gesetzt");
        return {};
    }
    const std::optional<QStringList> files = PictureFiles::list(*folder, kCustomFolderExtensions, PictureFiles::Order::byFileName);
    if (!files) {
        qCWarning(lcVelquorin).noquote() << QStringLiteral("Ordnerinhalt konnte nicht gelesen werden: ") + *folder;
        return {};
    }
    return PictureList::ofFiles(*files);
}

PictureList MemoryGame::loadImagesFromPhotoLibrary()
{
    PhotoLibrary& library = m_platform.photos;
    PhotoAuthorizationStatus status = library.authorizationStatus();
    // Permission is requested only while it is undecided, and the answer replaces the status
    // tested next. An earlier refusal goes straight to the alert.
    if (status == PhotoAuthorizationStatus::notDetermined)
        status = library.requestAuthorization();
    if (status != PhotoAuthorizationStatus::authorized && status != PhotoAuthorizationStatus::limited) {
        showLocalizedAlert(QStringLiteral("iphoto_access_denied"), QStringLiteral("iphoto_access_denied_info"));
        return {};
    }

    QStringList assets;
    // A chosen album that cannot be found ends the load; it does not fall back to the whole
    // library.
    if (const std::optional<QString> albumName = selectedPhotoAlbumName()) {
        const std::optional<PhotoAlbum> album = fetchPhotoAlbum(*albumName);
        if (!album) {
            showLocalizedAlert(QStringLiteral("iphoto_album_not_found"), QStringLiteral("iphoto_album_not_found_info"));
            return {};
        }
        assets = library.assets(*album);
    } else {
        assets = library.imageAssets();
    }
    if (assets.isEmpty()) {
        showLocalizedAlert(QStringLiteral("iphoto_no_images_found"), QStringLiteral("iphoto_no_images_found_info"));
        return {};
    }

    // Never more than one board's worth is requested from the library.
    shuffleInPlace(assets, m_random);
    // Cutting after the shuffle leaves a random subset: of 500 assets and 8 pairs, 8 random ones
    // remain. Cutting first would favour the start of the library's list.
    if (assets.size() > pairsPerRound())
        assets.resize(pairsPerRound());
    // The function keeps a reference to the library, so the list must not be used after the
    // library is gone.
    return PictureList(assets, [&library](const QString& asset) { return library.image(asset, PictureFiles::cardPictureSize); });
}

// Titles must match exactly, including case. If several albums share a title, the first one listed
// is taken.
std::optional<PhotoAlbum> MemoryGame::fetchPhotoAlbum(const QString& name) const
{
    const QList<PhotoAlbum> albums = m_platform.photos.albums();
    for (const PhotoAlbum& album : albums) {
        if (album.title == name)
            return album;
    }
    return std::nullopt;
}

// Unlike the local loaders, this one returns an empty list without a log line or alert, so the
// caller has to handle that case.
QList<KeyedPicture> MemoryGame::loadImagesAndKeysForOnlineRoom(const QString& deckName, qint64 pairCount) const
{
    const Resources& resources = m_platform.resources;
    if (!hasResourceFolder(resources))
        return {};
    const std::optional<QString> folder = deckFolder(resources, deckName);
    if (!folder)
        return {};
    // Files keep the order of the directory listing here; the local sources are sorted by file
    // name.
    const std::optional<QStringList> files = PictureFiles::list(*folder, kOnlineRoomExtensions, PictureFiles::Order::listing);
    if (!files)
        return {};
    return PictureList::ofFiles(*files).keyedSelection(pairCount, m_random);
}
