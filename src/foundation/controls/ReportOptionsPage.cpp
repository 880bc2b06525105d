/*
 * Builds the Reset box without storing it, so reset_ must be set before Changed runs.
 */
#include "ReportOptionsPage.h"

#include <QCheckBox>

QCheckBox* TReportOptionsPage::MakeResetBox(const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QStringLiteral("ResetBox"));
    return box;
}

void TReportOptionsPage::Changed() {
    reset_->setChecked(false);
    ShowChange();
    emit OptionsChanged();
}
