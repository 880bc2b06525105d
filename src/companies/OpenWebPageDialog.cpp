/*
 * Builds the dialog that pairs a web-page link with a security and sends the resulting address to
 * the browser. Rows of the list box and entries of the global WebPageList share one index, so
 * FillList reloads both together. The code is the shared state: typing it or picking a security
 * ends in SetCode, which rewrites the codes in the list and resolves the address again. Moving
 * through the list resolves the address too, and OpenBtnClick checks that a link, and a code if
 * the link needs one, is there before it opens the page.
 */
#include "OpenWebPageDialog.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "CompaniesDialogKit.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "DesktopFonts.h"
#include "EditKeys.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "NamePickerDialog.h"
#include "PriceDataList.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "TitledList.h"
#include "WebPageAddress.h"
#include "WebPageList.h"
#include "WindowPlace.h"

namespace {

constexpr int HelpContext = 8410;

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint = "") {
    QPushButton* button = MakeDialogButton(parent, name, QString::fromLatin1(caption));
    button->setToolTip(QString::fromLatin1(hint));
    return button;
}

// A link's name, and after a TAB its code in brackets under the "Code" title.
class TPageItemDelegate : public TTitledItemDelegate {
public:
    using TTitledItemDelegate::TTitledItemDelegate;

protected:
    // Without a TAB indexOf gives -1, and left(-1) returns the whole string, so a plain name is
    // drawn in full and the second text is skipped. The code's position comes from the title
    // grid's first column, which keeps it under its title.
    void DrawTexts(QPainter& painter, const QRect& r, const QString& item) const override {
        const qsizetype tab = item.indexOf(QLatin1Char('\t'));
        DrawText(painter, r, 2, item.left(tab));
        if (tab >= 0) DrawText(painter, r, titles_.ColWidth(0) + 3, item.mid(tab + 1));
    }
};

} // namespace

