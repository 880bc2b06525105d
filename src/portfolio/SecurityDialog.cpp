/*
 * Edits one security in a dialog that is made once and reused. The caller puts a copy of the
 * record in Security and calls SetupDialog, which fills the fields and remembers the old name,
 * code and type. As each field is left or chosen, its handler writes to Security, and OKBtnClick
 * checks the whole before accepting. Name and code complete each other from the download list. The
 * lists show positions in a sorted order, so four small functions translate between list items and
 * the record numbers that Security holds.
 */
#include "SecurityDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "DownloadList.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "QtText.h"
#include "WindowPlace.h"

TSecurityDlg& SecurityDlg() {
    // Becomes null if the dialog is destroyed along with its parent, so a later call makes a fresh
    // one.
    static QPointer<TSecurityDlg> dialog;
    if (dialog.isNull()) dialog = new TSecurityDlg(ApplicationMainForm());
    return *dialog;
}

TSecurityDlg::TSecurityDlg(QWidget* parent) : TEntryDialog(parent) {
    setObjectName(QStringLiteral("TSecurityDlg"));
    securityBox_ = new QGroupBox(QStringLiteral(" Security "), this);
    securityBox_->setObjectName(QStringLiteral("SecurityBox"));
    nameEdit_ = new QLineEdit(securityBox_);
    nameEdit_->setObjectName(QStringLiteral("NameEdit"));
    codeEdit_ = new QLineEdit(securityBox_);
    codeEdit_->setObjectName(QStringLiteral("CodeEdit"));
    selectBtn_ = MakeButton(securityBox_, "SelectBtn", QStringLiteral("&Select..."));
    auto* top = new QGridLayout(securityBox_);
    top->addWidget(MakeLabel(securityBox_, "LName", QStringLiteral("&Name"), nameEdit_), 0, 0);
    top->addWidget(nameEdit_, 0, 1, 1, 2);
    top->addWidget(MakeLabel(securityBox_, "LCode", QStringLiteral("&Code"), codeEdit_), 1, 0);
    top->addWidget(codeEdit_, 1, 1);
    top->addWidget(selectBtn_, 1, 2);

    detailsBox_ = new QGroupBox(QStringLiteral(" Details "), this);
    detailsBox_->setObjectName(QStringLiteral("DetailsBox"));
    securityType_ = MakeList(detailsBox_, "SecurityType");
    businessSector_ = MakeList(detailsBox_, "BusinessSector");
    geographicSector_ = MakeList(detailsBox_, "GeographicSector");
    penceOrPounds_ = MakeList(detailsBox_, "PenceOrPounds");
    auto* details = new QGridLayout(detailsBox_);
    // Each caption's underlined letter must differ from the others in the dialog: B is taken by
    // the business sector, so the last row uses the u of "Buy".
    const std::pair<QComboBox*, const char*> rows[] = {{securityType_, "&Type"},
                                                       {businessSector_, "&Business sector"},
                                                       {geographicSector_, "&Geographic sector"},
                                                       {penceOrPounds_, "B&uy / sell in"}};
    int row = 0;
    for (const auto& [list, caption] : rows) {
        details->addWidget(MakeLabel(detailsBox_, "", QString::fromLatin1(caption), list), row, 0);
        details->addWidget(list, row++, 1);
    }

    // Built along with the rest, but FormShow makes it visible only for a deletion.
    warningBox_ = new QGroupBox(QStringLiteral(" WARNING "), this);
    warningBox_->setObjectName(QStringLiteral("WarningBox"));
    auto* warningHead = new QLabel(QStringLiteral("Delete security"), warningBox_);
    warningHead->setObjectName(QStringLiteral("WarningHead"));
    warningHead->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold"));
    auto* warningText = new QLabel(QStringLiteral("If you delete a security you will also delete\n"
                                                  "all its transactions and dividends."),
                                   warningBox_);
    auto* warning = new QVBoxLayout(warningBox_);
    warning->addWidget(warningHead);
    warning->addWidget(warningText);

    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("&OK"));
    okBtn_ = buttons.OK;
    cancelBtn_ = buttons.Cancel;
    QPushButton* helpBtn = buttons.Help;
    StackOverButtons(this, {securityBox_, detailsBox_, warningBox_}, buttons);

    connect(okBtn_, &QPushButton::clicked, this, &TSecurityDlg::OKBtnClick);
    connect(helpBtn, &QPushButton::clicked, this, &TSecurityDlg::HelpBtnClick);
    connect(selectBtn_, &QPushButton::clicked, this, &TSecurityDlg::SelectBtnClick);
    connect(nameEdit_, &QLineEdit::editingFinished, this, &TSecurityDlg::NameEditExit);
    connect(codeEdit_, &QLineEdit::editingFinished, this, &TSecurityDlg::CodeEditExit);
    // A code is typed in capitals.
    connect(codeEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Setting the text sends the cursor to the end, so its place is kept and restored;
        // otherwise a letter typed in the middle would throw the user to the end. textEdited is
        // raised by typing only, so the new text does not call this again.
        const int at = codeEdit_->cursorPosition();
        codeEdit_->setText(text.toUpper());
        codeEdit_->setCursorPosition(at);
    });
    // activated is raised by the user's choice and not by a change from code, so filling the lists
    // in SetupDialog does not write to Security.
    connect(securityType_, &QComboBox::activated, this, &TSecurityDlg::SecurityTypeChange);
    connect(businessSector_, &QComboBox::activated, this, &TSecurityDlg::BusinessSectorExit);
    connect(geographicSector_, &QComboBox::activated, this, &TSecurityDlg::GeographicSectorExit);
    connect(penceOrPounds_, &QComboBox::activated, this, &TSecurityDlg::PenceOrPoundsExit);
    // Enter moves on only if the handler accepted the entry; otherwise the focus stays for another
    // try.
    OnEnter(nameEdit_, [this] {
        NameEditExit();
        if (entryOK_) SetFocusSafe(securityType_);
    });
    OnEnter(codeEdit_, [this] {
        CodeEditExit();
        if (entryOK_) SetFocusSafe(securityType_);
    });
    OnEnter(securityType_, [this] {
        if (securityType_->currentIndex() < 0) return;
        // If the business sector list cannot take the focus, Enter goes straight to the price
        // unit.
        if (!SetFocusSafe(businessSector_)) SetFocusSafe(penceOrPounds_);
    });
    OnEnter(businessSector_, [this] { SetFocusSafe(geographicSector_); });
    OnEnter(geographicSector_, [this] { SetFocusSafe(penceOrPounds_); });
    OnEnter(penceOrPounds_, [this] { SetFocusSafe(okBtn_); });
    HoldsDocumentText(nameEdit_);
    HoldsDocumentText(codeEdit_);
}

