#pragma once

// "Enter Sectors": the window over one of the open portfolio's two sector lists at a time (list 1
// usually business sectors, list 2 geographic; at most 50 names each) with the list's title. It
// adds, edits and deletes names through the sector dialog (a sector that securities have is
// kept), sorts them by name or orders them by hand, and edits the title. The portfolio command
// switch creates it (tag 106), chooses the list, retitles and refreshes it.

#include <array>

#include "PortfolioListWindow.h"

class QLineEdit;
class TSectors;

constexpr int SectorsWindowTag = 106;

class TEnterSectors : public TNameListWindow<TSectors> {
    Q_OBJECT
public:
    explicit TEnterSectors(QWidget* parent = nullptr);
    ~TEnterSectors() override;

    // Shows list 1 (index 0) or list 2 (index 1).
    void SelectList(int index);
    int List() const { return list_; }

    void Edit_AddEntryClick() override;
    void Edit_EditEntryClick() override;
    void Edit_DeleteEntryClick() override;
    void ReportBtnClick() override;
    void Edit_CopyFromFileClick();
    void SectorTitleBoxExit();

    // "Business Sectors:" for the title "Business sector": the title and "s:", cut to 20
    // characters, each letter after a blank in capitals.
    static std::string TitleLabel(const std::string& title);

protected:
    // The list shown.
    TSectors& NameList() const override;
    void DefineColumns() override;
    void LoadEntry(int row, int entry) override;
    void RenewStatus(int entry) override;
    void Deactivated() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A title blank after trimming takes the list's default.
    void DefaultBlankTitle();
    void ShowTitle();

    QLineEdit* sectorTitleBox_;
    int list_ = 0;
    // For each list: the entry and top row to come back to, and whether the next showing goes
    // to the blank row.
    std::array<int, 3> savedEntry_{};
    std::array<int, 3> savedTop_{};
    std::array<bool, 3> goToTop_{true, true, true};
};
