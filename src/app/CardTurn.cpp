#include "app/CardTurn.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELQUORIN_TURN_AVX2 1
#endif

namespace {
// Two premultiplied pixels mixed with weights a + b <= 256.
inline quint32 mix(quint32 x, quint32 a, quint32 y, quint32 b)
{
    quint32 t = ((x & 0xff00ff) * a + (y & 0xff00ff) * b) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a + ((y >> 8) & 0xff00ff) * b;
    x &= 0xff00ff00;
    return x | t;
}

// A weight repeated over the four channels of a pixel, for the vector mix.
inline quint64 spread(quint32 weight)
{
    return quint64(weight) * 0x0001000100010001ull;
}

// out[i] = mix(x[i], a[i], y[i], b[i]) for count pixels; the weights are spread().
void mixLine(quint32* out, const quint32* x, const quint64* a, const quint32* y, const quint64* b, int count)
{
    int i = 0;
#if defined(__SSE2__)
    // The same arithmetic four pixels at a time: 16-bit channels, truncated by the same shift.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + i));
        const __m128i py = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + i));
        const auto weights = [](const quint64* w) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(w)); };
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), weights(a + i)),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(py, zero), weights(b + i)));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), weights(a + i + 2)),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(py, zero), weights(b + i + 2)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
    }
#endif
    for (; i < count; ++i)
        out[i] = mix(x[i], quint32(a[i] & 0xffff), y[i], quint32(b[i] & 0xffff));
}

#if VELQUORIN_TURN_AVX2
__attribute__((target("avx2"))) inline __m256i load(const void* p)
{
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

// mix() of eight pixel pairs: ax and ay weigh pixels 0 1 4 5, bx and by pixels 2 3 6 7.
__attribute__((target("avx2"))) inline __m256i mix8(__m256i x, __m256i ax, __m256i bx, __m256i y, __m256i ay,
                                                    __m256i by)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(x, zero), ax),
                                        _mm256_mullo_epi16(_mm256_unpacklo_epi8(y, zero), ay));
    const __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(x, zero), bx),
                                        _mm256_mullo_epi16(_mm256_unpackhi_epi8(y, zero), by));
    return _mm256_packus_epi16(_mm256_srli_epi16(lo, 8), _mm256_srli_epi16(hi, 8));
}

