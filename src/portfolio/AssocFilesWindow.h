#pragma once

// "Enter Associated Files": the window over one of the open portfolio's two lists of associated
// files at a time, other portfolio files or bank files (at most 20 each), with each file's
// description read from the file. It adds and deletes entries through the file dialog, sorts
// them by name or orders them by hand. The portfolio command switch creates it (tag 107),
// chooses the list, retitles and refreshes it.

#include <array>

#include "PortfolioListWindow.h"

class QHBoxLayout;
class TAssocFiles;

constexpr int AssocFilesWindowTag = 107;

class TEnterAssocFiles : public TPortfolioListWindow {
    Q_OBJECT
public:
    explicit TEnterAssocFiles(QWidget* parent = nullptr);

    // Shows the associated bank files (true) or portfolio files (false).
    void ShowList(bool bank);
    bool ShowsBank() const { return listKind_ == 2; }

    void Edit_AddEntryClick() override;
    void Edit_DeleteEntryClick() override;
    void ReportBtnClick() override;

protected:
    void DefineColumns() override;
    void LoadEntry(int row, int entry) override;
    void RenewStatus(int entry) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TAssocFiles& Files() const;
    int FileKind() const;
    const char* KindName() const;
    void AlignListsWithGrid();

    QHBoxLayout* listsRow_ = nullptr;
    // 1 portfolio files, 2 bank files.
    int listKind_ = 0;
    std::array<int, 3> savedEntry_{};
    std::array<int, 3> savedTop_{};
    std::array<bool, 3> firstShow_{true, true, true};
};
