#pragma once

#include <chrono>
#include <functional>
#include <memory>

// Handle of scheduled work; cancel() stops it from running (again). Dropping the handle does not cancel.
class ScheduledTask {
public:
    void cancel() { *m_cancelled = true; }
    bool isCancelled() const { return *m_cancelled; }

private:
    friend class Scheduler;
    std::shared_ptr<bool> m_cancelled = std::make_shared<bool>(false);
};

// Deferred work on the main thread: next turn of the main loop, after a delay, or repeating.
class Scheduler {
public:
    using Callback = std::function<void()>;
    using Duration = std::chrono::milliseconds;

    virtual ~Scheduler() = default;
    virtual ScheduledTask post(Callback callback) { return after(Duration::zero(), std::move(callback)); }
    virtual ScheduledTask after(Duration delay, Callback callback) = 0;
    virtual ScheduledTask every(Duration interval, Callback callback) = 0;

protected:
    static std::shared_ptr<bool> cancelledFlag(const ScheduledTask& task) { return task.m_cancelled; }
};

// The real scheduler: QTimer on the main thread.
class QtScheduler final : public Scheduler {
public:
    ScheduledTask after(Duration delay, Callback callback) override;
    ScheduledTask every(Duration interval, Callback callback) override;
};
