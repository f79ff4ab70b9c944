#pragma once

#include <QString>
#include <QStringList>

#include <optional>

enum class AlertStyle { Warning, Informational, Critical };

// One modal alert. Texts are plain text (never rich text).
struct AlertRequest {
    AlertStyle style = AlertStyle::Warning;
    QString message;
    QString informativeText;         // empty: none
    QStringList buttons;             // first is the default button
    std::optional<QString> textField; // present: the alert shows one text field with this initial text
    QString textFieldPlaceholder;

    bool operator==(const AlertRequest&) const = default;
};

struct AlertResponse {
    int buttonIndex = 0; // index into AlertRequest::buttons
    QString text;        // the text field's content, when it had one

    bool operator==(const AlertResponse&) const = default;
};

// Runs alerts modally. Callers that must show an alert "on the next turn of the main loop"
// post the call through the Scheduler.
class Alerts {
public:
    virtual ~Alerts() = default;
    virtual AlertResponse runModal(const AlertRequest& request) = 0;
};
