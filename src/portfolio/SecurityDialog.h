#pragma once

// "Security": adds, edits or confirms the deletion of one security of the open portfolio: its
// name and code, type of security, business and geographic sectors, and whether it is bought
// and sold in the currency's main or minor unit. The securities window keeps one instance for
// the run; the transaction and takeover dialogs keep their own.

#include <string>

#include "ControlDeclarations.h"
#include "EntryDialog.h"
#include "Securities.h"

class TSecurityDlg : public TEntryDialog {
    Q_OBJECT
public:
    explicit TSecurityDlg(QWidget* parent = nullptr);

    // The security being edited; read back after OK.
    TSecurityRec Security;

    // Fills the fields from Security; the caller sets Mode and Security first.
    void SetupDialog();

    void FormShow() override;
    void FormHide();
    void OKBtnClick();
    void HelpBtnClick();
    void NameEditExit();
    void CodeEditExit();
    void SelectBtnClick();
    void SecurityTypeChange();
    void BusinessSectorExit();
    void GeographicSectorExit();
    void PenceOrPoundsExit();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // The type number of the list item, and the list item of a type number (-1 none).
    static int TypeOfItem(int item);
    static int ItemOfType(int type);
    static int SectorOfItem(int list, int item);
    static int ItemOfSector(int list, int sector);
    void FillList(QComboBox* list, int kind, int selected);

    QGroupBox* securityBox_;
    QGroupBox* detailsBox_;
    QGroupBox* warningBox_;
    QLineEdit* nameEdit_;
    QLineEdit* codeEdit_;
    QPushButton* selectBtn_;
    QComboBox* securityType_;
    QComboBox* businessSector_;
    QComboBox* geographicSector_;
    QComboBox* penceOrPounds_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    std::string nameBefore_;
    int typeBefore_ = 0;
    std::string codeBefore_;
    bool entryOK_ = false;
    int helpContext_ = 3141;
};

// The securities window's run-long instance, made on first use.
TSecurityDlg& SecurityDlg();
