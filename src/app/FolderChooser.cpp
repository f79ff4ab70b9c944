/*
 * Runs a directory dialog until it closes and returns the picked path, or nullopt without one.
 */
#include "app/FolderChooser.h"

#include <QFileDialog>

std::optional<QString> DialogFolderChooser::chooseDirectory(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::Directory);
    // Read-only: no button that creates folders.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog without a usable path counts as cancelled, so a returned path is
    // non-empty.
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return std::nullopt;
    return chosen.first();
}
