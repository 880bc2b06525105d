/*
 * Sets up what report windows need in order to open without the whole program, and acts as the
 * user towards them. The constructor installs the clock, the totals and the switch as globals, and
 * the destructor takes them away again.
 */
#include "ReportSwitchTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "Dates.h"
#include "FileKinds.h"
#include "Globals.h"
#include "HoldingTotals.h"
#include "MdiWindows.h"
#include "ReportChoices.h"
#include "ReportView.h"
#include "ShareTotals.h"

TReportSwitchTest::TReportSwitchTest() : clock(TextToDay("15Jun21") + 2.5) {
    SetClock(&clock);
    SetShareTotals(&HoldingTotals());
    SetPortSwitch(&sw);
    VarRepStartUp();
    // Report windows open inside this area, so it has to exist before a test asks for one.
    main.setCentralWidget(new QMdiArea);
    main.show();
    sw.MainWindow = &main;
    FileOpen[KindPortfolio] = true;
    FileShortName[KindPortfolio] = "family";
    CurrentPortfolio.PriceDate = "01Jun21";
}

// The windows go first, while the services they may use are still installed; the pointers are
// cleared before the members they point to are destroyed.
TReportSwitchTest::~TReportSwitchTest() {
    for (QWidget* form : OpenMdiForms())
        delete MdiFrameOf(form);
    sw.MainWindow = nullptr;
    SetPortSwitch(nullptr);
    SetShareTotals(nullptr);
    SetClock(nullptr);
    FileOpen[KindPortfolio] = false;
    FileShortName[KindPortfolio].clear();
    VarRepStartUp();
}

void TReportSwitchTest::Answer(const char* button, std::function<void(QDialog&)> step) {
    // A zero timer fires in the dialog's own event loop, so Answer returns at once.
    QTimer::singleShot(0, [button, step] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (step) step(*dialog);
        dialog->findChild<QPushButton*>(button)->click();
    });
}

void TReportSwitchTest::Choose(QDialog& dialog, const char* list, const char* entry) {
    auto* combo = dialog.findChild<QComboBox*>(list);
    combo->setCurrentIndex(combo->findText(entry));
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice.
    emit combo->activated(combo->currentIndex());
}

bool TReportSwitchTest::Shows(QWidget* form, const std::string& text) {
    // Headings are not searched.
    for (TReportView* report : form->findChildren<TReportView*>())
        for (const std::string& line : report->BodyLines())
            if (line.find(text) != std::string::npos) return true;
    return false;
}
