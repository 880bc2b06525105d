/*
 * Edits the list of chart names and the single comparison name beside it. One tool bar serves both
 * lists, and inComparison_, set by whichever list last got the focus, decides what its buttons act
 * on. Showing the dialog closes gaps among the names, fills the lists and opens the add step if
 * the starting list is empty. The handlers change the name slots first, then refill the lists,
 * restore the selection and update the buttons. OK stores the selected line as the active
 * position.
 */
#include "ScreenNamesDialog.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "ChartNameChoice.h"
#include "ChartNameDialog.h"
#include "ChartServices.h"
#include "DialogFields.h"
#include "DialogToolBar.h"
#include "HelpTopic.h"
#include "QtText.h"

namespace {

constexpr int HelpContext = 5340;

// A name of "-" stands for no name, just as an empty one does.
bool IsEmpty(const TNameData& name) {
    const std::string& text = name.Record().Name;
    return text.empty() || text == "-";
}

QListWidget* List(QWidget* parent, const char* name, const QString& hint) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setToolTip(hint);
    return list;
}

} // namespace

TScreenNamesDlg::TScreenNamesDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TScreenNamesDlg"));
    setWindowTitle(QStringLiteral("Screen Names"));
    setProperty("helpContext", HelpContext);
    // The lists come first: CreateToolBar looks up their group box by its object name. Until
    // CreateToolBar has assigned the actions, no row change may reach UpdateToolBar.
    CreateLists();
    CreateToolBar();
}

void TScreenNamesDlg::CreateLists() {
    auto* box = new QGroupBox(QStringLiteral(" Select names "), this);
    box->setObjectName(QStringLiteral("SelectBox"));
    namesList_ =
        List(box, "NamesList", QStringLiteral("Names for charts (active name highlighted)"));
    compareList_ =
        List(box, "CompareList", QStringLiteral("Plot comparisons between names and this name"));
    // Needs namesList_, whose font gives the height. A font height of 16 makes a line of 20
    // pixels, so a list of five names is 104 high and the comparison list 24.
    const int line = LineHeight();
    namesList_->setFixedHeight(line * NameCount + 4);
    compareList_->setFixedHeight(line + 4);
    auto* numbers = new QVBoxLayout;
    numbers->setSpacing(0);
    numbers->setContentsMargins(0, 2, 0, 0);
    for (int i = 1; i <= NameCount; ++i) {
        auto* label = new QLabel(QStringLiteral("%1:").arg(i), box);
        label->setFixedHeight(LineHeight());
        numbers->addWidget(label);
    }
    numbers->addStretch();
    auto* grid = new QGridLayout(box);
    grid->addWidget(MakeLabel(box, "NamesLabel", QStringLiteral("&Names:"), namesList_), 0, 1);
    grid->addLayout(numbers, 1, 0);
    grid->addWidget(namesList_, 1, 1);
    grid->addWidget(MakeLabel(box, "CompareLabel", QStringLiteral("&Compare with:"), compareList_),
                    2, 1);
    grid->addWidget(compareList_, 3, 1);
    // The filter lets eventFilter see the focus enter and leave the two lists.
    for (QListWidget* list : {namesList_, compareList_})
        list->installEventFilter(this);
    connect(namesList_, &QListWidget::currentRowChanged, this, [this] { UpdateToolBar(); });
}

