// Enter in the general dialogs built with the shared row of buttons: OK is the default button,
// and the fields keep the Enter steps of their own.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "DialogTestKit.h"
#include "EmailMethodDialog.h"
#include "FileDescriptionDialog.h"
#include "FileKinds.h"
#include "Globals.h"
#include "NewFileDialog.h"
#include "RenameFileDialog.h"
#include "ScriptedMessageBox.h"

namespace {

struct TRowDialog {
    const char* Name;
    std::function<std::unique_ptr<QDialog>()> Make;
};

} // namespace

// Enter where no control takes it presses OK; on a focused Cancel it presses Cancel.
TEST(DialogEnterTest, OKIsTheDefaultButtonOfTheGeneralDialogs) {
    FileShortName[KindPortfolio] = "holdings";
    const TRowDialog dialogs[] = {
        {"TEmailMethodDlg", [] { return std::make_unique<TEmailMethodDlg>(nullptr); }},
        {"TFileDescriptionDlg",
         [] { return std::make_unique<TFileDescriptionDlg>(nullptr, KindPortfolio); }},
        {"TNewFileDlg", [] { return std::make_unique<TNewFileDlg>(nullptr, KindPortfolio, 0); }},
        {"TRenameFileDlg", [] { return std::make_unique<TRenameFileDlg>(nullptr, KindPortfolio); }},
    };
    for (const TRowDialog& row : dialogs) {
        SCOPED_TRACE(row.Name);
        // OK on an empty form may say what is missing.
        TScriptedMessageBox box({mrOk});
        const std::unique_ptr<QDialog> dialog = row.Make();
        // Only a dialog on the screen presses its default button on Enter.
        ShowActive(*dialog);
        auto* ok = Find<QPushButton>(*dialog, "OKBtn");
        auto* cancel = Find<QPushButton>(*dialog, "CancelBtn");
        EXPECT_TRUE(ok->isDefault());
        int pressed = 0;
        QObject::connect(ok, &QPushButton::pressed, [&] { ++pressed; });
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        EXPECT_EQ(pressed, 1);
        dialog->setResult(-1);
        QTest::keyClick(cancel, Qt::Key_Return);
        EXPECT_EQ(pressed, 1);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
}

// "Send email": Enter on the method chosen sends it.
TEST(DialogEnterTest, EnterInSendEmailTakesTheMethodChosen) {
    TEmailMethodDlg dialog(nullptr);
    ShowActive(dialog);
    auto* saved = Find<QRadioButton>(dialog, "AlreadySavedBtn");
    QTest::mouseClick(saved, Qt::LeftButton);
    saved->setFocus();
    QTest::keyClick(saved, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Method(), 3);
    EXPECT_TRUE(dialog.AsAttachment());
}

// A field whose Enter moves on keeps it: Enter in the description goes to OK, and Enter there
// presses it.
TEST(DialogEnterTest, EnterInTheDescriptionMovesToOKAndThenPressesIt) {
    FileShortName[KindPortfolio] = "holdings";
    TFileDescriptionDlg dialog(nullptr, KindPortfolio);
    ShowActive(dialog);
    auto* edit = Find<QLineEdit>(dialog, "DescriptionEdit");
    edit->setFocus();
    QTest::keyClicks(edit, "Pension");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(Find<QPushButton>(dialog, "OKBtn")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