// Both passes eight pixels at a time with gathered loads, where the processor has them; the same
// arithmetic as the portable passes below, so the same result.
// The intermediate picture is row by row here, with two transparent rows above and two below.
__attribute__((target("avx2"))) void resampleAvx2(const std::vector<int>& leftIndex, const std::vector<int>& rightIndex,
                                                  const std::vector<quint64>& leftWeight,
                                                  const std::vector<quint64>& rightWeight,
                                                  const std::vector<qint64>& step, const std::vector<qint64>& sy,
                                                  const quint32* pixels, qsizetype stride, int height, quint32* out,
                                                  qsizetype outStride, int outHeight)
{
    const int columns = int(leftIndex.size());
    const int padded = (columns + 7) & ~7;
    // Per block of eight, the weights in the order the 128-bit halves unpack: 0 1 4 5, then 2 3 6 7.
    std::vector<qint32> lefts(size_t(padded), 0), rights(size_t(padded), 0), walk(size_t(padded), 0),
        at(size_t(padded), -(2 << 16));
    std::vector<quint64> leftW(size_t(padded), 0), rightW(size_t(padded), 0);
    static constexpr int order[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    for (int i = 0; i < columns; ++i) {
        lefts[size_t(i)] = leftIndex[size_t(i)];
        rights[size_t(i)] = rightIndex[size_t(i)];
        walk[size_t(i)] = qint32(step[size_t(i)]);
        at[size_t(i)] = qint32(sy[size_t(i)]);
    }
    for (int i = 0; i < padded; ++i) {
        const int from = (i & ~7) + order[i & 7];
        if (from < columns) {
            leftW[size_t(i)] = leftWeight[size_t(from)];
            rightW[size_t(i)] = rightWeight[size_t(from)];
        }
    }

    constexpr int pad = 2;
    std::vector<quint32> across(size_t(padded) * size_t(height + 2 * pad), 0u);
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const int*>(pixels + y * stride);
        quint32* line = across.data() + size_t(y + pad) * size_t(padded);
        for (int i = 0; i < padded; i += 8) {
            const __m256i l = _mm256_i32gather_epi32(in, load(&lefts[size_t(i)]), 4);
            const __m256i r = _mm256_i32gather_epi32(in, load(&rights[size_t(i)]), 4);
            const __m256i mixed = mix8(l, load(&leftW[size_t(i)]), load(&leftW[size_t(i) + 4]), r,
                                       load(&rightW[size_t(i)]), load(&rightW[size_t(i) + 4]));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + i), mixed);
        }
    }

    const auto* rows = reinterpret_cast<const int*>(across.data());
    const __m256i lowest = _mm256_set1_epi32(-(pad << 16));
    const __m256i highest = _mm256_set1_epi32(height << 16);
    const __m256i width = _mm256_set1_epi32(padded);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i full = _mm256_set1_epi16(256);
    quint32 tail[8];
    for (int row = 0; row < outHeight; ++row) {
        quint32* line = out + row * outStride;
        for (int i = 0; i < padded; i += 8) {
            const __m256i now = load(&at[size_t(i)]);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(&at[size_t(i)]),
                                _mm256_add_epi32(now, load(&walk[size_t(i)])));
            const __m256i sample = _mm256_min_epi32(_mm256_max_epi32(now, lowest), highest);
            const __m256i upperRow = _mm256_add_epi32(_mm256_srai_epi32(sample, 16), _mm256_set1_epi32(pad));
            const __m256i index =
                _mm256_add_epi32(_mm256_mullo_epi32(upperRow, width), _mm256_add_epi32(lanes, _mm256_set1_epi32(i)));
            const __m256i upper = _mm256_i32gather_epi32(rows, index, 4);
            const __m256i lower = _mm256_i32gather_epi32(rows, _mm256_add_epi32(index, width), 4);
            const __m256i f = _mm256_and_si256(_mm256_srli_epi32(sample, 8), _mm256_set1_epi32(0xff));
            const __m256i fl = _mm256_unpacklo_epi32(f, f);
            const __m256i fh = _mm256_unpackhi_epi32(f, f);
            const __m256i lowerLo = _mm256_or_si256(fl, _mm256_slli_epi32(fl, 16));
            const __m256i lowerHi = _mm256_or_si256(fh, _mm256_slli_epi32(fh, 16));
            const __m256i mixed =
                mix8(upper, _mm256_sub_epi16(full, lowerLo), _mm256_sub_epi16(full, lowerHi), lower, lowerLo, lowerHi);
            if (i + 8 <= columns) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + i), mixed);
            } else {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(tail), mixed);
                std::copy(tail, tail + (columns - i), line + i);
            }
        }
    }
}
#endif
} // namespace

