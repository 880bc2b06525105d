#include "QtMessageBox.h"

#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QTimer>

#include "Beep.h"

namespace {

struct TBoxSeen {
    QString Title;
    QString Kind; // the box's accessible description
    QString Text;
    QString Informative;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    std::set<std::string> Buttons; // objectNames
    QWidget* Parent = nullptr;
    bool OnTop = false;
};

using TAct = std::function<void(QMessageBox*)>;

// Waits for the modal box, notes what it shows, then lets the act end it.
void WhenBoxShows(TBoxSeen& seen, const TAct& act) {
    QTimer::singleShot(10, [&seen, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return WhenBoxShows(seen, act);
        seen.Title = box->windowTitle();
        seen.Kind = box->accessibleDescription();
        seen.Text = box->text();
        seen.Informative = box->informativeText();
        seen.Icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.Buttons.insert(b->objectName().toStdString());
        seen.Parent = box->parentWidget();
        seen.OnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        act(box);
    });
}

int ShowOnScreen(const TTaskMessage& m, TBoxSeen& seen, const TAct& act) {
    WhenBoxShows(seen, act);
    return ShowTaskMessage(m.Heading, m.Message, m.MessageOnly, m.Buttons, m.Kind);
}

TAct Click(const char* name) {
    return [name](QMessageBox* box) {
        auto* button = box->findChild<QPushButton*>(name);
        EXPECT_NE(button, nullptr) << name;
        if (button)
            button->click();
        else
            box->reject();
    };
}

void PressEsc(QMessageBox* box) {
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

void CloseWindow(QMessageBox* box) {
    box->close();
}

class QtMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { InstallQtMessageBox(); }
    void TearDown() override {
        SetMessageBoxService(nullptr);
        SetBeepHandler(nullptr);
    }
};

TEST_F(QtMessageBoxTest, ShowsHeadingMessageAndKindAndAnswersTheButtonClicked) {
    TBoxSeen seen;
    const TTaskMessage m{"Save Current Portfolio File",
                         "Portfolio [test.ac7] costs \xA3"
                         "5.\r\rSave that file first?",
                         false, mbYesNoCancel, mtWarning};
    EXPECT_EQ(ShowOnScreen(m, seen, Click("NoBtn")), mrNo);

    EXPECT_EQ(seen.Title, "Quintrel 4");
    EXPECT_EQ(seen.Kind, "Warning");
    EXPECT_EQ(seen.Text, "Save Current Portfolio File");
    EXPECT_EQ(seen.Informative, QString::fromUtf8("Portfolio [test.ac7] costs £5.\n\nSave that "
                                                  "file first?"));
    EXPECT_EQ(seen.Icon, QMessageBox::Warning);
    EXPECT_EQ(seen.Buttons, (std::set<std::string>{"YesBtn", "NoBtn", "CancelBtn"}));
}

// As on the desktop, the program names every box and the icon tells its kind; the kind's word
// is still told to screen readers.
TEST_F(QtMessageBoxTest, TheProgramNamesEveryBoxAndTheIconTellsItsKind) {
    SetApplicationTitle("Quintrel 4 [practice]");
    const struct {
        int Kind;
        const char* Word;
        QMessageBox::Icon Icon;
    } cases[] = {
        {mtError, "Error", QMessageBox::Critical},
        {mtInformation, "Information", QMessageBox::Information},
        {mtConfirmation, "Confirmation", QMessageBox::Question},
        {mtCustom, "Quintrel 4 [practice]", QMessageBox::NoIcon},
    };
    for (const auto& c : cases) {
        TBoxSeen seen;
        EXPECT_EQ(ShowOnScreen({"Heading", "Message", false, mbOK, c.Kind}, seen, Click("OKBtn")),
                  mrOk);
        EXPECT_EQ(seen.Title, "Quintrel 4 [practice]");
        EXPECT_EQ(seen.Kind, c.Word);
        EXPECT_EQ(seen.Icon, c.Icon);
    }
    SetApplicationTitle("Quintrel 4");
}

// The heading reads as the box's main text, and a long message under a short heading keeps
// lines of a readable length instead of wrapping into a tall narrow column.
TEST_F(QtMessageBoxTest, TheHeadingStandsOutAndTheMessageKeepsReadableLines) {
    TBoxSeen seen;
    QFont heading, message;
    int messageWidth = 0, messageHeight = 0;
    const TAct look = [&](QMessageBox* box) {
        const auto* main = box->findChild<QLabel*>("qt_msgbox_label");
        const auto* informative = box->findChild<QLabel*>("qt_msgbox_informativelabel");
        if (main && informative) {
            heading = main->font();
            message = informative->font();
            messageWidth = informative->width();
            messageHeight = informative->height();
        }
        box->reject();
    };
    const std::string sentence = "The file could not be written to the folder you chose. ";
    ShowOnScreen({"Cannot Save", sentence + sentence + sentence + "\r\rTry another folder.", false,
                  mbOK, mtError},
                 seen, look);
    EXPECT_TRUE(heading.bold());
    EXPECT_FALSE(message.bold());
    EXPECT_GT(heading.pointSizeF(), message.pointSizeF());
    const QFontMetrics metrics(message);
    EXPECT_GE(messageWidth, 50 * metrics.averageCharWidth());
    // Three sentences and a short paragraph: at most five lines and the blank line.
    EXPECT_GT(messageHeight, 0);
    EXPECT_LE(messageHeight, 6 * metrics.lineSpacing());
}

TEST_F(QtMessageBoxTest, AbortShowsCloseAndIgnoreIsDropped) {
    TBoxSeen seen;
    EXPECT_EQ(ShowOnScreen({"Cannot Read", "", false, mbAbortRetryIgnore, mtError}, seen,
                           Click("CloseBtn")),
              mrAbort);
    EXPECT_EQ(seen.Buttons, (std::set<std::string>{"RetryBtn", "CloseBtn"}));

    EXPECT_EQ(ShowOnScreen({"Cannot Read", "", false, mbAbortRetryIgnore, mtError}, seen,
                           Click("RetryBtn")),
              mrRetry);
}

TEST_F(QtMessageBoxTest, EscOrCloseAnswerAsClosedWithoutChoice) {
    const struct {
        TMsgDlgButtons Buttons;
        int Result;
    } cases[] = {
        {mbYesNoCancel, mrCancel}, {mbYesNo, mrNo},
        {mbOKCancel, mrCancel},    {mbOK, mrOk},
        {mbYes, mrNone},           {mbAbortRetryIgnore, mrAbort},
    };
    for (const auto& c : cases) {
        for (const TAct& end : {TAct(PressEsc), TAct(CloseWindow)}) {
            TBoxSeen seen;
            EXPECT_EQ(ShowOnScreen({"Question", "", false, c.Buttons, mtConfirmation}, seen, end),
                      c.Result)
                << "buttons " << c.Buttons;
        }
    }
}

// A file name holding "<" or "&" must not be read as markup.
TEST_F(QtMessageBoxTest, TextsAreShownAsTheyStand) {
    TBoxSeen seen;
    QStringList richLabels;
    const TAct look = [&richLabels](QMessageBox* box) {
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty() && label->textFormat() != Qt::PlainText)
                richLabels << label->text();
        box->reject();
    };
    ShowOnScreen({"<b>Name</b>", "<i>a</i> & b", false, mbOK, mtWarning}, seen, look);
    EXPECT_EQ(seen.Text, "<b>Name</b>");
    EXPECT_EQ(seen.Informative, "<i>a</i> & b");
    EXPECT_TRUE(richLabels.isEmpty()) << richLabels.join(", ").toStdString();
}

