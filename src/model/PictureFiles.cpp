#include "model/PictureFiles.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>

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

// Only JPEG scales while it decodes; other formats hold the whole picture for a moment. Pictures are
// decoded side by side, so large ones share a memory budget: a batch of big screenshots must not take
// gigabytes together. One picture alone may exceed it.
class WholeDecodeBudget {
public:
    static constexpr qint64 bytes = 256ll * 1024 * 1024;

    void acquire(qint64 need)
    {
        std::unique_lock lock(m_mutex);
        m_freed.wait(lock, [&] { return m_inUse == 0 || m_inUse + need <= bytes; });
        m_inUse += need;
    }
    void release(qint64 need)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_inUse -= need;
        }
        m_freed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    qint64 m_inUse = 0;
};

WholeDecodeBudget& wholeDecodeBudget()
{
    static WholeDecodeBudget budget;
    return budget;
}

// The bytes a decode holds at once when it cannot scale while decoding: counted for pictures of more
// than four times the target's pixels (smaller ones need little); 0 when it can scale.
qint64 wholeDecodeBytes(QImageReader& reader, const QSize& size, const QSize& target)
{
    if (reader.format() == "jpeg")
        return 0;
    if (!size.isValid())
        return WholeDecodeBudget::bytes; // unknown: counted as large
    const qint64 pixels = qint64(size.width()) * size.height();
    return pixels > 4 * qint64(target.width()) * target.height() ? pixels * 4 : 0;
}
} // namespace

QImage decode(const QString& path, const QSize& target)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const qint64 whole = wholeDecodeBytes(reader, size, target);
    if (whole > 0)
        wholeDecodeBudget().acquire(whole);
    const auto release = qScopeGuard([whole] {
        if (whole > 0)
            wholeDecodeBudget().release(whole);
    });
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
