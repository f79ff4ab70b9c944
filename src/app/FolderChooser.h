#pragma once

#include <QString>

#include <optional>

class QWidget;

// Asks the player for one existing directory; none when the dialog is cancelled.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    virtual std::optional<QString> chooseDirectory(QWidget* parent) = 0;
};

// The modal file dialog, directories only, without creating folders.
class DialogFolderChooser final : public FolderChooser {
public:
    std::optional<QString> chooseDirectory(QWidget* parent) override;
};
