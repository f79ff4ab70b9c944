#pragma once

#include "platform/Alerts.h"

#include <deque>
#include <memory>

class Scheduler;

// Shows the model's alerts on a later turn of the main loop, one after the other: an alert asked for
// while another is open waits until that one is closed (a modal loop would otherwise stack it on top).
class ModalAlertQueue {
public:
    ModalAlertQueue(Alerts& alerts, Scheduler& scheduler);

    void show(const AlertRequest& request);

private:
    struct State {
        std::deque<AlertRequest> pending;
        bool showing = false;
    };
    static void showPending(State& state, Alerts& alerts);

    Alerts& m_alerts;
    Scheduler& m_scheduler;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
