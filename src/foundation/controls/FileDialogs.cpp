#include "FileDialogs.h"

#include <algorithm>

#include <QFileDialog>
#include <QFileInfo>
#include <QDir>

#include "QtText.h"

namespace {

QStringList Split(const std::string& filterList) {
    QStringList parts = ToQString(filterList).split('|');
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

// A name typed without an extension takes the default one; in a save dialog, that of the type
// shown when the dialog is accepted, so that the name it checks for overwriting is the name it
// gives.
class TFileDialog : public QFileDialog {
public:
    TFileDialog(QWidget* owner, const TFileDialogSpec& spec)
        : QFileDialog(owner, ToQString(spec.Title), ToQString(spec.Folder)),
          filterList_(spec.FilterList), defaultExtension_(spec.DefaultExtension) {
        setNameFilters(NameFiltersOf(spec.FilterList));
        setProperty("helpContext", spec.HelpContext);
        if (!defaultExtension_.empty()) setDefaultSuffix(ToQString(defaultExtension_));
    }

    void accept() override {
        if (acceptMode() != AcceptSave) return QFileDialog::accept();
        // The dialog keeps its types as it shows them, blanks run together.
        const int index = int(nameFilters().indexOf(selectedNameFilter()));
        const QString extension =
            ToQString(SaveExtensionOf(filterList_, index, defaultExtension_));
        setDefaultSuffix(extension);
        // The desktop's dialog takes any point for the start of an extension.
        const QStringList files = selectedFiles();
        if (files.size() == 1 && !extension.isEmpty()) {
            const QFileInfo file(files.front());
            const QString named = NameWithExtension(file.fileName(), extension);
            if (!file.isDir() && named != file.fileName()) selectFile(file.dir().filePath(named));
        }
        QFileDialog::accept();
    }

private:
    std::string filterList_;
    std::string defaultExtension_;
};

std::vector<std::string> RunDialog(QWidget* owner, const TFileDialogSpec& spec,
                                   QFileDialog::AcceptMode mode, QFileDialog::FileMode files) {
    TFileDialog dialog(owner, spec);
    dialog.setObjectName("FileDialog");
    dialog.setAcceptMode(mode);
    dialog.setFileMode(files);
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

std::string SaveExtensionOf(const std::string& filterList, int filterIndex,
                            const std::string& defaultExtension) {
    const QStringList parts = Split(filterList);
    const qsizetype at = 2 * qsizetype(filterIndex) + 1;
    if (filterIndex < 0 || at >= parts.size()) return defaultExtension;
    // The first pattern of the type names its extension: "*.jpg" or "*.pr5;*.pr4".
    const QString pattern = parts[at].trimmed().section(';', 0, 0).trimmed();
    if (!pattern.startsWith("*.")) return defaultExtension;
    const QString extension = pattern.mid(2);
    const auto wild = [](QChar c) { return c == '*' || c == '?' || c == '['; };
    if (extension.isEmpty() || std::any_of(extension.begin(), extension.end(), wild))
        return defaultExtension;
    return FromQString(extension);
}

QString NameWithExtension(const QString& name, const QString& extension) {
    const qsizetype point = name.lastIndexOf('.');
    const QString after = point < 0 ? QString() : name.mid(point + 1);
    const bool has = !after.isEmpty() && !after.contains(' ') && !after.contains('[') &&
                     !after.contains(']') && !after.contains('(') && !after.contains(')');
    return has || extension.isEmpty() ? name : name + '.' + extension;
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