TurnedImage turnImage(const QImage& sourceImage, qreal angleDegrees, bool mirrored, qreal distance)
{
    const QImage source = sourceImage.format() == QImage::Format_ARGB32_Premultiplied
                              ? sourceImage
                              : sourceImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal radians = qDegreesToRadians(angleDegrees);
    const qreal c = std::cos(radians);
    const qreal s = std::sin(radians);
    const int width = source.width();
    const int height = source.height();
    if (std::abs(c) < 1e-3 || width < 2 || height < 2 || distance <= 0)
        return {};
    const qreal a = width / 2.0;
    const qreal b = height / 2.0;
    const qreal k = s / distance;
    // Where the two side edges land, and how tall the nearer one stands.
    const qreal x1 = -a * c / (1 + a * k);
    const qreal x2 = a * c / (1 - a * k);
    const qreal nearest = std::min(1 + a * k, 1 - a * k);
    if (nearest <= 0)
        return {};
    const int left = int(std::floor(std::min(x1, x2)));
    const int right = int(std::ceil(std::max(x1, x2)));
    const int half = int(std::ceil(b / nearest));

    TurnedImage result;
    result.image = QImage(right - left, 2 * half, QImage::Format_ARGB32_Premultiplied);
    result.topLeft = QPoint(left, -half);
    const int outWidth = result.image.width();
    const int outHeight = result.image.height();

    // Bilinear sampling is separable: first every source row is resampled to the result's columns,
    // then every column is stretched vertically. That is two mixes a pixel instead of three, with no
    // edge tests in the inner loops, and the same samples as a direct 2-D bilinear lookup.
    // Per column: the two source pixels it mixes, their weights (zero outside the source or the
    // outline), and how it walks down the intermediate picture (16.16 fixed point).
    const size_t columns = size_t(outWidth);
    std::vector<int> leftIndex(columns, 0), rightIndex(columns, 0);
    std::vector<quint64> leftWeight(columns, 0), rightWeight(columns, 0);
    std::vector<qint64> step(columns, 0), sy(columns, 0);
    for (int column = 0; column < outWidth; ++column) {
        const qreal x = left + column + 0.5;
        const qreal denominator = c + x * k;
        const qreal w = c / denominator; // the column's depth factor; positive in front of the eye
        const qreal u = x / denominator;
        if (!(w > 0) || u < -a || u > a)
            continue;
        const qreal sx = (mirrored ? -u : u) + a - 0.5;
        const int x0 = int(std::floor(sx));
        const auto fx = quint32((sx - x0) * 256);
        const size_t i = size_t(column);
        leftIndex[i] = std::clamp(x0, 0, width - 1);
        rightIndex[i] = std::clamp(x0 + 1, 0, width - 1);
        leftWeight[i] = spread(x0 >= 0 && x0 < width ? 256 - fx : 0);
        rightWeight[i] = spread(x0 + 1 >= 0 && x0 + 1 < width ? fx : 0);
        step[i] = qint64(std::llround(w * 65536));
        sy[i] = qint64(std::llround(((0.5 - half) * w + b - 0.5) * 65536));
    }

#if VELQUORIN_TURN_AVX2
    // Its 16.16 positions are 32 bits wide.
    if (__builtin_cpu_supports("avx2") && height < (1 << 14) && outHeight < (1 << 14)) {
        resampleAvx2(leftIndex, rightIndex, leftWeight, rightWeight, step, sy,
                     reinterpret_cast<const quint32*>(source.constBits()), source.bytesPerLine() / 4, height,
                     reinterpret_cast<quint32*>(result.image.bits()), result.image.bytesPerLine() / 4, outHeight);
        return result;
    }
#endif

    // The intermediate picture, stored column by column so that the second pass reads along its
    // lines: each column holds the source rows between a transparent row above and one below.
    constexpr int pad = 1;
    const size_t length = size_t(height + 2 * pad);
    std::vector<quint32> across(columns * length, 0u);
    std::vector<quint32> lefts(columns), rights(columns), mixed(columns);
    const auto* pixels = reinterpret_cast<const quint32*>(source.constBits());
    const qsizetype stride = source.bytesPerLine() / 4;
    for (int y = 0; y < height; ++y) {
        const quint32* in = pixels + y * stride;
        for (size_t i = 0; i < columns; ++i) {
            lefts[i] = in[leftIndex[i]];
            rights[i] = in[rightIndex[i]];
        }
        mixLine(mixed.data(), lefts.data(), leftWeight.data(), rights.data(), rightWeight.data(), outWidth);
        quint32* to = across.data() + size_t(y + pad);
        for (size_t i = 0; i < columns; ++i)
            to[i * length] = mixed[i];
    }

    // Column by column, over only the rows that reach the source: the rest stays transparent.
    result.image.fill(Qt::transparent);
    auto* out = reinterpret_cast<quint32*>(result.image.bits());
    const qsizetype outStride = result.image.bytesPerLine() / 4;
    const qint64 lowest = qint64(-1) << 16;      // the first source row is mixed with the row above it
    const qint64 highest = qint64(height) << 16; // and the last one with the row below it
    for (size_t i = 0; i < columns; ++i) {
        const qint64 walk = step[i];
        if (walk <= 0)
            continue;
        const qint64 first = sy[i];
        // The rows whose sample lies in [lowest, highest).
        int row = first >= lowest ? 0 : int((lowest - first + walk - 1) / walk);
        const int end = first >= highest ? 0 : int(std::min<qint64>(outHeight, (highest - first + walk - 1) / walk));
        const quint32* column = across.data() + i * length + pad;
        quint32* target = out + i;
        qint64 at = first + row * walk;
        for (; row < end; ++row, at += walk) {
            const auto fy = quint32((at >> 8) & 0xff);
            const quint32* upper = column + (at >> 16);
            target[row * outStride] = mix(upper[0], 256 - fy, upper[1], fy);
        }
    }
    return result;
}
