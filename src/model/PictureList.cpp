/*
 * Turns a list of candidate items into decoded images on demand. The selections build an order of
 * indices, either the list's own or a shuffled one, and pass it to decodeInOrder, which cuts it
 * into slices, has decodeBatch decode each slice and hands on just the images that are not null.
 * Indices travel through these steps instead of strings, so a result can be traced back to its
 * candidate. No decoded picture is kept in the list, so asking again decodes again.
 */
#include "model/PictureList.h"

#include "model/PictureFiles.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <system_error>
#include <thread>
#include <vector>

PictureList PictureList::ofFiles(QStringList paths)
{
    return PictureList(std::move(paths), [](const QString& path) { return PictureFiles::decode(path); }, Decoding::concurrent);
}

namespace {
QList<qsizetype> inOrder(qsizetype n)
{
    QList<qsizetype> order(n);
    std::iota(order.begin(), order.end(), qsizetype(0));
    return order;
}

QList<qsizetype> shuffledIndices(qsizetype n, const RandomSource& random)
{
    QList<qsizetype> order = inOrder(n);
    shuffleInPlace(order, random);
    return order;
}
} // namespace

QList<QImage> PictureList::decodeBatch(const QList<qsizetype>& indices) const
{
    QList<QImage> images(indices.size());
    if (!m_decoder)
        return images;
    // hardware_concurrency() may answer 0, which the clamp lifts to 1. 40 indices on a 32-thread
    // machine use 16 threads, 3 indices use 3, and an empty batch gives 0 and takes the plain loop
    // below.
    const qsizetype threads =
        m_decoding == Decoding::concurrent ? std::min<qsizetype>(indices.size(), std::clamp<qsizetype>(std::thread::hardware_concurrency(), 1, 16)) : 1;
    if (threads <= 1) {
        for (qsizetype i = 0; i < indices.size(); ++i)
            images[i] = m_decoder(m_items.at(indices[i]));
        return images;
    }
    // Large photos take tens of milliseconds each to decode; a board's worth is decoded side by side.
    std::atomic<qsizetype> next{0};
    // The atomic counter hands each position to one thread, so no two threads write the same
    // element, and a thread that draws a small picture simply takes the next position sooner.
    const auto work = [&] {
        for (qsizetype i = next++; i < indices.size(); i = next++)
            images[i] = m_decoder(m_items.at(indices[i]));
    };
    std::vector<std::thread> workers;
    workers.reserve(size_t(threads - 1));
    // Counts from 1 because the calling thread does a share of the work itself.
    for (qsizetype t = 1; t < threads; ++t) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // no more threads to be had: the ones running and this one decode the rest
        }
    }
    work();
    // The workers use next and images by reference, so they must end before this function returns.
    // Destroying a std::thread that is still joinable would also terminate the program.
    for (std::thread& worker : workers)
        worker.join();
    return images;
}

void PictureList::decodeInOrder(const QList<qsizetype>& order, qsizetype count, const std::function<void(qsizetype, QImage)>& take) const
{
    qsizetype taken = 0;
    qsizetype position = 0;
    while (taken < count && position < order.size()) {
        // Asks for just what is still missing. With count 5 and 8 candidates the first batch is 5;
        // if 2 of them fail, the next batch is min(2, 3) = 2.
        const qsizetype batch = std::min(count - taken, order.size() - position);
        const QList<qsizetype> indices = order.mid(position, batch);
        position += batch;
        QList<QImage> images = decodeBatch(indices);
        for (qsizetype i = 0; i < indices.size(); ++i) {
            if (!images[i].isNull()) {
                take(indices[i], std::move(images[i]));
                ++taken;
            }
        }
    }
}

QList<QImage> PictureList::randomSelection(qsizetype count, const RandomSource& random) const
{
    QList<QImage> pictures;
    // Returns before the shuffle, so no random numbers are drawn for an empty request.
    if (count <= 0)
        return pictures;
    decodeInOrder(shuffledIndices(m_items.size(), random), count, [&](qsizetype, QImage image) { pictures.append(std::move(image)); });
    return pictures;
}

QList<QImage> PictureList::first(qsizetype count) const
{
    QList<QImage> pictures;
    decodeInOrder(inOrder(m_items.size()), count, [&](qsizetype, QImage image) { pictures.append(std::move(image)); });
    return pictures;
}

std::optional<QImage> PictureList::pictureAt(qsizetype n) const
{
    // n comes from a server's key: beyond the candidates nothing is decoded (and n + 1 cannot overflow).
    if (n < 0 || n >= m_items.size())
        return std::nullopt;
    // Failed candidates shift the positions: for n = 2 with candidate 0 unreadable, first(3)
    // yields candidates 1, 2 and 3, and the answer is candidate 3.
    const QList<QImage> pictures = first(n + 1);
    if (pictures.size() <= n)
        return std::nullopt;
    return pictures.at(n);
}

QList<KeyedPicture> PictureList::keyedSelection(qsizetype count, const RandomSource& random) const
{
    if (count <= 0)
        return {};
    // With fewer candidates than asked for, a shuffle would be undone by the sort below, so none
    // is made.
    const bool enough = m_items.size() >= count;
    // The index stays beside each picture so that a shuffled load can be sorted back.
    std::vector<std::pair<qsizetype, KeyedPicture>> loaded;
    decodeInOrder(enough ? shuffledIndices(m_items.size(), random) : inOrder(m_items.size()), count, [&](qsizetype index, QImage image) {
        loaded.push_back({index, {std::move(image), PictureFiles::key(m_items.at(index))}});
    });
    // Fewer than asked for decode: all of them, in the source's order.
    if (qsizetype(loaded.size()) < count)
        std::sort(loaded.begin(), loaded.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<KeyedPicture> pictures;
    pictures.reserve(qsizetype(loaded.size()));
    for (auto& entry : loaded)
        pictures.append(std::move(entry.second));
    return pictures;
}
