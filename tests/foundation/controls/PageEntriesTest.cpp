// Leaving a page of a dialog (another tab, another entry of a list choosing the page) asks the
// page's fields first, as Enter does: a value brought into range is shown and the page stays; a
// text the field cannot take is named and the page stays. OK asks the hidden pages too and shows
// the page of the field it names.

#include "PageEntries.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "DateTimeEdits.h"
#include "DialogFields.h"
#include "EntryFields.h"
#include "NumberEdits.h"
#include "ScriptedMessageBox.h"

namespace {

// The first page holds a percentage (at most 100) and a date, each stored when it is left; the
// second page a plain text. The pages are either tabs or chosen by a list beside them.
class TPagesDialog : public QDialog {
public:
    explicit TPagesDialog(bool byList) {
        auto* first = new QWidget;
        first->setObjectName(QStringLiteral("FirstPage"));
        Percent = MakeNumberEdit(first, "Percent", 3, 1);
        Percent->SetMaxValue(100);
        Percent->SetAmount(20);
        Date = new TDateEdit(first);
        Date->SetDateNow("01Jan50");
        auto* column = new QVBoxLayout(first);
        column->addWidget(MakeLabel(first, "", QStringLiteral("&Percent below maximum"), Percent));
        column->addWidget(Percent);
        column->addWidget(MakeLabel(first, "", QStringLiteral("Dividends &before"), Date));
        column->addWidget(Date);
        auto* second = new QWidget;
        second->setObjectName(QStringLiteral("SecondPage"));
        Other = new QLineEdit(second);
        (new QVBoxLayout(second))->addWidget(Other);
        connect(Percent, &TNumberEdit::OnExit, this, [this] { StoredPercent = Percent->Amount(); });
        connect(Date, &TDateEdit::OnExit, this, [this] { StoredDate = Date->DateNow(); });

        const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
        OK = buttons.OK;
        connect(OK, &QPushButton::clicked, this, &QDialog::accept);
        QWidget* pages = nullptr;
        if (byList) {
            List = new QListWidget(this);
            List->addItems({QStringLiteral("Stop loss"), QStringLiteral("Other")});
            Stack = new QStackedWidget(this);
            Stack->addWidget(first);
            Stack->addWidget(second);
            connect(List, &QListWidget::currentRowChanged, Stack, &QStackedWidget::setCurrentIndex);
            List->setCurrentRow(0);
            ListLeavesEntryPage(
                List, Stack, [this](QWidget* page) { List->setCurrentRow(Stack->indexOf(page)); });
            pages = new QWidget(this);
            auto* row = new QHBoxLayout(pages);
            row->addWidget(List);
            row->addWidget(Stack);
        } else {
            Tabs = new QTabWidget(this);
            Tabs->addTab(first, QStringLiteral("&Stop loss"));
            Tabs->addTab(second, QStringLiteral("&Other"));
            TabsLeaveEntryPages(Tabs);
            pages = Tabs;
        }
        StackOverButtons(this, {pages}, buttons);
    }

    int Page() const { return Tabs != nullptr ? Tabs->currentIndex() : Stack->currentIndex(); }
    void GoTo(int page) {
        if (Tabs != nullptr)
            Tabs->setCurrentIndex(page);
        else
            List->setCurrentRow(page);
    }
    void ShowActive() {
        move(100, 100);
        show();
        activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(this));
    }

    TNumberEdit* Percent;
    TDateEdit* Date;
    QLineEdit* Other;
    QPushButton* OK;
    QTabWidget* Tabs = nullptr;
    QListWidget* List = nullptr;
    QStackedWidget* Stack = nullptr;
    double StoredPercent = 20;
    std::string StoredDate = "01Jan50";
};

// Typed key by key over what the field shows; no keys: the field is emptied.
void TypeOver(QLineEdit* edit, const char* keys) {
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(keys));
    if (*keys == '\0') QTest::keyClick(edit, Qt::Key_Delete);
}

// The ways a user goes to the second page.
struct TLeaving {
    const char* Way;
    bool ByList;
    std::function<void(TPagesDialog&)> Go;
};

