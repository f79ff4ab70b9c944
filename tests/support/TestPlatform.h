#pragma once

#include "platform/MemorySettings.h"
#include "platform/Platform.h"
#include "support/Fakes.h"
#include "support/ManualScheduler.h"

#include <QTemporaryDir>

#include <memory>

class FakePhotoLibrary;

// Owns a fake of every platform service; platform() hands them to a model.
// The data folder is a fresh temporary folder (or none with withoutDataFolder()).
class TestPlatform {
public:
    TestPlatform();
    ~TestPlatform();

    Platform platform();
    void withoutDataFolder() { m_hasDataFolder = false; }
    QString dataFolderPath() const; // the path the data folder has (it may not exist yet)
    void setResourcesRoot(const QString& root) { m_resourcesRoot = root; }
    // The photo library, a FakePhotoLibrary (photos may be replaced only by another FakePhotoLibrary).
    FakePhotoLibrary& fakePhotos();

    MemorySettings settings;
    MemorySecretStore secrets;
    ManualScheduler scheduler;
    FakeAlerts alerts;
    FakeSounds sounds;
    std::unique_ptr<PhotoLibrary> photos;
    FakeWorkspace workspace;
    Notifier notifier;

private:
    QTemporaryDir m_dir;
    bool m_hasDataFolder = true;
    QString m_resourcesRoot;
};
