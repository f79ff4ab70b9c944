/*
 * Pins down a scheduler whose clock moves only through advance(), which runs the work that falls
 * due on the way, so the tests need no real waiting and can expect exact results.
 */
#include "support/ManualScheduler.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(ManualScheduler, RunsDelaysInTimeOrderWhenAdvanced)
{
    ManualScheduler s;
    std::vector<int> order;
    s.after(1000ms, [&] { order.push_back(3); });
    s.after(300ms, [&] { order.push_back(1); });
    s.post([&] { order.push_back(0); });
    s.after(300ms, [&] { order.push_back(2); }); // same due time: in scheduling order
    s.advance(299ms);
    EXPECT_EQ(order, (std::vector<int>{0}));
    s.advance(1ms);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    s.advance(700ms);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(s.pendingCount(), 0);
}

TEST(ManualScheduler, RepeatingTimerAndCancel)
{
    ManualScheduler s;
    int ticks = 0;
    auto timer = s.every(1000ms, [&] { ++ticks; });
    auto oneShot = s.after(500ms, [&] { ticks += 100; });
    oneShot.cancel();
    // The due times 1000, 2000 and 3000 lie within 3500 ms, hence three ticks; the cancelled
    // one-shot would have added 100.
    s.advance(3500ms);
    EXPECT_EQ(ticks, 3);
    timer.cancel();
    s.advance(5000ms);
    EXPECT_EQ(ticks, 3);
}

TEST(ManualScheduler, WorkScheduledWhileRunningRunsInTheSameAdvance)
{
    ManualScheduler s;
    int hits = 0;
    // The inner delay counts from 100 ms, when the outer one runs, so it falls due exactly at 200
    // ms.
    s.after(100ms, [&] { s.after(100ms, [&] { ++hits; }); });
    s.advance(200ms);
    EXPECT_EQ(hits, 1);
}
