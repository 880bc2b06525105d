#pragma once

// "Select Company Name": the dialog in which a security is chosen for charting, from a
// portfolio file's securities, a companies file's names, or every name of every companies file
// (filtered by its first letter). What it shows and chooses is the program's one chart name
// (ChartNameChoice), which keeps the choice, the lists and the order between showings; the
// dialog itself is made for each showing.

#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;
class QWidget;
class TNameListModel;
class TChartNameChoice;

class TChartNameDlg : public QDialog {
    Q_OBJECT
public:
    explicit TChartNameDlg(QWidget* owner);
    ~TChartNameDlg() override;

    TChartNameChoice& Choice() const { return choice_; }
    // The list and the labels show the choice again.
    void RefreshList();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void FillFileBox();
    void ListKindClick(int kind);
    void BrowseBtnClick();
    void FileBoxChange();
    void AllNamesClick();
    void LetterClick(const QString& letter);
    void TitleClick(int section);
    void LineClick(int row);
    void CodeEditChange(const QString& text);
    void CodeEditEnter();
    void OKBtnClick();
    void ShowRowStatus();
    void SelectRow(int row);
    void EnableForKind();

    TChartNameChoice& choice_;
    QRadioButton* portfolioBtn_;
    QRadioButton* companiesBtn_;
    QRadioButton* allBtn_;
    QComboBox* fileBox_;
    QPushButton* browseBtn_;
    QLabel* pathLabel_;
    QCheckBox* allNamesBox_;
    QWidget* letterBar_;
    QButtonGroup* letterGroup_;
    QTreeView* nameList_;
    TNameListModel* model_;
    QLineEdit* codeEdit_;
    QLabel* fileLabel_;
    QLabel* statusPanel_;
    QPushButton* okBtn_;
    bool filling_ = false;
};

// Shows the dialog modally over the main window with the caption the choice asks for (then
// forgotten); true on OK, and then the chosen name has its prices.
bool ShowChartNameDialog(QWidget* owner = nullptr);
