#pragma once

#include "platform/Paths.h"
#include "platform/Resources.h"

class Alerts;
class Notifier;
class PhotoLibrary;
class Scheduler;
class SecretStore;
class Settings;
class Sounds;
class Workspace;

// Everything the model needs from the platform. The services are owned by whoever builds the
// model (the application delegate, or a test fixture) and outlive it.
struct Platform {
    Settings& settings;
    SecretStore& secrets;
    Scheduler& scheduler;
    Alerts& alerts;
    Sounds& sounds;
    PhotoLibrary& photos;
    Workspace& workspace;
    Notifier& notifier;
    Resources resources;
    DataFolder dataFolder;
};

// The application id: the secret-service service name and the .desktop file's name.
inline constexpr const char* applicationId = VELQUORIN_APP_ID;
