// One received 40-card match state handled by the client end to end (decode, credits, state), with
// the diagnostic frame line on (its redacting second parse) and off.
#include "online/client/ClientTransport.h"
#include "online/client/OnlineGameClient.h"
#include "platform/Alerts.h"
#include "platform/Scheduler.h"
#include "platform/SecretStore.h"

#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Callbacks are dropped, so no timer of the client can fire during the measured loop.
class IdleScheduler final : public Scheduler {
public:
    ScheduledTask after(Duration, Callback) override { return {}; }
    ScheduledTask every(Duration, Callback) override { return {}; }
};

class NoSecrets final : public SecretStore {
public:
    SecretResult lookup(const QString&, const QString&) override { return {SecretStatus::NotFound, {}, 0, {}}; }
    SecretResult add(const QString&, const QString&, const QByteArray&) override { return {SecretStatus::Success, {}, 0, {}}; }
    SecretResult remove(const QString&, const QString&) override { return {SecretStatus::NotFound, {}, 0, {}}; }
};

class NoAlerts final : public Alerts {
public:
    AlertResponse runModal(const AlertRequest&) override { return {}; }
};

// Hands frames to the client as a socket would; sends go nowhere.
class LoopTransport final : public ClientTransport {
public:
    // Only notes that a task exists; no connection is made to the address.
    void open(const QUrl&) override { m_task = true; }
    void cancel() override { m_task = false; }
    bool hasTask() const override { return m_task; }
    std::optional<QString> sendText(const QString&) override { return std::nullopt; }
    std::optional<QString> ping() override { return std::nullopt; }
    // With a direct connection the receiver runs before Q_EMIT returns, so the client's handling
    // falls within the timed pass.
    void deliver(const QString& text) { Q_EMIT textReceived(text); }

private:
    bool m_task = false;
};

// Builds the state and sends it through the real encoder, so the client gets genuine wire text.
// Only the first player's credits vary with the argument.
QString fortyCardStateUpdate(qint64 earned)
{
    VisibleGameState g;
    g.roomCode = QStringLiteral("K7QX");
    g.players = {QStringLiteral("Ada"), QStringLiteral("Björn")};
    g.round = 2;
    g.maxRounds = 3;
    g.deckName = QStringLiteral("Animals");
    g.deckSize = 6;
    g.messageKey = QStringLiteral("server_turn_of");
    g.messageArguments = {QStringLiteral("Björn")};
    // Ids run from 1000 to 1039, and i / 2 gives neighbours the same key: cards 0 and 1 are both
    // animal_0. Here face-down cards carry a key too.
    for (int i = 0; i < 40; ++i)
        g.cards.append({1000 + i, i % 3 == 0, i % 4 == 0, QStringLiteral("animal_%1").arg(i / 2)});
    g.scores = {3, 2};
    g.earnedCredits = {earned, 10};
    g.activeExtraTurns = {0, 1};
    g.highlightedCardIndices = {4, 9};
    g.revealPairUsedByPlayer = {false, true};
    return QString::fromUtf8(encode(ServerMessage::stateUpdate(g)).value());
}

void handleStateUpdates(benchmark::State& state, bool logging)
{
    QLoggingCategory::setFilterRules(logging ? QStringLiteral("velquorin.debug=true") : QStringLiteral("velquorin.debug=false"));
    // Swallows the log output, so the logged variant measures making the line and not writing it
    // to a terminal. The previous handler is put back at the end.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    IdleScheduler scheduler;
    NoSecrets secrets;
    NoAlerts alerts;
    auto transport = std::make_unique<LoopTransport>();
    // Taken before the move. The client receives the same heap object, so the reference holds for
    // as long as the client keeps its transport.
    LoopTransport& socket = *transport;
    OnlineGameClient client(secrets, scheduler, alerts, std::move(transport));
    client.connect(QUrl(QStringLiteral("ws://127.0.0.1:1/ws")), QStringLiteral("Ada"));
    // The two frames differ in one credit value, 5 or 6. Alternating them by the lowest bit of i
    // means that each delivery brings a state unlike the one before.
    const QString frames[] = {fortyCardStateUpdate(5), fortyCardStateUpdate(6)};
    qint64 i = 0;
    for (auto _ : state) {
        socket.deliver(frames[i++ & 1]);
        benchmark::DoNotOptimize(client.gameState());
    }
    // Both settings are global to the process, so they are reset for the benchmark that runs next.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
}

void BM_HandleStateUpdate40Cards(benchmark::State& state) { handleStateUpdates(state, false); }
void BM_HandleStateUpdate40CardsLogged(benchmark::State& state) { handleStateUpdates(state, true); }
BENCHMARK(BM_HandleStateUpdate40Cards);
BENCHMARK(BM_HandleStateUpdate40CardsLogged);

} // namespace

BENCHMARK_MAIN();