const TLeaving Leavings[] = {
    {"a click on the tab", false,
     [](TPagesDialog& d) {
         QTabBar* bar = d.Tabs->tabBar();
         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
     }},
    {"Ctrl+Tab", false,
     [](TPagesDialog&) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
     }},
    {"the tab's letter", false,
     [](TPagesDialog&) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
     }},
    {"a click on the list", true,
     [](TPagesDialog& d) {
         QTest::mouseClick(d.List->viewport(), Qt::LeftButton, {},
                           d.List->visualItemRect(d.List->item(1)).center());
     }},
    {"Down in the list", true,
     [](TPagesDialog& d) {
         d.List->setFocus(Qt::TabFocusReason);
         QTest::keyClick(d.List, Qt::Key_Down);
     }},
};

} // namespace

TEST(PageEntries, LeavingAPageNamesATextAFieldCannotTakeAndThePageStays) {
    struct TCase {
        const char* Field;
        const char* Keys;
        const char* Message;
    };
    const TCase cases[] = {
        {"Date", "31Feb01", "Dividends before: 31Feb01 is not a date."},
        {"Percent", "", "Percent below maximum: The field cannot be left empty: type a number."},
    };
    for (const TLeaving& leaving : Leavings)
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(leaving.Way) + ", " + c.Field + " \"" + c.Keys + "\"");
            TScriptedMessageBox box({mrOk});
            TPagesDialog dialog(leaving.ByList);
            dialog.ShowActive();
            dialog.Percent->SetShowZeroValue(true);
            QLineEdit* edit = std::string(c.Field) == "Date" ? static_cast<QLineEdit*>(dialog.Date)
                                                             : dialog.Percent->InnerEdit();
            TypeOver(edit, c.Keys);
            leaving.Go(dialog);
            EXPECT_EQ(dialog.Page(), 0);
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_EQ(edit->text().trimmed(), QString::fromLatin1(c.Keys));
            ASSERT_EQ(box.Count(), 1u);
            EXPECT_EQ(box.Last().Message.substr(0, box.Last().Message.find('\r')), c.Message);
            EXPECT_EQ(dialog.StoredDate, "01Jan50");
            EXPECT_EQ(dialog.StoredPercent, 20);
        }
}

TEST(PageEntries, LeavingAPageShowsAValueBroughtIntoRangeAndThePageStays) {
    for (const TLeaving& leaving : Leavings) {
        SCOPED_TRACE(leaving.Way);
        TScriptedMessageBox box;
        TPagesDialog dialog(leaving.ByList);
        dialog.ShowActive();
        TypeOver(dialog.Percent->InnerEdit(), "150");
        leaving.Go(dialog);
        EXPECT_EQ(dialog.Page(), 0);
        EXPECT_EQ(dialog.Percent->InnerEdit()->text().trimmed(), "100.0");
        EXPECT_TRUE(dialog.Percent->InnerEdit()->hasFocus());
        // Seen, it is left with the next try.
        leaving.Go(dialog);
        EXPECT_EQ(dialog.Page(), 1);
        EXPECT_EQ(dialog.StoredPercent, 100);
        EXPECT_EQ(box.Count(), 0u);
    }
}

// A hidden page whose field holds what it cannot take (the page was changed by the program, not
// left by the user): OK names the field, shows its page and puts the focus there.
TEST(PageEntries, OKAsksTheHiddenPagesAndShowsThePageOfTheFieldItNames) {
    for (bool byList : {false, true}) {
        SCOPED_TRACE(byList ? "list" : "tabs");
        TScriptedMessageBox box({mrOk});
        TPagesDialog dialog(byList);
        dialog.ShowActive();
        dialog.GoTo(1);
        ASSERT_EQ(dialog.Page(), 1);
        dialog.Date->setText(QStringLiteral("31Feb01"));
        dialog.Date->setModified(true);
        QTest::mouseClick(dialog.OK, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Page(), 0);
        EXPECT_TRUE(dialog.Date->hasFocus());
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Message.substr(0, box.Last().Message.find('\r')),
                  "Dividends before: 31Feb01 is not a date.");
    }
}
