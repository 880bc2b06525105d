#include "FileDialogs.h"

#include <QFileDialog>

#include "QtText.h"

namespace {

QStringList Split(const std::string& filterList) {
    QStringList parts = ToQString(filterList).split('|');
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

std::vector<std::string> RunDialog(QWidget* owner, const TFileDialogSpec& spec,
                                   QFileDialog::AcceptMode mode, QFileDialog::FileMode files) {
    QFileDialog dialog(owner, ToQString(spec.Title), ToQString(spec.Folder));
    dialog.setObjectName("FileDialog");
    dialog.setAcceptMode(mode);
    dialog.setFileMode(files);
    dialog.setNameFilters(NameFiltersOf(spec.FilterList));
    if (!spec.DefaultExtension.empty()) dialog.setDefaultSuffix(ToQString(spec.DefaultExtension));
    if (!spec.ConfirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!spec.FileName.empty()) dialog.selectFile(ToQString(spec.FileName));
    std::vector<std::string> chosen;
    if (dialog.exec() != QDialog::Accepted) return chosen;
    for (const QString& file : dialog.selectedFiles())
        chosen.push_back(FromQString(file));
    return chosen;
}

} // namespace

QStringList NameFiltersOf(const std::string& filterList) {
    const QStringList parts = Split(filterList);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        filters << (description.contains('(' + pattern + ')')
                        ? description
                        : description + " (" + QString(pattern).replace(';', ' ') + ')');
    }
    return filters;
}

std::string AskSaveFileName(QWidget* owner, const TFileDialogSpec& spec) {
    const auto chosen = RunDialog(owner, spec, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    return chosen.empty() ? std::string() : chosen.front();
}

std::string AskOpenFileName(QWidget* owner, const TFileDialogSpec& spec) {
    const auto chosen = RunDialog(owner, spec, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    return chosen.empty() ? std::string() : chosen.front();
}

std::vector<std::string> AskOpenFileNames(QWidget* owner, const TFileDialogSpec& spec) {
    return RunDialog(owner, spec, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
}
