/*
 * Keeps tasks in a list with a virtual clock that moves only in advance(), which jumps from one
 * due time to the next. Equal times run in order of sequence number.
 */
#include "support/ManualScheduler.h"

#include <algorithm>

ScheduledTask ManualScheduler::after(Duration delay, Callback callback)
{
    ScheduledTask task;
    m_entries.push_back({m_now + std::max(delay, Duration::zero()), m_sequence++, Duration::zero(), cancelledFlag(task),
                         std::move(callback)});
    return task;
}

ScheduledTask ManualScheduler::every(Duration interval, Callback callback)
{
    ScheduledTask task;
    // At least one tick, since a zero interval marks a one-shot entry.
    const Duration step = std::max(interval, Duration(1));
    m_entries.push_back({m_now + step, m_sequence++, step, cancelledFlag(task), std::move(callback)});
    return task;
}

void ManualScheduler::advance(Duration duration)
{
    const Duration end = m_now + duration;
    for (;;) {
        std::erase_if(m_entries, [](const Entry& e) { return *e.cancelled; });
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
        });
        if (next == m_entries.end() || next->due > end)
            break;
        // Copied because the callback may schedule more work, which can reallocate the vector and
        // invalidate next.
        Entry entry = *next;
        if (entry.interval == Duration::zero()) {
            m_entries.erase(next);
        } else {
            next->due += entry.interval;
            // A fresh number puts the repeat behind tasks already waiting for the same time.
            next->sequence = m_sequence++;
        }
        m_now = entry.due;
        entry.callback();
    }
    m_now = end;
}

int ManualScheduler::pendingCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !*e.cancelled; }));
}
