#include "BrowseFolder.h"

#include <QFile>
#include <QFileDialog>

#include "QtText.h"

bool BrowseForFolder(std::string& folderName, const std::string& dialogText, int, QWidget* parent) {
    QFileDialog dialog(parent, ToQString(dialogText), QFile::decodeName(folderName.c_str()));
    dialog.setObjectName("BrowseForFolder");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    folderName = QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
    return true;
}

bool ChooseFileToOpen(std::string& path, const std::string& title, const std::string& folder,
                      const std::string& filters, QWidget* parent) {
    QFileDialog dialog(parent, ToQString(title), QFile::decodeName(folder.c_str()),
                       ToQString(filters));
    dialog.setObjectName("ChooseFileToOpen");
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
    return true;
}
