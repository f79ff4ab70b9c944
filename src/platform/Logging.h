#pragma once

#include <QLoggingCategory>

// Console lines for diagnostics the player never sees.
Q_DECLARE_LOGGING_CATEGORY(lcVelquorin)
