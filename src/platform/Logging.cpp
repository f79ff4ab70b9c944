/*
 * Defines once the "velquorin" log category that the header only declares.
 */
#include "platform/Logging.h"

Q_LOGGING_CATEGORY(lcVelquorin, "velquorin")
