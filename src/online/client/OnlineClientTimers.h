#pragma once

#include "platform/Scheduler.h"

#include <chrono>
#include <functional>
#include <optional>

// The client's two repeating timers: the keep-alive ping and the lobby refresh. Each runs from
// start() until stop() (or the owner's end); starting again replaces the running ones.
class OnlineClientTimers {
public:
    static constexpr std::chrono::seconds pingInterval{15};
    static constexpr std::chrono::seconds lobbyInterval{10};

    explicit OnlineClientTimers(Scheduler& scheduler) : m_scheduler(scheduler) {}
    ~OnlineClientTimers() { stop(); }
    OnlineClientTimers(const OnlineClientTimers&) = delete;
    OnlineClientTimers& operator=(const OnlineClientTimers&) = delete;

    void start(std::function<void()> pingTick, std::function<void()> lobbyTick);
    void stop();
    bool isRunning() const { return m_ping.has_value() || m_lobby.has_value(); }

private:
    void restart(std::optional<ScheduledTask>& slot, Scheduler::Duration interval, std::function<void()> tick);
    static void drop(std::optional<ScheduledTask>& slot);

    Scheduler& m_scheduler;
    std::optional<ScheduledTask> m_ping;
    std::optional<ScheduledTask> m_lobby;
};
