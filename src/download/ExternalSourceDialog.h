#pragma once

// "External Data Sources": every field of one data source on five pages (General, Price file,
// Name file, Download, Website). The caller puts a copy of the source into Source, sets the mode,
// loads the record and shows the dialog modally; on OK it reads Source back. Each control writes
// its value into the copy as it is left. The password is edited here like any field: the
// download settings keep it in the desktop keyring, never in the settings file.

#include <array>

#include <QDialog>

#include "ControlDeclarations.h"
#include "DataSources.h"

constexpr int SourceModeAdd = 0;
constexpr int SourceModeEdit = 1;
constexpr int SourceModeDelete = 2;

class TExternalSourceDlg : public QDialog {
    Q_OBJECT
public:
    explicit TExternalSourceDlg(QWidget* parent = nullptr);

    TMasterFile Source;
    int Mode = SourceModeAdd;

    // Every control from Source, then the states of the pages.
    void LoadRecord();
    void OKBtnClick();

    // The column positions a record without them takes: delimited layouts count fields,
    // fixed ones give ten columns a field.
    static void DefaultPricePositions(TMasterDetails& details, int dataFeed);
    static void DefaultNamePositions(TMasterDetails& details);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One field's first and last position and their captions.
    struct TPosRow {
        QLabel* Label = nullptr;
        QSpinBox* From = nullptr;
        QSpinBox* To = nullptr;
    };

    QWidget* MakeGeneralPage();
    QWidget* MakeFilePage(bool prices);
    QWidget* MakeDownloadPage();
    QWidget* MakeWebsitePage();
    void MakePosRow(QWidget* page, int row, const char* name, const char* caption, TPosRow& pos,
                    bool prices);

    void RefNameDone();
    // Enter in a field takes its value, as leaving it does, and moves to the next field, from
    // the end of a page to the next page in use; from the last page's last field it moves to OK.
    void WireEnterKeys();
    bool FocusOnPage(int page, QWidget* field);
    void PathDone();
    void SelectPathBtnClick();
    void SetPageStates();
    void LoadPositions(bool prices);
    void StorePositions(bool prices);
    void SaveFreqChanged();
    void DownFreqChanged();

    QTabWidget* pages_;
    QPushButton* okBtn_;
    QLineEdit* refNameEdit_;
    QLineEdit* masterNameEdit_;
    QComboBox* downMethodBox_;
    QComboBox* dataFeedTypeBox_;
    QLineEdit* filePrefixEdit_;
    QLineEdit* sourcePathEdit_;
    QGroupBox* dummyGroup_;
    QPushButton* dummyItem_;
    QLineEdit* dFileNameEdit_;
    QLineEdit* dFileExtEdit_;
    QComboBox* dDataLayoutBox_;
    QComboBox* dFileDateStyleBox_;
    QGroupBox* dPosGroup_;
    std::array<TPosRow, 6> dPos_; // code, open, close, high, low, volume
    QLineEdit* nFileNameEdit_;
    QLineEdit* nFileExtEdit_;
    QComboBox* nDataLayoutBox_;
    QGroupBox* nPosGroup_;
    std::array<TPosRow, 2> nPos_; // code, long name
    // "From" and "To" over the columns of fixed layouts.
    std::array<QLabel*, 2> dHeadings_{}, nHeadings_{};
    QComboBox* sameDayBox_;
    QLineEdit* timeEdit_;
    QSpinBox* daysAvailEdit_;
    QGroupBox* freqGroup_;
    QGroupBox* infoGroup_;
    QComboBox* saveFreqBox_;
    QComboBox* downFreqBox_;
    QWidget* locations_;
    QLabel* websiteNote_;
    QLineEdit* siteNameEdit_;
    QLineEdit* loginAtEdit_;
    QLineEdit* userNameEdit_;
    QLineEdit* passwordEdit_;
    QLineEdit* downPricesAtEdit_;
    QLineEdit* downNamesAtEdit_;
    QLineEdit* downHistsAtEdit_;
    bool loading_ = false;
};
