#pragma once

#include <QString>

#include <optional>

// The program's data folder "Velquorin" (highscores, wallet, exported page).
class DataFolder {
public:
    // The folder under the XDG data home.
    static DataFolder standard();
    // A folder at a given path; std::nullopt models a platform that has no data folder.
    explicit DataFolder(std::optional<QString> path) : m_path(std::move(path)) {}

    // The folder, created with its parents when missing (a failure to create is ignored).
    std::optional<QString> path() const;
    // path() + "/" + name, or none without a data folder.
    std::optional<QString> filePath(const QString& name) const;

private:
    std::optional<QString> m_path;
};
