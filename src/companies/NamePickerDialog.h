#pragma once

// "Select Name": picks one security, a name with its code, from the index of names over all
// companies files or from one data source's download list. The list can be filtered by first
// letter, shown by name or by code, searched by a typed code, and shows which companies file
// holds the highlighted name. The caller sets the source, name and code, shows it modally and
// reads them back on OK. One lasting instance keeps its source, name, code and order between
// uses; callers that want their own make one and free it.

#include <string>
#include <vector>

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TDataGrid;

class TGetNameDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGetNameDlg(QWidget* owner = nullptr);

    // -1 none, 0 the companies files' names, 1..n the download list of data source n.
    int SourceIndex = -1;
    std::string Name; // at most 24 characters
    std::string Code; // at most 16 characters
    bool ByCode = false;

    // The list position of the item whose code is the text (else whose code begins with it),
    // without regard to case; the first item for an empty text; -1 when none.
    int FindCode(const std::string& text) const;

    // The items listed, each "field 1 TAB field 2 TAB file".
    const std::vector<std::string>& Items() const { return items_; }
    int Selected() const;

    // The dialog that lives for the run.
    static TGetNameDlg& Lasting();
    // The lasting dialog over the name and code, starting on the source list; true on OK, and
    // then the three hold the choice.
    static bool Pick(std::string& name, std::string& code, int& source);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FillSources();
    void SelectSource();
    void SetTitles();
    void BuildList();
    void SelectStartItem();
    void ShowStatus();
    void TakeItem(bool withStatus);
    void SourceChanged(int index);
    void LetterClicked();
    void TitleSortClicked(int column);
    void ListDoubleClicked();
    void CodeEdited(const QString& text);
    void OKBtnClick();
    // The item's fields: name and code whatever the order, and its file.
    std::string ItemName(int item) const;
    std::string ItemCode(int item) const;
    std::string ItemFile(int item) const;
    // The companies file that holds the item's security (a download list's names are looked up
    // in the index of names); empty when none is known.
    std::string FileOfItem(int item) const;

    QComboBox* sourceBox_;
    QButtonGroup* letters_;
    TDataGrid* titleGrid_;
    QListWidget* nameBox_;
    QLabel* numberPanel_;
    QLabel* compFile_;
    QLineEdit* codeEdit_;
    QPushButton* okBtn_;
    std::vector<std::string> items_;
};
