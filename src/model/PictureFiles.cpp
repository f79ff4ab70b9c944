#include "model/PictureFiles.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace PictureFiles {

std::optional<QStringList> list(const QString& folder, const QStringList& extensions, Order order)
{
    const QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return std::nullopt;
    // Hidden files are left out because QDir::Hidden is not asked for.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    QFileInfoList kept;
    for (const QFileInfo& entry : entries) {
        if (extensions.contains(entry.suffix().toLower()))
            kept.append(entry);
    }
    if (order == Order::byFileName) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(kept.begin(), kept.end(), [&collator](const QFileInfo& a, const QFileInfo& b) {
            return collator.compare(a.fileName(), b.fileName()) < 0;
        });
    }
    QStringList paths;
    paths.reserve(kept.size());
    for (const QFileInfo& entry : kept)
        paths.append(entry.filePath());
    return paths;
}

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(u'\0'));
}

namespace {
QImage cropToFill(const QImage& image, const QSize& target)
{
    if (image.isNull())
        return image;
    const double scale = std::min(1.0, std::max(double(target.width()) / image.width(), double(target.height()) / image.height()));
    QImage scaled = scale < 1.0 ? image.scaled(std::max(1, int(std::lround(image.width() * scale))),
                                               std::max(1, int(std::lround(image.height() * scale))), Qt::IgnoreAspectRatio,
                                               Qt::SmoothTransformation)
                                : image;
    const int w = std::min(scaled.width(), target.width());
    const int h = std::min(scaled.height(), target.height());
    if (w == scaled.width() && h == scaled.height())
        return scaled;
    return scaled.copy((scaled.width() - w) / 2, (scaled.height() - h) / 2, w, h);
}
} // namespace

QImage decode(const QString& path, const QSize& target)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && !size.isEmpty()) {
        // Sizes are those of the stored picture, before its orientation tag turns it.
        const double scale = std::min(1.0, std::max(double(target.width()) / size.width(), double(target.height()) / size.height()));
        const QSize scaled(std::max(1, int(std::lround(size.width() * scale))), std::max(1, int(std::lround(size.height() * scale))));
        if (scaled != size)
            reader.setScaledSize(scaled);
        const int w = std::min(scaled.width(), target.width());
        const int h = std::min(scaled.height(), target.height());
        if (w != scaled.width() || h != scaled.height())
            reader.setScaledClipRect(QRect((scaled.width() - w) / 2, (scaled.height() - h) / 2, w, h));
    }
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // Formats that cannot scale while decoding, or that reported no size, are brought down afterwards.
    if (image.width() > target.width() || image.height() > target.height())
        image = cropToFill(image, target);
    return image;
}

QString key(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

} // namespace PictureFiles