int TSecurityDlg::TypeOfItem(int item) {
    const TInstruments& types = *CurrentPortfolio.Instruments;
    // List items count from 0 and Order from 1, so item 0 is Order[1]. No selection (-1) gives
    // type 0, which stands for none.
    return item >= 0 && item < types.Count ? types.Order[static_cast<size_t>(item + 1)] : 0;
}

int TSecurityDlg::ItemOfType(int type) {
    const TInstruments& types = *CurrentPortfolio.Instruments;
    for (int i = 1; i <= types.Count; ++i)
        if (types.Order[static_cast<size_t>(i)] == type) return i - 1;
    // -1 leaves the list without a selection, which OK then refuses.
    return -1;
}

int TSecurityDlg::SectorOfItem(int list, int item) {
    const TSectors& sectors = CurrentPortfolio.SectorList(list);
    // Unlike the types, item 0 here means no sector and gives 0, so item 1 is Order[1] with no
    // shift.
    return item >= 1 && item <= sectors.Count ? sectors.Order[static_cast<size_t>(item)] : 0;
}

int TSecurityDlg::ItemOfSector(int list, int sector) {
    const TSectors& sectors = CurrentPortfolio.SectorList(list);
    for (int i = 1; i <= sectors.Count; ++i)
        if (sectors.Order[static_cast<size_t>(i)] == sector) return i;
    // A sector number not in the list, 0 included, selects the item for no sector.
    return 0;
}

