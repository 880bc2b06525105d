#include "FileDialogs.h"

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>

#include "EditKeys.h"
#include "QtText.h"

namespace {

QStringList Split(const std::string& filterList) {
    QStringList parts = ToQString(filterList).split('|');
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

// The index of the offered extension the name ends in; -1 for none.
qsizetype OfferedExtensionOf(const QString& name, const QStringList& offered) {
    for (qsizetype i = 0; i < offered.size(); ++i)
        if (name.endsWith('.' + offered.at(i), Qt::CaseInsensitive)) return i;
    return -1;
}

// A point the name ends in is where the extension goes.
QString WithExtension(const QString& name, const QString& extension) {
    return name.endsWith('.') ? name + extension : name + '.' + extension;
}

// Whether the text after the name's last point reads as an extension: a name ending in
// "VOD.L [CGT]" or "Acme Inc." has none.
bool HasOwnExtension(const QString& name) {
    const qsizetype point = name.lastIndexOf('.');
    if (point < 0) return false;
    const QString after = name.mid(point + 1);
    return !after.isEmpty() && std::none_of(after.begin(), after.end(),
                                            [](QChar c) { return QString(" []()").contains(c); });
}

// The save dialog names the file as the user typed it when the name ends in the extension of
// one of its types, and otherwise by the type shown, whether the user accepts with Enter or the
// button: "report.csv" is a comma-separated file whatever type is shown, "VOD.L" under CSV is
// "VOD.L.csv". Choosing another type replaces only an offered extension, so "VOD.L" stays whole.
// The dialog is the toolkit's own, not the desktop's: a desktop dialog would rename the file on a
// change of type by its own rules.
class TFileDialog : public QFileDialog {
public:
    TFileDialog(QWidget* owner, const TFileDialogSpec& spec, AcceptMode mode)
        : QFileDialog(owner, ToQString(spec.Title), PathToQString(spec.Folder)),
          filterList_(spec.FilterList), defaultExtension_(ToQString(spec.DefaultExtension)),
          offered_(ListExtensionsOf(spec.FilterList)) {
        for (const std::string& extension : spec.MoreExtensions)
            offered_ << ToQString(extension);
        if (mode == AcceptSave) setOption(DontUseNativeDialog);
        setAcceptMode(mode);
        setNameFilters(NameFiltersOf(spec.FilterList));
        setProperty("helpContext", spec.HelpContext);
        if (mode == AcceptSave)
            FollowTypeChanges();
        else if (!defaultExtension_.isEmpty())
            setDefaultSuffix(defaultExtension_);
        KeepEnterInLists();
    }

    void accept() override {
        if (acceptMode() != AcceptSave) return QFileDialog::accept();
        // The name is given its extension here, not by the toolkit's rule of any point.
        setDefaultSuffix(QString());
        const QStringList files = selectedFiles();
        if (files.size() == 1) {
            const QFileInfo file(files.front());
            const QString named =
                NameForType(file.fileName(), TypeExtensionsOf(filterList_, TypeIndex()), offered_,
                            defaultExtension_);
            if (!file.isDir() && named != file.fileName()) TakeName(file.dir().filePath(named));
        }
        QFileDialog::accept();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // The folder or the type is chosen there as the user moves to it: Enter stays in the
        // list, and only Enter in the name box or the button saves.
        if (type == QEvent::KeyPress && enterKeepers_.contains(watched) &&
            IsEnterKey(static_cast<const QKeyEvent*>(event)))
            return true;
        // The user starts to choose a type: the name stands as typed until then.
        if (watched == types_ && nameEdit_ &&
            (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::Wheel))
            nameBeforeTypeChange_ = nameEdit_->text();
        return QFileDialog::eventFilter(watched, event);
    }

private:
    // The places along the side, the "Look in" box and the "Files of type" box pass a key they
    // leave alone to the dialog, whose Enter would save (or open) under the name typed, in a
    // folder the user may only be passing through or as a type not yet chosen. Enter in a
    // drop-down chooses there, as everywhere in the program. The file list keeps Enter itself:
    // it opens a folder there.
    void KeepEnterInLists() {
        for (const char* name : {"sidebar", "lookInCombo", "fileTypeCombo"})
            if (QWidget* list = findChild<QWidget*>(QLatin1String(name))) {
                list->installEventFilter(this);
                enterKeepers_ << list;
            }
    }

    // The toolkit's selectFile leaves the name box alone while it has the focus, as it has when
    // the user accepts with Enter: the box itself takes the name then.
    void TakeName(const QString& path) {
        if (!nameEdit_) return selectFile(path);
        const QString typed = nameEdit_->text();
        nameEdit_->setText(typed.contains('/') ? path : QFileInfo(path).fileName());
    }

    // The type shown, counted from 0; the dialog keeps its types as it shows them.
    int TypeIndex() const { return int(nameFilters().indexOf(selectedNameFilter())); }

    void FollowTypeChanges() {
        types_ = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        nameEdit_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!types_ || !nameEdit_) return;
        types_->installEventFilter(this);
        // Runs after the toolkit's own step, which puts the new type's extension in place of
        // whatever follows the name's last point.
        connect(types_, &QComboBox::activated, this, [this](int index) {
            if (nameBeforeTypeChange_.isNull()) return;
            nameEdit_->setText(NameAfterTypeChange(nameBeforeTypeChange_, offered_,
                                                   TypeExtensionsOf(filterList_, index)));
            nameBeforeTypeChange_ = QString();
        });
    }

    std::string filterList_;
    QString defaultExtension_;
    QStringList offered_;
    QComboBox* types_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QString nameBeforeTypeChange_;
    QList<QObject*> enterKeepers_;
};

std::vector<std::string> RunDialog(QWidget* owner, const TFileDialogSpec& spec,
                                   QFileDialog::AcceptMode mode, QFileDialog::FileMode files) {
    TFileDialog dialog(owner, spec, mode);
    dialog.setObjectName("FileDialog");
    dialog.setFileMode(files);
    if (!spec.ConfirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList types = dialog.nameFilters();
    if (spec.TypeIndex > 0 && spec.TypeIndex < types.size())
        dialog.selectNameFilter(types.at(spec.TypeIndex));
    if (!spec.FileName.empty()) dialog.selectFile(PathToQString(spec.FileName));
    std::vector<std::string> chosen;
    if (dialog.exec() != QDialog::Accepted) return chosen;
    for (const QString& file : dialog.selectedFiles())
        chosen.push_back(PathFromQString(file));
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

QStringList TypeExtensionsOf(const std::string& filterList, int filterIndex) {
    const QStringList parts = Split(filterList);
    const qsizetype at = 2 * qsizetype(filterIndex) + 1;
    QStringList extensions;
    if (filterIndex < 0 || at >= parts.size()) return extensions;
    const auto wild = [](QChar c) { return c == '*' || c == '?' || c == '['; };
    for (const QString& part : parts[at].split(';')) {
        const QString pattern = part.trimmed();
        if (!pattern.startsWith("*.")) continue;
        const QString extension = pattern.mid(2);
        if (!extension.isEmpty() && std::none_of(extension.begin(), extension.end(), wild))
            extensions << extension;
    }
    return extensions;
}

QStringList ListExtensionsOf(const std::string& filterList) {
    QStringList extensions;
    const qsizetype types = Split(filterList).size() / 2;
    for (int type = 0; type < types; ++type)
        for (const QString& extension : TypeExtensionsOf(filterList, type))
            if (!extensions.contains(extension, Qt::CaseInsensitive)) extensions << extension;
    return extensions;
}

QString NameForType(const QString& name, const QStringList& shownExtensions,
                    const QStringList& offeredExtensions, const QString& defaultExtension) {
    if (name.isEmpty() || OfferedExtensionOf(name, offeredExtensions) >= 0) return name;
    if (!shownExtensions.isEmpty()) return WithExtension(name, shownExtensions.front());
    if (HasOwnExtension(name) || defaultExtension.isEmpty()) return name;
    return WithExtension(name, defaultExtension);
}

QString NameAfterTypeChange(const QString& name, const QStringList& offeredExtensions,
                            const QStringList& newTypeExtensions) {
    const qsizetype at = OfferedExtensionOf(name, offeredExtensions);
    if (at < 0 || newTypeExtensions.isEmpty()) return name;
    return name.left(name.size() - offeredExtensions.at(at).size()) + newTypeExtensions.front();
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