void TScreenNamesDlg::CreateToolBar() {
    QToolBar* bar = MakeTextToolBar(this, "NamesToolBar");
    const TListTools tools = AddListTools(bar, QStringLiteral("Add a new name"),
                                          QStringLiteral("Delete an existing name"),
                                          {[this] { AddClick(); }, [this] { DeleteClick(); },
                                           [this] { UpClick(); }, [this] { DownClick(); }});
    add_ = tools.Add;
    delete_ = tools.Delete;
    up_ = tools.Up;
    down_ = tools.Down;
    TDialogButtons b = MakeDialogButtons(this, QStringLiteral("OK"));
    connect(b.OK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(b.Help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(findChild<QGroupBox*>(QStringLiteral("SelectBox")));
    layout->addWidget(bar);
    layout->addLayout(b.Layout);
}

// The number labels, list heights and item sizes share this value, which keeps each number level
// with its name.
int TScreenNamesDlg::LineHeight() const {
    return namesList_->fontMetrics().height() + 4;
}

// Stops at the first empty slot, so the result is the number of names only while they stand
// without gaps. Every handler has to keep them so.
int TScreenNamesDlg::NameLines() const {
    int count = 0;
    while (count < NameCount && !IsEmpty(names_[static_cast<size_t>(count)]))
        ++count;
    return count;
}

// ---- Activation ----

void TScreenNamesDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TScreenNamesDlg::FormActivate() {
    // The names stand one to a line from the first on.
    int to = 1;
    // The target never passes the source, so no name is overwritten before it is read. Names A,
    // empty, C, empty, E become A, C, E.
    for (int from = 1; from <= NameCount; ++from) {
        if (IsEmpty(Name(from))) continue;
        if (from != to) Name(to).Assign(Name(from));
        ++to;
    }
    // The slots behind the last name still hold old copies, such as E in slot 5 above, and must be
    // cleared.
    for (; to <= NameCount; ++to)
        Name(to).Clear();
    FillLists();
    const int count = NameLines();
    // With three names, a position of 0 or 4 becomes 1, while 2 is kept.
    if ((ActivePosition == 0 && count > 0) || ActivePosition > count) ActivePosition = 1;
    SelectLine(count > 0 ? ActivePosition : 0);
    inComparison_ = StartInComparison;
    (inComparison_ ? compareList_ : namesList_)->setFocus();
    // Called directly so that the buttons are right even if setFocus brings no focus event.
    UpdateToolBar();
    const bool empty = inComparison_ ? IsEmpty(Name(ComparisonSlot)) : count == 0;
    // Deferred to the event loop, so the choice opens after this showing has been handled. Giving
    // this as context drops the call if the dialog is destroyed first.
    if (empty) QTimer::singleShot(0, this, [this] { AddClick(); });
}

void TScreenNamesDlg::FillLists() {
    // Clearing also loses the current row, so handlers that go on in the names list call
    // SelectLine afterwards.
    namesList_->clear();
    for (int i = 1; i <= NameLines(); ++i)
        namesList_->addItem(ToQString(Name(i).Record().Name));
    // The lines stand beside their numbers.
    for (int i = 0; i < namesList_->count(); ++i)
        namesList_->item(i)->setSizeHint(QSize(0, LineHeight()));
    compareList_->clear();
    if (!IsEmpty(Name(ComparisonSlot)))
        compareList_->addItem(ToQString(Name(ComparisonSlot).Record().Name));
}

// Lines count from 1. With no current row Qt returns -1, which becomes 0 for no line;
// SelectLine(0) reverses this.
int TScreenNamesDlg::SelectedLine() const {
    return namesList_->currentRow() + 1;
}

void TScreenNamesDlg::SelectLine(int line) {
    namesList_->setCurrentRow(line - 1);
}

// Down stays enabled on the last name, because from there it moves the name to the comparison. In
// the comparison list, Up moves the name back and Down has nothing to do.
void TScreenNamesDlg::UpdateToolBar() {
    const int count = NameLines();
    const bool comparison = !IsEmpty(Name(ComparisonSlot));
    add_->setEnabled(inComparison_ ? !comparison : count < NameCount);
    delete_->setEnabled(inComparison_ ? comparison : count > 0);
    up_->setEnabled(inComparison_ ? comparison : SelectedLine() > 1);
    down_->setEnabled(!inComparison_ && count > 0);
}

bool TScreenNamesDlg::eventFilter(QObject* watched, QEvent* event) {
    // inComparison_ keeps its value when the focus goes to some other control, so a tool button
    // still acts on the list used last.
    if (event->type() == QEvent::FocusIn && (watched == namesList_ || watched == compareList_)) {
        inComparison_ = watched == compareList_;
        UpdateToolBar();
    }
    if (event->type() == QEvent::FocusOut && watched == compareList_)
        compareList_->clearSelection();
    return QDialog::eventFilter(watched, event);
}

// ---- The tool bar ----

void TScreenNamesDlg::Exchange(int a, int b) {
    TNameData spare;
    spare.Assign(Name(a));
    Name(a).Assign(Name(b));
    Name(b).Assign(spare);
}

void TScreenNamesDlg::AddClick() {
    if (inComparison_) {
        TNameData comparison;
        if (IsEmpty(Name(ComparisonSlot)) && ChartServices().ChooseComparison(comparison))
            Name(ComparisonSlot).Assign(comparison);
        FillLists();
        compareList_->setFocus();
    } else if (NameLines() < NameCount) {
        if (ShowChartNameDialog(this)) {
            Name(NameLines() + 1).Assign(ChartNameChoice().Chosen);
            FillLists();
            SelectLine(NameLines());
        }
        namesList_->setFocus();
    }
    UpdateToolBar();
}

void TScreenNamesDlg::DeleteClick() {
    if (inComparison_) {
        Name(ComparisonSlot).Clear();
        FillLists();
    } else if (const int line = SelectedLine(); line >= 1) {
        // Later names move up one place, and the last slot is cleared so that its name does not
        // stand twice.
        for (int i = line; i < NameCount; ++i)
            Name(i).Assign(Name(i + 1));
        Name(NameCount).Clear();
        FillLists();
        SelectLine(std::min(line, NameLines()));
    }
    UpdateToolBar();
}

void TScreenNamesDlg::UpClick() {
    if (!inComparison_) {
        const int line = SelectedLine();
        if (line <= 1) return;
        Exchange(line, line - 1);
        FillLists();
        SelectLine(line - 1);
    } else if (!IsEmpty(Name(ComparisonSlot))) {
        // The comparison name becomes the last chart name, in the fifth's place when full.
        const int count = NameLines();
        if (count == NameCount) {
            // When all lines are taken the last name goes to the comparison slot in exchange, so
            // neither name is lost.
            Exchange(NameCount, ComparisonSlot);
        } else {
            Name(count + 1).Assign(Name(ComparisonSlot));
            Name(ComparisonSlot).Clear();
        }
        FillLists();
        SelectLine(NameLines());
        namesList_->setFocus();
        // Set directly so that UpdateToolBar below does not depend on the focus event having
        // arrived.
        inComparison_ = false;
    }
    UpdateToolBar();
}

void TScreenNamesDlg::DownClick() {
    const int line = SelectedLine();
    const int count = NameLines();
    if (inComparison_ || line < 1) return;
    if (line < count) {
        Exchange(line, line + 1);
        FillLists();
        SelectLine(line + 1);
    } else {
        // The last name becomes the comparison name.
        if (IsEmpty(Name(ComparisonSlot))) {
            Name(ComparisonSlot).Assign(Name(count));
            Name(count).Clear();
        } else {
            Exchange(count, ComparisonSlot);
        }
        FillLists();
        SelectLine(std::min(line, NameLines()));
        compareList_->setFocus();
        inComparison_ = true;
    }
    UpdateToolBar();
}

void TScreenNamesDlg::OKClick() {
    // The handlers have already changed the name slots, so only the active position is left to
    // store; it is 0 when no line is selected.
    ActivePosition = SelectedLine() >= 1 ? SelectedLine() : 0;
    accept();
}
