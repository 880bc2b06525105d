/*
 * Builds a captioned number field on a disabled panel and hands back both, for the caller to place
 * and fill.
 */
#include "ReferenceAmount.h"

#include <QHBoxLayout>
#include <QLabel>

#include "DialogFields.h"
#include "NumberEdits.h"

TReferenceAmount MakeReferenceAmount(QWidget* parent, const char* panelName, const char* fieldName,
                                     const char* labelName, const QString& caption) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(panelName));
    TNumberEdit* field = MakeNumberEdit(panel, fieldName, 10, 2);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(MakeLabel(panel, labelName, caption, field));
    row->addStretch();
    row->addWidget(field);
    // Disables the label and field along with the panel; enabling the field alone would not make
    // it editable.
    panel->setEnabled(false);
    return {panel, field};
}
