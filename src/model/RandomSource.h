#pragma once

#include <QList>

#include <functional>
#include <utility>

// Uniform random integers in [0, bound) for bound >= 1. Injected so tests can replay or count draws.
using RandomSource = std::function<qint64(qint64 bound)>;

// The system's random source.
RandomSource systemRandomSource();

// Fisher-Yates: every order equally likely, one draw per element after the first.
template <typename T> void shuffleInPlace(QList<T>& list, const RandomSource& random)
{
    for (qsizetype i = list.size() - 1; i > 0; --i) {
        const qsizetype j = random(i + 1);
        if (j != i)
            list.swapItemsAt(i, j);
    }
}

template <typename T> QList<T> shuffled(QList<T> list, const RandomSource& random)
{
    shuffleInPlace(list, random);
    return list;
}
