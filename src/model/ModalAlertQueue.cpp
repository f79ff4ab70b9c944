#include "model/ModalAlertQueue.h"

#include "platform/Scheduler.h"

ModalAlertQueue::ModalAlertQueue(Alerts& alerts, Scheduler& scheduler) : m_alerts(alerts), m_scheduler(scheduler) {}

void ModalAlertQueue::show(const AlertRequest& request)
{
    m_state->pending.push_back(request);
    // The platform's services outlive the model, so the alerts may be shown after the model is gone.
    m_scheduler.post([state = m_state, &alerts = m_alerts] { showPending(*state, alerts); });
}

void ModalAlertQueue::showPending(State& state, Alerts& alerts)
{
    if (state.showing)
        return; // the alert that is open shows the rest once it is closed
    state.showing = true;
    while (!state.pending.empty()) {
        const AlertRequest request = state.pending.front();
        state.pending.pop_front();
        alerts.runModal(request);
    }
    state.showing = false;
}
