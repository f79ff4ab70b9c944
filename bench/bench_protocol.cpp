// Reading a full 40-card match state and writing a card choice: the two hot paths of a match.
#include "online/client/OnlineProtocol.h"
#include "online/match/EmojiAliases.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray fortyCardStateUpdate()
{
    VisibleGameState g;
    g.roomCode = QStringLiteral("K7QX");
    g.players = {QStringLiteral("Ada"), QStringLiteral("Björn")};
    g.currentPlayerIndex = 1;
    g.round = 2;
    g.maxRounds = 3;
    g.deckName = QStringLiteral("Animals");
    g.deckSize = 6;
    g.messageKey = QStringLiteral("server_turn_of");
    g.messageArguments = {QStringLiteral("Björn")};
    for (int i = 0; i < 40; ++i) {
        // Only shown cards get a key, which is every third one: 14 of the 40.
        const bool shown = i % 3 == 0;
        g.cards.append({1000 + i, shown, i % 4 == 0, shown ? std::optional(QStringLiteral("animal_%1").arg(i / 2)) : std::nullopt});
    }
    g.scores = {3, 2};
    g.earnedCredits = {15, 10};
    g.activeExtraTurns = {0, 1};
    g.highlightedCardIndices = {4, 9};
    g.revealPairUsedByPlayer = {false, true};
    g.rematchRequestedPlayerIndices = {};
    return encode(ServerMessage::stateUpdate(g)).value();
}

void BM_DecodeStateUpdate40Cards(benchmark::State& state)
{
    const QByteArray frame = fortyCardStateUpdate();
    for (auto _ : state) {
        auto message = decodeServerMessage(frame);
        // A rejected frame would be timed as a quick decode, so it is reported as an error
        // instead.
        if (!message.ok())
            state.SkipWithError("frame did not decode");
        benchmark::DoNotOptimize(message);
    }
    // Lets the library report bytes per second. The iteration count is widened to 64 bits before
    // the multiplication.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frame.size());
}
BENCHMARK(BM_DecodeStateUpdate40Cards);

void BM_EncodeFlipCard(benchmark::State& state)
{
    // Built once outside the loop, so a pass measures just the encoding.
    const ClientMessage flip = ClientMessage::flipCard({QStringLiteral("K7QX"), 17});
    for (auto _ : state) {
        auto text = encode(flip);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_EncodeFlipCard);

// The 845 sequential passes over a chat line of the longest length the client sends.
void BM_RewriteChatLine(benchmark::State& state)
{
    // The phrase has 52 characters; five copies make 260, cut to 250. It mixes a named alias, two
    // text smileys and plain words, so the passes meet both hits and misses.
    const QString line = QStringLiteral("gg :smile: that was close :-) see you next round <3 ").repeated(5).left(250);
    for (auto _ : state) {
        auto out = replacingEmojiAliasesWithUnicode(line);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_RewriteChatLine);

} // namespace

BENCHMARK_MAIN();
