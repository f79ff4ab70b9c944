#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// Listing, naming and decoding of picture files.
namespace PictureFiles {

// The largest picture a card needs: the photo source's 512 by 512.
inline constexpr QSize cardPictureSize{512, 512};

enum class Order { byFileName, listing };

// The non-hidden files of `folder` whose lower-case extension is one of `extensions`, as paths.
// byFileName sorts by name, case-insensitively in the user's locale, keeping the listing's order for
// names that compare equal. None when the folder cannot be listed.
std::optional<QStringList> list(const QString& folder, const QStringList& extensions, Order order);

// True for one plain file or folder name: not empty, not "." or "..", no '/', '\\' or NUL.
bool isPlainName(const QString& name);

// Decodes the picture so that it fills `target` (aspect fill, centred, cropped to it), never scaling up
// and without decoding the full size where the format allows. A null image when it cannot be read.
QImage decode(const QString& path, const QSize& target = cardPictureSize);

// The file name without its last extension ("cat.png" gives "cat").
QString key(const QString& path);

} // namespace PictureFiles
