#pragma once

#include <QUrl>

// Opens a file or web page in the user's default application.
class Workspace {
public:
    virtual ~Workspace() = default;
    virtual bool open(const QUrl& url) = 0;
};

class DesktopWorkspace final : public Workspace {
public:
    bool open(const QUrl& url) override;
};