void TSecurityDlg::FillList(QComboBox* list, int kind, int selected) {
    list->clear();
    // Choices is shared by all kinds of list and filled anew here, so its items are copied to the
    // box before the next kind is built.
    CurrentPortfolio.BuildChoiceList(kind);
    for (const std::string& item : CurrentPortfolio.Choices)
        list->addItem(ToQString(item));
    // Set even when it is -1, because a combo box selects its first item by itself when items are
    // added to an empty one.
    list->setCurrentIndex(selected);
}

void TSecurityDlg::SetupDialog() {
    codeEdit_->setText(ToQString(Security.Code.Str()));
    nameEdit_->setText(ToQString(Security.Name.Str()));
    // The handlers overwrite Security while the user types, so the duplicate checks need the
    // values from before the edit kept apart.
    nameBefore_ = Security.Name.Str();
    codeBefore_ = Security.Code.Str();
    typeBefore_ = Security.SecurityType;
    FillList(securityType_, 8, ItemOfType(Security.SecurityType));
    FillList(businessSector_, 9, ItemOfSector(1, Security.BusSector));
    FillList(geographicSector_, 10, ItemOfSector(2, Security.GeoSector));
    // Item 0 stands for a divisor of 1 and item 1 for 100; PenceOrPoundsExit does the reverse.
    FillList(penceOrPounds_, 12, Security.PriceDivisor == 1 ? 0 : 1);
    selectBtn_->setToolTip(QStringLiteral("Select name from current download list"));
}

void TSecurityDlg::hideEvent(QHideEvent* event) {
    // Emptying the lists does not raise activated, so Security keeps the choices for the caller to
    // read after the dialog has closed.
    FormHide();
    QDialog::hideEvent(event);
}

void TSecurityDlg::FormShow() {
    securityBox_->setEnabled(Mode != 2);
    detailsBox_->setEnabled(Mode != 2);
    warningBox_->setVisible(Mode == 2);
    okBtn_->setText(Mode == 2 ? QStringLiteral("Delete") : QStringLiteral("&OK"));
    const int mode = ShowModeTitle(QStringLiteral(" security"));
    // Adding gives 3141, editing 3142 and deleting 3143.
    helpContext_ = 3141 + mode;
    // Indexed by the mode, which must be 0 to 2: a new security starts at its name, an edit on OK
    // and a deletion on Cancel, away from the button that deletes.
    QWidget* focus[] = {nameEdit_, okBtn_, cancelBtn_};
    focus[mode]->setFocus();
    // Centred once the delete warning is shown or hidden: it changes the dialog's height.
    CentreDialog(*this);
}

void TSecurityDlg::FormHide() {
    for (QComboBox* list : {securityType_, businessSector_, geographicSector_, penceOrPounds_})
        list->clear();
}

void TSecurityDlg::NameEditExit() {
    // Left as typed, for OK to refuse.
    if (!DocumentHolds(nameEdit_->text())) return;
    // Cut to 24, the width of the name column in the securities window.
    const std::string name = FromQString(nameEdit_->text()).substr(0, 24);
    Security.Name = name;
    entryOK_ = !name.empty();
    // A code already present is never replaced by a name lookup; only an empty one goes on to the
    // download list.
    if (!entryOK_ || !Security.Code.empty()) return;
    // A name of the download list brings its code, and the list's spelling of the name.
    const std::string code = DownloadList.CodeOfName(name);
    codeEdit_->setText(ToQString(code));
    Security.Code = code;
    // Without a code the name stays as typed and the code empty, which OK allows.
    if (code.empty()) return;
    const std::string listed = DownloadList.NameOfCode(code);
    if (listed.empty()) return;
    Security.Name = listed;
    nameEdit_->setText(ToQString(Security.Name.Str()));
}

