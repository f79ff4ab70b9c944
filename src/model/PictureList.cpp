#include "model/PictureList.h"

#include "model/PictureFiles.h"

#include <algorithm>
#include <numeric>
#include <vector>

PictureList PictureList::ofFiles(QStringList paths)
{
    return PictureList(std::move(paths), [](const QString& path) { return PictureFiles::decode(path); });
}

QImage PictureList::decode(qsizetype index) const
{
    return m_decoder ? m_decoder(m_items.at(index)) : QImage();
}

namespace {
QList<qsizetype> shuffledIndices(qsizetype n, const RandomSource& random)
{
    QList<qsizetype> order(n);
    std::iota(order.begin(), order.end(), qsizetype(0));
    shuffleInPlace(order, random);
    return order;
}
} // namespace

QList<QImage> PictureList::randomSelection(qsizetype count, const RandomSource& random) const
{
    QList<QImage> pictures;
    if (count <= 0)
        return pictures;
    for (const qsizetype index : shuffledIndices(m_items.size(), random)) {
        QImage image = decode(index);
        if (image.isNull())
            continue;
        pictures.append(std::move(image));
        if (pictures.size() == count)
            break;
    }
    return pictures;
}

QList<QImage> PictureList::first(qsizetype count) const
{
    QList<QImage> pictures;
    for (qsizetype i = 0; i < m_items.size() && pictures.size() < count; ++i) {
        QImage image = decode(i);
        if (!image.isNull())
            pictures.append(std::move(image));
    }
    return pictures;
}

std::optional<QImage> PictureList::pictureAt(qsizetype n) const
{
    if (n < 0)
        return std::nullopt;
    const QList<QImage> pictures = first(n + 1);
    if (pictures.size() <= n)
        return std::nullopt;
    return pictures.at(n);
}

QList<KeyedPicture> PictureList::keyedSelection(qsizetype count, const RandomSource& random) const
{
    if (count <= 0)
        return {};
    const bool enough = m_items.size() >= count;
    QList<qsizetype> order = shuffledIndices(enough ? m_items.size() : 0, random);
    if (!enough) {
        order.resize(m_items.size());
        std::iota(order.begin(), order.end(), qsizetype(0));
    }
    std::vector<std::pair<qsizetype, KeyedPicture>> loaded;
    for (const qsizetype index : order) {
        QImage image = decode(index);
        if (image.isNull())
            continue;
        loaded.push_back({index, {std::move(image), PictureFiles::key(m_items.at(index))}});
        if (qsizetype(loaded.size()) == count)
            break;
    }
    // Fewer than asked for decode: all of them, in the source's order.
    if (qsizetype(loaded.size()) < count)
        std::sort(loaded.begin(), loaded.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<KeyedPicture> pictures;
    pictures.reserve(qsizetype(loaded.size()));
    for (auto& entry : loaded)
        pictures.append(std::move(entry.second));
    return pictures;
}
