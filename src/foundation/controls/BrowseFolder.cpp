/*
 * Runs Qt's file dialog modally, set up to pick either a folder or one existing file, and writes
 * the caller's string only after an accepted dialog that returned a path, so otherwise it keeps
 * its value.
 */
#include "BrowseFolder.h"

#include <QFileDialog>

#include "QtText.h"

bool BrowseForFolder(std::string& folderName, const std::string& dialogText, int, QWidget* parent) {
    QFileDialog dialog(parent, ToQString(dialogText), PathToQString(folderName));
    dialog.setObjectName("BrowseForFolder");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // The list is tested as well as the result, since constFirst needs a non-empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    folderName = PathFromQString(dialog.selectedFiles().constFirst());
    return true;
}

bool ChooseFileToOpen(std::string& path, const std::string& title, const std::string& folder,
                      const std::string& filters, QWidget* parent) {
    QFileDialog dialog(parent, ToQString(title), PathToQString(folder), ToQString(filters));
    dialog.setObjectName("ChooseFileToOpen");
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = PathFromQString(dialog.selectedFiles().constFirst());
    return true;
}