void TSecurityDlg::CodeEditExit() {
    if (!DocumentHolds(codeEdit_->text())) return;
    std::string code = FromQString(codeEdit_->text()).substr(0, 16);
    if (!code.empty()) {
        const TSecurities& s = *CurrentPortfolio.Securities;
        const int other = s.IndexOfCode(code, codeBefore_);
        const int type = TypeOfItem(securityType_->currentIndex());
        // Two securities may share a code if their types differ. The type is read from the list on
        // screen, so the result depends on what is selected at this moment.
        if (other > 0 && s.Records[static_cast<size_t>(other)].SecurityType == type) {
            ShowStandardMessage(0);
            // Emptying the code also makes entryOK_ false below, so Enter does not leave the field
            // after a clash.
            code.clear();
            codeEdit_->clear();
        }
    }
    Security.Code = code;
    entryOK_ = !code.empty();
    // The list fills in a name only where there is none; a typed name is not overwritten by a
    // code.
    if (code.empty() || !Security.Name.empty()) return;
    Security.Name = DownloadList.NameOfCode(code);
    nameEdit_->setText(ToQString(Security.Name.Str()));
}

void TSecurityDlg::SelectBtnClick() {
    std::string name = FromQString(nameEdit_->text());
    std::string code = FromQString(codeEdit_->text());
    // If nothing is picked, the fields and Security stay as they were.
    if (!PickSecurityName(name, code)) return;
    // A code without a name is dropped, so the two are taken over together or not at all.
    if (name.empty()) code.clear();
    nameEdit_->setText(ToQString(name));
    codeEdit_->setText(ToQString(code));
    // Setting the boxes from code does not raise editingFinished, so Security has to be filled
    // here directly.
    Security.Name = name;
    Security.Code = code;
    SetFocusSafe(securityType_);
}

void TSecurityDlg::SecurityTypeChange() {
    const int type = TypeOfItem(securityType_->currentIndex());
    // With nothing selected the type and price unit keep their values.
    if (type == 0) return;
    Security.SecurityType = type;
    const int divisor =
        CurrentPortfolio.Instruments->Records[static_cast<size_t>(type)].PriceDivisor;
    // Choosing a type also sets its usual price unit: 100 stays 100, and any other value counts as
    // 1. The user can still change it afterwards, but choosing a type again resets it.
    Security.PriceDivisor = divisor == 100 ? 100 : 1;
    penceOrPounds_->setCurrentIndex(Security.PriceDivisor == 1 ? 0 : 1);
}

void TSecurityDlg::BusinessSectorExit() {
    Security.BusSector = SectorOfItem(1, businessSector_->currentIndex());
    // Item 0, no sector, is a valid choice; only a list without a selection fails.
    entryOK_ = businessSector_->currentIndex() >= 0;
}

void TSecurityDlg::GeographicSectorExit() {
    Security.GeoSector = SectorOfItem(2, geographicSector_->currentIndex());
    entryOK_ = geographicSector_->currentIndex() >= 0;
}

void TSecurityDlg::PenceOrPoundsExit() {
    Security.PriceDivisor = penceOrPounds_->currentIndex() == 0 ? 1 : 100;
}

void TSecurityDlg::OKBtnClick() {
    if (Mode != 2) {
        // Brings the text in the box into Security once more, and with it a code from the list, so
        // that the checks below do not work on an older name.
        NameEditExit();
        // The code is not among the required fields. A sector must be selected, but the item for
        // none will do.
        if (RefuseIncomplete({{nameEdit_, Security.Name.empty()},
                              {securityType_, securityType_->currentIndex() < 0},
                              {businessSector_, businessSector_->currentIndex() < 0},
                              {geographicSector_, geographicSector_->currentIndex() < 0}}))
            return;
        // The same name is allowed under another type of security.
        if (CurrentPortfolio.Securities->NameAndTypeInUse(Security.Name.View(), nameBefore_,
                                                          Security.SecurityType, typeBefore_)) {
            // Returning without accept() keeps the dialog open with everything typed still in
            // place, ready for another name or type.
            ShowStandardMessage(0);
            nameEdit_->setFocus();
            return;
        }
    }
    // A deletion comes straight here, as its fields are disabled and need no checks.
    accept();
}

void TSecurityDlg::HelpBtnClick() {
    ShowHelpTopic(helpContext_);
}
