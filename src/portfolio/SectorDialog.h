#pragma once

// "Sector Name": adds, edits or confirms the deletion of one name of a sector list (business,
// list 1, or geographic, list 2) of the open portfolio. The sectors window sets Mode, List and
// Name and shows it; on OK it stores Name. One instance lives for the run.

#include <string>

#include "EntryDialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

class TSectorDlg : public TEntryDialog {
    Q_OBJECT
public:
    explicit TSectorDlg(QWidget* parent = nullptr);
    ~TSectorDlg() override;

    int List = 1;
    std::string Name;

    void FormShow() override;
    void OKBtnClick();
    void HelpBtnClick();
    void SectorNameExit();

private:
    QGroupBox* sectorBox_;
    QLineEdit* sectorName_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    int helpContext_ = 3161;
};

// The run-long instance, made on first use.
TSectorDlg& SectorDlg();