TOpenWebPageDlg::TOpenWebPageDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TOpenWebPageDlg"));
    setWindowTitle(QStringLiteral("Open Web Page"));
    ApplyClassicFont(*this);
    const QFontMetrics metrics(font());
    const int textHeight = metrics.boundingRect(QStringLiteral("Ay")).height();

    auto* pageGroup = new QGroupBox(QStringLiteral(" Select Page "), this);
    titleGrid_ = MakeTitleGrid(pageGroup);
    TDataGrid& g = *titleGrid_;
    g.SetDefaultRowHeight(textHeight + 4);
    // One row, its frame and two spare pixels: the grid serves only as a heading and has no room
    // for a second row.
    g.setFixedHeight(g.DefaultRowHeight() + 2 * g.frameWidth() + 2);
    pageBox_ = new QListWidget(pageGroup);
    pageBox_->setObjectName(QStringLiteral("PageBox"));
    pageBox_->setItemDelegate(new TPageItemDelegate(pageBox_, g, textHeight + 2));
    pageBox_->setUniformItemSizes(true);
    pageBox_->setFixedWidth(ScaledPixels(*this, 300));
    // Ten rows showing. The row height textHeight + 2 is the one handed to the delegate above;
    // change both together or the last row is cut.
    pageBox_->setFixedHeight(10 * (textHeight + 2) + 2 * pageBox_->frameWidth());
    g.setFixedWidth(pageBox_->width());
    QPushButton* editBtn =
        Button(pageGroup, "EditBtn", "&Edit pages", "Enter, edit or delete web pages");
    auto* pageLayout = new QGridLayout(pageGroup);
    pageLayout->setVerticalSpacing(0);
    pageLayout->addWidget(titleGrid_, 0, 0);
    pageLayout->addWidget(pageBox_, 1, 0);
    pageLayout->addWidget(editBtn, 1, 1, Qt::AlignTop);

    auto* securityGroup = new QGroupBox(QStringLiteral(" Security "), this);
    nameEdit_ = new QLabel(securityGroup);
    nameEdit_->setObjectName(QStringLiteral("NameEdit"));
    codeEdit_ = new QLineEdit(securityGroup);
    codeEdit_->setObjectName(QStringLiteral("CodeEdit"));
    codeEdit_->setToolTip(
        QStringLiteral("Type in code (or click 'Select...' to select from download list)"));
    codeEdit_->setMaxLength(16);
    FitEditToChars(*codeEdit_, 16);
    auto* codeLabel = new QLabel(QStringLiteral("&Code"), securityGroup);
    codeLabel->setBuddy(codeEdit_);
    QPushButton* selectBtn =
        Button(securityGroup, "SelectBtn", "&Select...", "Select name from download list");
    auto* securityLayout = new QGridLayout(securityGroup);
    securityLayout->addWidget(new QLabel(QStringLiteral("Name"), securityGroup), 0, 0);
    securityLayout->addWidget(nameEdit_, 0, 1, 1, 2);
    securityLayout->addWidget(codeLabel, 1, 0);
    securityLayout->addWidget(codeEdit_, 1, 1);
    securityLayout->addWidget(selectBtn, 1, 2, Qt::AlignLeft);
    securityLayout->setColumnStretch(2, 1);

    auto* addressGroup = new QGroupBox(QStringLiteral(" Address [URL] "), this);
    urlName_ = new QLabel(addressGroup);
    urlName_->setObjectName(QStringLiteral("URLName"));
    urlName_->setWordWrap(true);
    // An address may hold no blank at which to wrap: it breaks anywhere.
    urlName_->setTextFormat(Qt::PlainText);
    urlName_->setMinimumHeight(3 * metrics.lineSpacing());
    urlName_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* addressLayout = new QVBoxLayout(addressGroup);
    addressLayout->addWidget(urlName_);

    openBtn_ = Button(this, "OpenBtn", "Open Page");
    // The dialog's OK: Enter in a control that does not take Enter itself opens the page.
    openBtn_->setDefault(true);
    QPushButton* cancelBtn = Button(this, "CancelBtn", "Close");
    QPushButton* helpBtn = Button(this, "HelpBtn", "&Help");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {openBtn_, cancelBtn, helpBtn})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    for (QGroupBox* group : {pageGroup, securityGroup, addressGroup})
        layout->addWidget(group);
    layout->addLayout(buttons);
    // The layout alone decides the window's size, so a longer address that wraps onto more lines
    // can make the dialog grow, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(editBtn, &QPushButton::clicked, this, &TOpenWebPageDlg::EditBtnClick);
    connect(selectBtn, &QPushButton::clicked, this, &TOpenWebPageDlg::SelectBtnClick);
    connect(openBtn_, &QPushButton::clicked, this, &TOpenWebPageDlg::OpenBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &TOpenWebPageDlg::reject);
    connect(helpBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
    connect(pageBox_, &QListWidget::itemClicked, this, &TOpenWebPageDlg::PageChosen);
    // Arrow keys change the row without a click, so the address follows this signal. It does not
    // set pageSelected_; only PageChosen does that.
    connect(pageBox_, &QListWidget::currentRowChanged, this, &TOpenWebPageDlg::ResolveAddress);
    // Focus goes to the button first, so the list loses it and the event filter runs PageChosen
    // before the page is opened.
    connect(pageBox_, &QListWidget::itemDoubleClicked, this, [this] {
        openBtn_->setFocus();
        openBtn_->click();
    });
    // textEdited reports typing only, not setText, so the setText calls in CodeEdited and SetCode
    // do not come back here.
    connect(codeEdit_, &QLineEdit::textEdited, this, &TOpenWebPageDlg::CodeEdited);
    // With no page to choose, Enter is "Open Page", which says what is missing.
    OnEnter(pageBox_, [this] {
        PageChosen();
        if (SelectedEntry() >= 0)
            openBtn_->setFocus();
        else
            openBtn_->click();
    });
    // Enter leaves the code for the button only once a page has been chosen; until then the focus
    // stays in the box.
    OnEnter(codeEdit_, [this] {
        if (pageSelected_) openBtn_->setFocus();
    });
    pageBox_->installEventFilter(this);
}

// The list is read again at each showing, so changes made to the links in between appear.
// DrawTexts takes the place of the codes from the column width set here.
void TOpenWebPageDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    SetTitleColumns(*titleGrid_, "Name", "Code", 180, titleGrid_->width());
    FillList();
}

// Leaving the list counts as choosing the current row, even when it was reached by keyboard. The
// event is only observed and still goes on to the list.
bool TOpenWebPageDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pageBox_ && event->type() == QEvent::FocusOut) PageChosen();
    return QDialog::eventFilter(watched, event);
}

// ---- The list of links ----

int TOpenWebPageDlg::SelectedEntry() const {
    // -1 when no row is current, which callers test as "no page".
    return pageBox_->currentRow();
}

void TOpenWebPageDlg::FillList() {
    pageBox_->clear();
    WebPageList.LoadWebPages();
    for (int i = 0; i < WebPageList.Count(); ++i)
        pageBox_->addItem(ToQString(WebPageList.GetName(i)));
    DecorateItems();
    int selected = 0;
    // A row asked for by EditBtnClick wins; it counts from 1, so entry 3 selects row 2. Otherwise
    // the first link named like the page opened last is taken, and failing that the first row.
    if (requestedEntry_ > 0) {
        selected = requestedEntry_ - 1;
    } else {
        for (int i = 0; i < WebPageList.Count(); ++i)
            if (WebPageList.GetName(i) == LastPageName) {
                selected = i;
                break;
            }
    }
    // The limit covers a list that has become shorter: with 4 links a request for row 6 selects
    // row 3, and with none the result is -1, no selection.
    pageBox_->setCurrentRow(std::min(selected, pageBox_->count() - 1));
    requestedEntry_ = 0;
    // setCurrentRow signals only when the row changes, so with an empty list, for instance,
    // nothing else would refresh the address.
    ResolveAddress();
}

