/*
 * Shows the summary of associated files and lets the user choose which lists it covers. Window and
 * dialog share AssocReportContent: 0 for both lists, 1 for portfolio files, 2 for bank files. The
 * dialog checks the button for the stored value whenever it is shown and writes it back only on
 * OK, so cancelling changes nothing; BuildReport reads the value anew at each build.
 */
#include "AssocFilesReport.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "AssocFilesSummary.h"
#include "DialogKit.h"
#include "PresentationSettings.h"
#include "ReportView.h"

TAssocFilesReport::TAssocFilesReport(QWidget* parent)
    : TReportWindowFrame("AssocFilesReport", parent) {
    setWindowTitle(QStringLiteral("Summary of Associated Files"));
    SetTag(AssocFilesReportTag);
    SetHelpContexts(4103, 4600);
    StartCreation("Summary of Associated Files");
    // A virtual call made in a constructor runs this class's own BuildReport. It has to fall
    // between StartCreation and FinishCreation.
    BuildReport();
    FinishCreation();
}

void TAssocFilesReport::BuildReport() {
    UpdateCaption();
    BuildAssocFilesReport(*Report(), AssocFilesFigures(AssocReportContent), AssocReportContent,
                          ReportMargins.ValueDigits);
}

TAssocFilesReportDlg::TAssocFilesReportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TAssocFilesReportDlg"));
    setWindowTitle(QStringLiteral("Specify Associated Files Report"));
    auto* group = new QGroupBox(QStringLiteral("List content"), this);
    group->setObjectName(QStringLiteral("ContentBox"));
    auto* column = new QVBoxLayout(group);
    const struct {
        const char* Name;
        const char* Caption;
        const char* Hint;
    } choices[] = {
        {"BothButton", "Portfolio &and Bank files",
         "Show summary of current values of associated Portfolio and Bank files"},
        {"PortfolioButton", "&Portfolio files only",
         "Show summary of current values of associated Portfolio files only"},
        {"BankButton", "&Bank files only",
         "Show summary of current values of associated Bank files only"},
    };
    // The index of a button is the value OKBtnClick stores, so changing the order of the choices
    // changes what AssocReportContent means.
    for (int i = 0; i < 3; ++i) {
        choices_[i] = new QRadioButton(QString::fromLatin1(choices[i].Caption), group);
        choices_[i]->setObjectName(QString::fromLatin1(choices[i].Name));
        choices_[i]->setToolTip(QString::fromLatin1(choices[i].Hint));
        column->addWidget(choices_[i]);
    }
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    connect(buttons.OK, &QPushButton::clicked, this, &TAssocFilesReportDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this, [] { ShowHelpTopic(4600); });
    StackOverButtons(this, {group}, buttons);
}

void TAssocFilesReportDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TAssocFilesReportDlg::FormActivate() {
    CentreDialog(*this);
    // A stored value out of range still selects a button: 5 checks the last one, -1 the first.
    choices_[std::clamp(AssocReportContent, 0, 2)]->setChecked(true);
    findChild<QPushButton*>(QStringLiteral("OKBtn"))->setFocus();
}

void TAssocFilesReportDlg::OKBtnClick() {
    // Radio buttons with the same parent exclude each other, so no more than one index is stored.
    for (int i = 0; i < 3; ++i)
        if (choices_[i]->isChecked()) AssocReportContent = i;
    accept();
}
