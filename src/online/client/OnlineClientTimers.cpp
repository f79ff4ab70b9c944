/*
 * Keeps one scheduler task per timer and cancels the old task before its slot is filled again, so
 * a repeated start does not leave two tickers running.
 */
#include "online/client/OnlineClientTimers.h"

void OnlineClientTimers::start(std::function<void()> pingTick, std::function<void()> lobbyTick)
{
    restart(m_ping, pingInterval, std::move(pingTick));
    restart(m_lobby, lobbyInterval, std::move(lobbyTick));
}

void OnlineClientTimers::stop()
{
    drop(m_ping);
    drop(m_lobby);
}

void OnlineClientTimers::restart(std::optional<ScheduledTask>& slot, Scheduler::Duration interval, std::function<void()> tick)
{
    drop(slot);
    slot = m_scheduler.every(interval, std::move(tick));
}

void OnlineClientTimers::drop(std::optional<ScheduledTask>& slot)
{
    // An empty slot is allowed, so stopping twice does no harm.
    if (slot)
        slot->cancel();
    slot.reset();
}
