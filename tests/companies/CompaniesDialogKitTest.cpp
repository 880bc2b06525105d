/*
 * Checks where Enter goes in dialogs built with the kit. One test walks a table of factories,
 * building each dialog in turn and sending Enter to its Cancel button; the other sends Enter to
 * the list and the text previews of the import dialog. Both find the buttons by object name and
 * watch the pressed signal of OKBtn to see whether Enter reached it.
 */
#include "CompaniesDialogKit.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "CompaniesTestKit.h"
#include "CopyDatesValuesDialog.h"
#include "CopyNamesDialog.h"
#include "ImportCompDialog.h"
#include "ImportDataDialog.h"
#include "NamePickerDialog.h"
#include "NextFileDialog.h"
#include "OpenFileDialog.h"
#include "UpdateDialog.h"

namespace {

using KitDialogTest = TCompaniesTest;

struct TKitDialog {
    const char* Name;
    std::function<std::unique_ptr<QDialog>()> Make;
};

// Each dialog is made without a parent, so the unique_ptr is its only owner and deletes it at the
// end of its turn in the loop.
template <typename T> TKitDialog Kit(const char* name) {
    return {name, [] { return std::unique_ptr<QDialog>(new T(nullptr)); }};
}

} // namespace

// Every dialog built with the kit: Enter in a control that does not take it presses OK, and Enter
// on another focused button presses that button, not OK.
TEST_F(KitDialogTest, OKIsTheDefaultButtonAndEnterPressesAFocusedButton) {
    const TKitDialog dialogs[] = {
        Kit<TNewOpenFileDlg>("TNewOpenFileDlg"),   Kit<TCopyDatesValuesDlg>("TCopyDatesValuesDlg"),
        Kit<TImportDataDlg>("TImportDataDlg"),     Kit<TUpdateDialog>("TUpdateDialog"),
        Kit<TCopyNamesDlg>("TCopyNamesDlg"),       Kit<TImportCompDlg>("TImportCompDlg"),
        Kit<TNextPrevFileDlg>("TNextPrevFileDlg"), Kit<TGetNameDlg>("TGetNameDlg"),
    };
    for (const TKitDialog& kit : dialogs) {
        SCOPED_TRACE(kit.Name);
        const std::unique_ptr<QDialog> dialog = kit.Make();
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"));
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("CancelBtn"));
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_TRUE(ok->isDefault());
        bool pressed = false;
        QObject::connect(ok, &QPushButton::pressed, [&] { pressed = true; });
        // A new QDialog already holds Rejected, which is 0. With -1 put in first, the check below
        // passes only if Enter on Cancel really rejected the dialog.
        dialog->setResult(-1);
        QTest::keyClick(cancel, Qt::Key_Return);
        EXPECT_FALSE(pressed);
        EXPECT_EQ(QDialog::Rejected, dialog->result());
    }
}

// Enter in a list or in a read-only preview stays there: the list's file is checked, and the
// import does not start.
TEST_F(KitDialogTest, EnterInAListOrAPreviewDoesNotPressOK) {
    TImportDataDlg dialog;
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("OKBtn"));
    bool pressed = false;
    QObject::connect(ok, &QPushButton::pressed, [&] { pressed = true; });
    // The casts give the braced list a single element type, without which the loop would not
    // compile. A control that is not found stays null through its cast and stops the test at the
    // ASSERT_NE.
    for (QWidget* control :
         {static_cast<QWidget*>(dialog.findChild<QListWidget*>("FileBox")),
          static_cast<QWidget*>(dialog.findChild<QPlainTextEdit*>("ViewFileBox")),
          static_cast<QWidget*>(dialog.findChild<QPlainTextEdit*>("OutputBox"))}) {
        ASSERT_NE(control, nullptr);
        SCOPED_TRACE(control->objectName().toStdString());
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_FALSE(pressed);
    }
}
