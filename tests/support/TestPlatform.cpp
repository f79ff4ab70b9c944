#include "support/TestPlatform.h"

#include <QDir>

namespace {
class NullPhotoLibrary final : public PhotoLibrary {};
} // namespace

TestPlatform::TestPlatform()
    : photos(std::make_unique<NullPhotoLibrary>())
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
    return Platform{settings, secrets,   scheduler, alerts,   sounds,
                    *photos,  workspace, notifier,  Resources(m_resourcesRoot),
                    DataFolder(m_hasDataFolder ? std::optional<QString>(dataFolderPath()) : std::nullopt)};
}
