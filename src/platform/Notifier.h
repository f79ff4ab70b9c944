#pragma once

#include <QObject>

// The application-wide notifications. Nothing in the program has to observe them.
class Notifier final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void gameStatusChanged();
    void gameLayoutChanged();
};
