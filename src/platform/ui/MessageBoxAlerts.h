#pragma once

#include "platform/Alerts.h"

#include <QPointer>
#include <QWidget>

// Alerts as QMessageBox (or, with a text field, a small dialog of the same look). Window-modal over
// the parent window when there is one, else application-modal. All texts are shown as plain text.
class MessageBoxAlerts final : public Alerts {
public:
    explicit MessageBoxAlerts(QWidget* parent = nullptr)
        : m_parent(parent)
    {}

    // The window alerts are shown over (the main window, once it exists).
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    AlertResponse runModal(const AlertRequest& request) override;

private:
    AlertResponse runMessageBox(const AlertRequest& request, QWidget* parent);
    AlertResponse runTextFieldDialog(const AlertRequest& request, QWidget* parent);

    QPointer<QWidget> m_parent;
};
