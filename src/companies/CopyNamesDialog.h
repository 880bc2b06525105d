#pragma once

// The one dialog behind every "Copy from another file" command: the user picks another data file
// of the right kind and one of its entries (or all of them), and the open document of that kind
// copies it in: securities, transactions and dividends, types of security and sectors into the
// open portfolio, company prices and names into the open companies file, bank transactions and
// categories into the open bank file. The caller sets the mode, shows the dialog modally and
// refreshes its window when it closes with OK.

#include <string>
#include <vector>

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// What is copied, and into which document.
enum TCopyNamesMode {
    CopySecurities = 0,       // portfolio: securities, transactions, dividends
    CopyTypes = 3,            // portfolio: types of security
    CopyBusinessSectors = 4,  // portfolio: business sectors
    CopyGeoSectors = 5,       // portfolio: geographic sectors
    CopyCompanyPrices = 6,    // companies: one name's prices, or every name's
    CopyCompanyNames = 7,     // companies: names with their prices, or a portfolio's securities
    CopyBankTransactions = 9, // bank: every transaction
    CopyBankCategories = 10,  // bank: categories
};

class TCopyNamesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCopyNamesDlg(QWidget* owner = nullptr);

    // Set before showing.
    int Mode = CopyCompanyPrices;

    // The file kind copied into: 1 portfolio, 2 companies, 3 bank.
    int FileKind() const;
    // The kind of a source file: in the modes that take either kind, a companies file when its
    // extension begins "oc" or "pr", a portfolio file when it begins "ac"; else the mode's kind.
    int SourceKind(const std::string& fileName) const;

    // The chosen folder, file and entry ("All Entries" for every entry).
    const std::string& Folder() const { return folder_; }
    const std::string& FileName() const { return fileName_; }
    const std::string& EntryName() const { return entryName_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpForMode();
    void FillFiles(const std::string& extension);
    void SelectFile(const std::string& name);
    void FillNames();
    void FileChosen();
    void NameChosen();
    void AllEntriesClicked();
    bool ApplyRule();
    void BrowseBtnClick();
    void OKBtnClick();
    // True when the chosen file is the open file of the mode's kind, however its path is spelt.
    bool IsOpenFile(const std::string& path) const;
    // Has the open document copy the entry; true when the dialog may close with OK.
    bool Copy(const std::string& path);
    bool CopyIntoPortfolio(const std::string& path);
    bool CopyIntoCompanies(const std::string& path);
    bool CopyCompanyPricesFrom(const std::string& path);

    QLabel* pathLabel_;
    QListWidget* fileBox_;
    QPushButton* browseBtn_;
    QGroupBox* nameGroup_;
    QListWidget* nameBox_;
    QCheckBox* allEntriesBox_;
    QCheckBox* copyTransBox_;
    QCheckBox* copyDivisBox_;
    QPushButton* okBtn_;
    QPushButton* helpBtn_;

    std::string folder_;
    std::string fileName_;
    std::string entryName_;
    std::vector<std::string> names_;
};
