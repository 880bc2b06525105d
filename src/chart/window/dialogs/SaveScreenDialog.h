#pragma once

// "Save screen": how a chart screen is saved as a screen file: its file name and description,
// whether it always loads with the security it shows now, and whether it goes onto one of the
// five custom-screen entries of the Charts menu and button bar. It only collects the answers;
// the chart window fills it in, shows it modally and, on OK, writes the file. "Add screen to
// menu" takes a screen file that is already named and asks only for the menu entry.

#include <string>

#include <QDialog>

#include "ControlDeclarations.h"

class TSaveScreenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSaveScreenDlg(QWidget* owner);

    // ---- Set before showing ----
    std::string SecurityName; // "-" for none
    std::string Code;
    std::string ItemsText;
    bool AddToMenuMode = false;

    // ---- Read after OK (the file name and description are set before in add-to-menu mode) ----
    std::string FileName; // without folder and extension
    std::string Description;
    bool WithoutFirstName = true;
    int MenuEntry = 0; // 1..5, 0 when no entry is to take the screen
    std::string MenuText;
    std::string ButtonText;

    // A name a screen file may have here and on Windows: no folder, no "..", none of the
    // characters a file name cannot hold.
    static bool IsScreenFileName(const std::string& name);
    // The first prefix + "_01" .. "_99" not in the screens folder; the prefix loses what a file
    // name cannot hold.
    static std::string FreeFileName(const std::string& prefix);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateSecurity();
    void CreateDetails();
    void CreateMenu();
    void CreateButtons();
    void FormActivate();
    void FillEntries();
    void EntryChange();
    void AlwaysLoadClick();
    void ProposeNames();
    void FollowDescription();
    void FollowFileName();
    void ShowButtonText();
    void SelectClick();
    void SampleClick();
    void OKClick();
    bool FileTaken();

    QCheckBox* alwaysLoad_;
    QGroupBox* securityBox_;
    QLineEdit* nameEdit_;
    QLineEdit* codeEdit_;
    QPushButton* selectBtn_;
    QGroupBox* detailsBox_;
    QLineEdit* fileEdit_;
    QLineEdit* descriptionEdit_;
    QCheckBox* addToMenu_;
    QComboBox* entryBox_;
    QLineEdit* menuTextEdit_;
    QLineEdit* buttonTextEdit_;
    QLabel* warning_;
    QPushButton* sample_;
    QPushButton* ok_;
    // What the menu and button texts last copied: they follow only while unchanged.
    QString copiedMenuText_;
    QString copiedButtonText_;
};
