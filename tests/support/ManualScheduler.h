#pragma once

#include "platform/Scheduler.h"

#include <cstdint>
#include <vector>

// A scheduler that tests advance by hand; no test sleeps.
class ManualScheduler final : public Scheduler {
public:
    ScheduledTask after(Duration delay, Callback callback) override;
    ScheduledTask every(Duration interval, Callback callback) override;

    // Runs, in time order, everything due within the next `duration` (work scheduled meanwhile included).
    void advance(Duration duration);
    // Runs what is due now (zero-delay posts).
    void runPending() { advance(Duration::zero()); }

    Duration now() const { return m_now; }
    // Tasks not yet run and not cancelled (repeating ones count once).
    int pendingCount() const;

private:
    struct Entry {
        Duration due;
        std::uint64_t sequence;
        Duration interval; // zero: one-shot
        std::shared_ptr<bool> cancelled;
        Callback callback;
    };
    Duration m_now{0};
    std::uint64_t m_sequence = 0;
    std::vector<Entry> m_entries;
};
