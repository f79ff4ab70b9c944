#include "model/CardShuffler.h"
#include "model/ModelTestSupport.h"

#include <deque>

namespace {
// Cards with one pairID per letter: "AABC" is a pair A and two single cards.
QList<MemoryCard> cardsFromPattern(const char* pattern)
{
    QHash<char, QUuid> pairs;
    QList<MemoryCard> cards;
    for (const char* c = pattern; *c; ++c) {
        if (!pairs.contains(*c))
            pairs.insert(*c, QUuid::createUuid());
        MemoryCard card;
        card.pairID = pairs.value(*c);
        cards.append(card);
    }
    return cards;
}

QString patternOf(const QList<MemoryCard>& cards, const QList<MemoryCard>& reference, const char* pattern)
{
    QString out;
    for (const MemoryCard& card : cards) {
        for (qsizetype i = 0; i < reference.size(); ++i) {
            if (reference[i].id == card.id)
                out += QLatin1Char(pattern[i]);
        }
    }
    return out;
}

// Replays scripted draws (each clamped into its bound) and counts them.
struct ScriptedRandom {
    std::shared_ptr<std::deque<qint64>> script = std::make_shared<std::deque<qint64>>();
    std::shared_ptr<int> draws = std::make_shared<int>(0);
    RandomSource source() const
    {
        return [script = script, draws = draws](qint64 bound) {
            ++*draws;
            if (script->empty())
                return bound - 1; // no swap
            const qint64 v = script->front();
            script->pop_front();
            return std::min(v, bound - 1);
        };
    }
};
} // namespace

TEST(CardShuffler, AdjacencyPenaltyCountsNeighboursInRowsAndColumns)
{
    struct Case {
        const char* pattern; // 4 columns
        qint64 penalty;
    };
    const Case cases[] = {
        {"", 0},
        {"BCDAAEFGHIJK", 0},   // positions 3 and 4: end of one row, start of the next
        {"AABCDEFGHIJK", 6},   // side by side
        {"ABCDAEFGHIJK", 4},   // one above the other
        {"ABCDEAFGHIJK", 0},   // diagonal
        {"AABBCDEFGHIJ", 12},  // two pairs side by side
        {"AA", 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardShuffler::adjacencyPenalty(cardsFromPattern(c.pattern), 4), c.penalty) << c.pattern;
    EXPECT_EQ(CardShuffler::adjacencyPenalty(cardsFromPattern("ABCDAEFGHIJKLMNO"), 5), 0) << "columns change the rows";
}

TEST(CardShuffler, MakesOneShufflePlusMaxAttemptsAndKeepsTheFirstOfEqualPenalties)
{
    // Two cards on four columns always touch: every attempt is made; the first order wins the ties.
    const QList<MemoryCard> pair = cardsFromPattern("AA");
    ScriptedRandom random;
    random.script->push_back(0); // the first shuffle swaps the two cards
    const QList<MemoryCard> result = CardShuffler(random.source()).shuffledAvoidingAdjacentPairs(pair, 200, 4);
    EXPECT_EQ(*random.draws, 201);
    ASSERT_EQ(result.size(), 2);
    EXPECT_EQ(result[0].id, pair[1].id);

    for (const qint64 attempts : {qint64(0), qint64(-5)}) {
        ScriptedRandom once;
        CardShuffler(once.source()).shuffledAvoidingAdjacentPairs(pair, attempts, 4);
        EXPECT_EQ(*once.draws, 1) << attempts;
    }

    ScriptedRandom none;
    EXPECT_EQ(CardShuffler(none.source()).shuffledAvoidingAdjacentPairs(cardsFromPattern("A"), 200, 4).size(), 1);
    EXPECT_EQ(*none.draws, 0);
}

TEST(CardShuffler, StopsAtTheFirstOrderWithoutTouchingPairs)
{
    // Four cards in one row: the first shuffle keeps AABB (penalty 12), the second gives ABAB (0).
    const QList<MemoryCard> cards = cardsFromPattern("AABB");
    ScriptedRandom random;
    for (const qint64 draw : {3, 2, 1, 3, 1, 1})
        random.script->push_back(draw);
    const QList<MemoryCard> result = CardShuffler(random.source()).shuffledAvoidingAdjacentPairs(cards, 200, 4);
    EXPECT_EQ(*random.draws, 6);
    EXPECT_EQ(patternOf(result, cards, "AABB"), QStringLiteral("ABAB"));
}

TEST(CardShuffler, KeepsEveryCardOfAFullBoard)
{
    QList<MemoryCard> cards;
    for (int pair = 0; pair < 20; ++pair) {
        const QUuid id = QUuid::createUuid();
        for (int copy = 0; copy < 2; ++copy) {
            MemoryCard card;
            card.pairID = id;
            cards.append(card);
        }
    }
    const QList<MemoryCard> result = CardShuffler(seededRandom(3)).shuffledAvoidingAdjacentPairs(cards, 200, 8);
    ASSERT_EQ(result.size(), cards.size());
    for (const MemoryCard& card : cards)
        EXPECT_EQ(std::count(result.begin(), result.end(), card), 1);
    EXPECT_EQ(CardShuffler::adjacencyPenalty(result, 8), 0);
}
