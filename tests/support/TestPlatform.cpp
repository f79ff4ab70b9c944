/*
 * Owns the fakes and bundles them into the Platform that a tested model receives.
 */
#include "support/TestPlatform.h"

#include "support/FakePhotoLibrary.h"

#include <QDir>

TestPlatform::TestPlatform()
    : photos(std::make_unique<FakePhotoLibrary>())
    , m_resourcesRoot(Resources::standard().root())
{
}

TestPlatform::~TestPlatform() = default;

QString TestPlatform::dataFolderPath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("Velquorin"));
}

Platform TestPlatform::platform()
{
    // Resources and DataFolder are built on each call, so setResourcesRoot() and
    // withoutDataFolder() affect only later calls.
    return Platform{settings, secrets,   scheduler, alerts,   sounds,
                    *photos,  workspace, notifier,  Resources(m_resourcesRoot),
                    DataFolder(m_hasDataFolder ? std::optional<QString>(dataFolderPath()) : std::nullopt)};
}

FakePhotoLibrary& TestPlatform::fakePhotos()
{
    // A reference cast throws std::bad_cast if photos holds another type.
    return dynamic_cast<FakePhotoLibrary&>(*photos);
}
