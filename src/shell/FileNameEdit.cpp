/*
 * Builds a line edit whose validator accepts only text made up entirely of permitted characters,
 * so a refused one cannot be typed.
 */
#include "FileNameEdit.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

QLineEdit* MakeFileNameEdit(QWidget* parent, const char* name, bool refuseBlank) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    const QString refused =
        refuseBlank ? R"([^"*?+=;:\[\]<>,./\\| ]*)" : R"([^"*?+=;:\[\]<>,./\\|]*)";
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(refused), edit));
    return edit;
}