TEST_F(QtMessageBoxTest, ModalOnTheActiveWindow) {
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    TBoxSeen seen;
    ShowOnScreen({"Heading", "", false, mbOK, mtWarning}, seen, Click("OKBtn"));
    EXPECT_EQ(seen.Parent, &window);
}

// A question asked during a run comes above the run's progress box, which stays on top of the
// program's windows; without such a window the box stays with its owner as any dialog does.
TEST_F(QtMessageBoxTest, AQuestionComesAboveAWindowThatStaysOnTop) {
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    QDialog progress(&window, Qt::Dialog | Qt::WindowStaysOnTopHint);
    for (bool shown : {true, false}) {
        progress.setVisible(shown);
        TBoxSeen seen;
        ShowOnScreen({"Prices Would Lose Digits", "", false, mbYesNoCancel, mtConfirmation}, seen,
                     Click("CancelBtn"));
        EXPECT_EQ(seen.OnTop, shown);
    }
}

} // namespace

// A message of thousands of lines (every stray name of a merge) keeps the box on a laptop's
// screen with its OK button in reach: the message scrolls, to its last line.
TEST_F(QtMessageBoxTest, AVeryLongMessageScrollsAndTheBoxFitsTheScreen) {
    std::string message;
    for (int i = 1; i <= 2646; ++i)
        message += "The file cmp_" + std::string(1, static_cast<char>('a' + i % 26)) +
                   std::to_string(i % 98 + 1) + ".merging.oc1 belongs to another user.\r";
    QRect frame, ok;
    QRect screen;
    int scrollRange = -1;
    const TAct look = [&](QMessageBox* box) {
        screen = box->screen()->availableGeometry();
        frame = box->frameGeometry();
        if (auto* button = box->findChild<QPushButton*>("OKBtn"))
            ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (auto* scroll = box->findChild<QAbstractScrollArea*>("MessageScroll"))
            scrollRange = scroll->verticalScrollBar()->maximum();
        Click("OKBtn")(box);
    };
    TBoxSeen seen;
    EXPECT_EQ(ShowOnScreen({"Merge Files", message, true, mbOK, mtWarning}, seen, look), mrOk);
    EXPECT_EQ(screen, QRect(0, 0, 1366, 768));
    EXPECT_TRUE(screen.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_TRUE(screen.contains(ok));
    EXPECT_GT(scrollRange, 0);
    EXPECT_EQ(seen.Informative.count(QLatin1Char('\n')), 2646);
}

namespace {

// Whether the label has room for its whole text as it wraps it.
bool ReadsWhole(const QLabel& label) {
    const QRect room = label.contentsRect();
    const QRect needed = QFontMetrics(label.font())
                             .boundingRect(QRect(room.topLeft(), QSize(room.width(), 1 << 20)),
                                           Qt::TextWordWrap, label.text());
    return label.isVisible() && needed.width() <= room.width() && needed.height() <= room.height();
}

} // namespace

// However long its heading or its message, the box keeps on the screen with its buttons in
// reach and its texts read whole: a heading longer than a line wraps, a file name without a
// blank included, and only texts taller than the screen has room for scroll, the heading with
// them when it is longer than a line.
TEST_F(QtMessageBoxTest, LongTextsWrapAndOnlyWhatTheScreenCannotHoldScrolls) {
    std::string lines, words, manyWords, name = "/home/user/";
    for (int i = 1; i <= 29; ++i)
        lines += "Stray name " + std::to_string(i) + " stays in its letter's file.\r";
    for (int i = 0; i < 20; ++i)
        words += "A heading that goes on and on ";
    for (int i = 0; i < 400; ++i)
        manyWords += "A heading that goes on and on ";
    for (int i = 0; i < 40; ++i)
        name += "averyverylongfoldername";
    const struct {
        const char* what;
        std::string heading;
        std::string message;
        bool scrolls;
    } cases[] = {
        {"29 lines", "Strays", lines, false},
        {"a heading of lines", words, "Short message.", false},
        {"a name without blanks", name, "This file cannot be found.", false},
        {"a heading taller than the screen", manyWords, "Short message.", true},
        {"no message", name, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QRect screen, frame, ok;
        bool headingWhole = false, messageWhole = false, scrolled = false;
        QString headingShown;
        const TAct look = [&](QMessageBox* box) {
            screen = box->screen()->availableGeometry();
            frame = box->frameGeometry();
            if (auto* button = box->findChild<QPushButton*>("OKBtn"))
                ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            auto* heading = box->findChild<QLabel*>("MessageHeading");
            if (!heading) heading = box->findChild<QLabel*>("qt_msgbox_label");
            headingWhole = ReadsWhole(*heading);
            headingShown = heading->text().remove(QChar(0x200B));
            auto* message = box->findChild<QLabel*>("qt_msgbox_informativelabel");
            messageWhole = !message || ReadsWhole(*message);
            if (auto* scroll = box->findChild<QAbstractScrollArea*>("MessageScroll"))
                scrolled = scroll->verticalScrollBar()->maximum() > 0;
            Click("OKBtn")(box);
        };
        TBoxSeen seen;
        EXPECT_EQ(ShowOnScreen({c.heading, c.message, false, mbOK, mtWarning}, seen, look), mrOk);
        EXPECT_TRUE(screen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_TRUE(screen.contains(ok));
        EXPECT_EQ(headingShown.toStdString(), c.heading);
        EXPECT_TRUE(headingWhole);
        EXPECT_TRUE(messageWhole);
        EXPECT_EQ(scrolled, c.scrolls);
    }
}
