#pragma once

// What the options dialogs share: tabs over OK, Cancel and perhaps Help, the chosen tab holding
// one page at a time, and how the dialog closes. The pages change the settings in memory at
// once. OK keeps the changes; Cancel puts back exactly what the dialog changed since it was
// shown, leaving the rest of the run's settings as they are; closing the window otherwise with
// changes asks whether to save them first.

#include <QDialog>

class QPushButton;
class QRect;
class QTabWidget;
class TChildForm;

// A sheet's dynamic property: the room (a QSize) its tab asks for whatever page it holds, so
// that a dialog can have one size for all its pages.
constexpr const char* PageRoomProperty = "PageRoom";

class TOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // Let the close question pass once OK or Cancel has closed the dialog.
    bool OKPressed = false;
    bool CancelPressed = false;

    // The page living in the chosen tab, or none.
    TChildForm* Page() const { return page_; }
    QTabWidget* OptPages() const { return optPages_; }

    // Keeps the changes (saving what they touch) and closes the dialog.
    virtual void OKBtnClick() = 0;
    void CancelBtnClick();
    void HelpBtnClick();
    // Keeps the dialog, title bar and all, within the area's height: on a low screen the page
    // scrolls inside its tab instead of pushing the buttons off the screen.
    void FitOnWorkArea(const QRect& area);

public slots:
    void done(int result) override;
    // Escape answers as Cancel does.
    void reject() override;

protected:
    // The dialog's objectName and caption, and the objectName of its tab control.
    TOptionsDialog(QWidget* parent, const char* name, const char* caption, const char* tabsName,
                   bool withHelp);

    QWidget* AddSheet(const char* name, const char* caption);
    QPushButton* Button(const char* name) const;
    // The page made for the chosen tab, once the previous one is freed.
    void SetPage(TChildForm* page) { page_ = page; }
    void FreePage();
    // A field being typed in takes its entry when it loses the focus.
    void TakePendingEntry();

    // A change was made that closing the window asks about.
    virtual bool AskBeforeClosing() const = 0;
    // Puts back what the dialog may have changed, as it was when shown.
    virtual void Restore() = 0;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void DropChanges();

    QTabWidget* optPages_;
    TChildForm* page_ = nullptr;
};