// Each text is built anew from WebPageList, never from the text already shown, so repeated calls
// do not pile up codes. For the code ABC a link named News that needs it becomes News, TAB, [ABC];
// with no code yet it shows [-], and a link without a code placeholder gets nothing after the TAB.
void TOpenWebPageDlg::DecorateItems() {
    for (int i = 0; i < pageBox_->count() && i < WebPageList.Count(); ++i) {
        std::string item = WebPageList.GetName(i) + "\t";
        if (TemplateUsesCode(WebPageList.GetURL(i)))
            item += "[" + (code_.empty() ? std::string("-") : code_) + "]";
        pageBox_->item(i)->setText(ToQString(item));
    }
}

// Keeps usesCode_ in step with the selected link; OpenBtnClick relies on it to know whether an
// empty code matters. Whatever changes the row or the code must therefore end here.
void TOpenWebPageDlg::ResolveAddress() {
    const std::string url = WebPageList.GetURL(SelectedEntry());
    usesCode_ = TemplateUsesCode(url);
    address_ = ResolveWebAddress(url, code_);
    urlName_->setText(ToQString(address_));
    urlName_->setToolTip(ToQString(address_));
}

void TOpenWebPageDlg::PageChosen() {
    if (SelectedEntry() >= 0) pageSelected_ = true;
    ResolveAddress();
}

// ---- The security ----

void TOpenWebPageDlg::SetCode(const std::string& code) {
    // code_ is set first because both calls below read it. The box is written only when it
    // differs, since setText would throw the cursor to the end while the user types.
    code_ = code;
    if (FromQString(codeEdit_->text()) != code) codeEdit_->setText(ToQString(code));
    DecorateItems();
    ResolveAddress();
}

void TOpenWebPageDlg::SetName(const std::string& name) {
    name_ = name;
    nameEdit_->setText(ToQString(name));
}

void TOpenWebPageDlg::CodeEdited(const QString& text) {
    // Codes are kept in capitals, however they are typed.
    const QString upper = text.toUpper();
    // setText moves the cursor to the end, so its place is kept: AbC with the cursor after the b
    // becomes ABC with the cursor still after the B.
    if (upper != text) {
        const int at = codeEdit_->cursorPosition();
        codeEdit_->setText(upper);
        codeEdit_->setCursorPosition(at);
    }
    SetCode(FromQString(upper));
    // The lookup uses code_, so it has to follow SetCode.
    SetName(CompanyNameIndex.NameOfCode(code_));
}

void TOpenWebPageDlg::SelectBtnClick() {
    TGetNameDlg picker(this);
    picker.SourceIndex = MasterFiles.PickerList;
    picker.Name = name_;
    picker.Code = code_;
    // Cancelling leaves the code, the name and the remembered list as they were.
    if (picker.exec() != QDialog::Accepted) return;
    MasterFiles.PickerList = picker.SourceIndex;
    // Setting the code from here does not run CodeEdited, so no lookup replaces the name the
    // picker returned.
    SetCode(picker.Code);
    SetName(picker.Name);
    openBtn_->setFocus();
}

// ---- Commands ----

void TOpenWebPageDlg::EditBtnClick() {
    // Entries count from 1 here, so no selection is passed as 0. The answer is kept for FillList,
    // which selects that entry after reading the changed list and then clears the request.
    requestedEntry_ = TCompSwitch::Instance().EditWebPages(SelectedEntry() + 1);
    FillList();
}

void TOpenWebPageDlg::OpenBtnClick() {
    const int entry = SelectedEntry();
    QWidget* missing = nullptr;
    if (entry < 0)
        missing = pageBox_;
    else if (usesCode_ && code_.empty())
        missing = codeEdit_;
    if (missing) {
        SetFocusSafe(missing);
        ShowStandardMessage(2);
        return;
    }
    // Remembered only after the checks pass, so a refused attempt does not replace the last page.
    // FillList looks for this name the next time the dialog is shown.
    LastPageName = WebPageList.GetName(entry);
    LastSecurityName = name_;
    LastSecurityCode = code_;
    GenSwitch().OpenBrowser(ResolveWebAddress(WebPageList.GetURL(entry), code_));
}

// Escape and the window's close box come through here as well as the Close button, so the question
// about disconnecting is put whichever way the dialog ends.
void TOpenWebPageDlg::reject() {
    GenSwitch().AskDisconnect();
    QDialog::reject();
}
