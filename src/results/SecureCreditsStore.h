#pragma once

#include <QString>

// The wallet's signed file and its key in the secret service.
class SecureCreditsStore final {
public:
    const QString service;
    const QString account = QStringLiteral("mjooqav-ncqi-lnd");

    explicit SecureCreditsStore(QString serviceName) : service(std::move(serviceName)) {}
};
