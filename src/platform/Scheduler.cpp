/*
 * Runs callbacks on Qt timers tied to the application object; cancelling sets a flag that is read
 * when the timer fires.
 */
#include "platform/Scheduler.h"

#include <QCoreApplication>
#include <QTimer>

ScheduledTask QtScheduler::after(Duration delay, Callback callback)
{
    ScheduledTask task;
    QTimer::singleShot(delay, QCoreApplication::instance(), [flag = cancelledFlag(task), callback = std::move(callback)] {
        if (!*flag)
            callback();
    });
    return task;
}

ScheduledTask QtScheduler::every(Duration interval, Callback callback)
{
    ScheduledTask task;
    auto* timer = new QTimer(QCoreApplication::instance()); // parented; deletes itself once cancelled
    timer->setInterval(interval);
    // A cancelled timer lives until its next tick, up to one interval later. It uses deleteLater()
    // because this lambda belongs to the timer's own connection and is still running.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, flag = cancelledFlag(task), callback = std::move(callback)] {
        if (*flag) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        callback();
    });
    timer->start();
    return task;
}
