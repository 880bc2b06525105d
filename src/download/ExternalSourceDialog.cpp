/*
 * Edits one data source over five tabs, for adding, changing or deleting it. The record is Source:
 * LoadRecord copies it into the fields, the fields' handlers write back into it as editing
 * finishes, and OKBtnClick forces the remaining handlers to run before it checks the result. Mode
 * and Source must be set before the dialog is shown, since both decide which pages can be used.
 * The loading_ flag marks values set by the program, so that the number boxes do not store them as
 * entries.
 */
#include "ExternalSourceDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "BrowseFolder.h"
#include "Dates.h"
#include "DialogFields.h"
#include "DocumentTextFields.h"
#include "EntryFields.h"
#include "Folders.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "PageEntries.h"
#include "PresentationSettings.h"
#include "QtText.h"

namespace {

constexpr const char* InternetText = "Internet";

// A text field that keeps the record's value when emptied, and lower-cases keys when asked.
QLineEdit* Field(QWidget* parent, const char* name, int maxLength, bool lower) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    // textEdited comes from the user's typing and not from setText, so the call inside does not
    // start the handler again, and text loaded from a record keeps its case.
    if (lower)
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            // setText moves the cursor to the end; without putting it back, a letter typed in the
            // middle of a name would send the next one to the end.
            const int pos = edit->cursorPosition();
            edit->setText(text.toLower());
            edit->setCursorPosition(pos);
        });
    return edit;
}

QComboBox* List(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
    QComboBox* box = MakeList(parent, name);
    for (const char* item : items)
        box->addItem(QString::fromLatin1(item));
    return box;
}

// The text of an emptied field goes back to the record's value; the text otherwise.
// A text with a character the sources file cannot hold stays as typed, for OK to refuse.
void TakeText(QLineEdit* edit, std::string& field, bool keepWhenEmpty = true) {
    if (!DocumentHolds(edit->text())) return;
    std::string text = FromQString(edit->text());
    // With keepWhenEmpty false an empty text is stored, which lets the names and extensions of the
    // data files be blank.
    if (text.empty() && keepWhenEmpty)
        edit->setText(ToQString(field));
    else
        field = text;
}

// A folder or file name is the file system's bytes; an emptied field goes back to the record's.
void TakePath(QLineEdit* edit, std::string& field) {
    const std::string path = PathFromQString(edit->text());
    if (path.empty())
        edit->setText(PathToQString(field));
    else
        field = path;
}

// Seven days select the second entry, Week, and any other number Day, so an interval of 3 days
// would show as Day. FreqDays turns the choice back into 7 or 1.
int FreqIndex(int days) {
    return days == 7 ? 1 : 0;
}
int FreqDays(int index) {
    return index == 1 ? 7 : 1;
}

struct TPosFields {
    int TMasterDetails::*From;
    int TMasterDetails::*To;
};
// The order is that of the rows in dPos_, and other code picks entries by number: 0 is the code
// and 2 the price, which a name file uses for the long name.
constexpr std::array<TPosFields, 6> PriceFields{{
    {&TMasterDetails::NameFrom, &TMasterDetails::NameTo},
    {&TMasterDetails::OpenFrom, &TMasterDetails::OpenTo},
    {&TMasterDetails::PriceFrom, &TMasterDetails::PriceTo},
    {&TMasterDetails::HighFrom, &TMasterDetails::HighTo},
    {&TMasterDetails::LowFrom, &TMasterDetails::LowTo},
    {&TMasterDetails::VolumeFrom, &TMasterDetails::VolumeTo},
}};

} // namespace

// Gives the items of a feed consecutive places, leaving those that have a position. A delimited
// close and volume file gets 1, 2 and 3 for code, price and volume; in fixed columns they get 1 to
// 10, 11 to 20 and 21 to 30.
void TExternalSourceDlg::DefaultPricePositions(TMasterDetails& details, int dataFeed) {
    const bool fixed = details.Layout == LayoutFixed;
    // The fields a feed has, in the order they stand on a line.
    std::vector<int> fields{0};
    if (dataFeed == FeedOCHLV)
        fields = {0, 1, 2, 3, 4, 5};
    else
        fields.push_back(2);
    if (dataFeed == FeedCloseVolume) fields.push_back(5);
    for (size_t n = 0; n < fields.size(); ++n) {
        const TPosFields& f = PriceFields[static_cast<size_t>(fields[n])];
        // One number other than 0 counts as a position already entered. The place still counts on
        // past such an item, so with the code at 4 the price is given 2.
        if (details.*f.From != 0 || details.*f.To != 0) continue;
        const int place = static_cast<int>(n);
        details.*f.From = fixed ? place * 10 + 1 : place + 1;
        details.*f.To = fixed ? place * 10 + 10 : place + 1;
    }
}

// In a name file the price pair holds the position of the long name. Untouched pairs become 1 and
// 2 on a delimited line, or columns 1 to 10 and 11 to 20.
void TExternalSourceDlg::DefaultNamePositions(TMasterDetails& details) {
    const bool fixed = details.Layout == LayoutFixed;
    if (details.NameFrom == 0 && details.NameTo == 0) {
        details.NameFrom = 1;
        details.NameTo = fixed ? 10 : 1;
    }
    if (details.PriceFrom == 0 && details.PriceTo == 0) {
        details.PriceFrom = fixed ? 11 : 2;
        details.PriceTo = fixed ? 20 : 2;
    }
}

TExternalSourceDlg::TExternalSourceDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TExternalSourceDlg"));
    setWindowTitle(QStringLiteral("External Data Sources"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("Pages"));
    // The order of the tabs matters: SetPageStates reaches Download as 3 and Website as 4, and
    // OKBtnClick turns to General as 0 and Price file as 1.
    pages_->addTab(MakeGeneralPage(), QStringLiteral("General"));
    pages_->addTab(MakeFilePage(true), QStringLiteral("Price file"));
    pages_->addTab(MakeFilePage(false), QStringLiteral("Name file"));
    pages_->addTab(MakeDownloadPage(), QStringLiteral("Download"));
    pages_->addTab(MakeWebsitePage(), QStringLiteral("Website"));
    TabsLeaveEntryPages(pages_);
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("&OK"));
    okBtn_ = buttons.OK;
    connect(okBtn_, &QPushButton::clicked, this, &TExternalSourceDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(property("helpContext").toInt()); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons.Layout);
    // Every tab's caption shows.
    pages_->setMinimumWidth(pages_->tabBar()->sizeHint().width() + 8);
    WireEnterKeys();
    for (QLineEdit* edit : {refNameEdit_, filePrefixEdit_, dFileNameEdit_, dFileExtEdit_,
                            nFileNameEdit_, nFileExtEdit_, siteNameEdit_, loginAtEdit_,
                            userNameEdit_, downPricesAtEdit_, downNamesAtEdit_, downHistsAtEdit_})
        HoldsDocumentText(edit);
}

QWidget* TExternalSourceDlg::MakeGeneralPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("GeneralPage"));
    auto* form = new QFormLayout;
    refNameEdit_ = Field(page, "RefNameEdit", 16, false);
    // The settings file keeps the list's name in 16 characters: the whole of such a name is
    // taken, and the field says so rather than cut a longer one short unseen.
    masterNameEdit_ = Field(page, "MasterNameEdit", ListFileNameLength, true);
    masterNameEdit_->setToolTip(
        QStringLiteral("Name of the download list file, without extension [up to %1 characters]")
            .arg(ListFileNameLength));
    downMethodBox_ = List(page, "DownMethodBox", {"Independent", InternetText});
    // FeedCloseVolume has no entry of its own: LoadRecord shows it as Closing prices, and the
    // record keeps it until the user picks from the list.
    dataFeedTypeBox_ = List(page, "DataFeedTypeBox", {"Closing prices", "OCHLV"});
    dataFeedTypeBox_->setToolTip(
        QStringLiteral("Select format: Closing prices or OCHLV (Open, Close, High, Low, Volume)"));
    filePrefixEdit_ = Field(page, "FilePrefixEdit", 4, true);
    filePrefixEdit_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[a-zA-Z]*")), filePrefixEdit_));
    form->addRow(QStringLiteral("&Reference name"), refNameEdit_);
    form->addRow(QStringLiteral("Download &file name"), masterNameEdit_);
    form->addRow(QStringLiteral("&Download method"), downMethodBox_);
    form->addRow(QStringLiteral("T&ype of data source"), dataFeedTypeBox_);
    form->addRow(QStringLiteral("Prefi&x for each file name"), filePrefixEdit_);

    auto* pathGroup = new QGroupBox(QStringLiteral(" Folder for downloaded files "), page);
    auto* pathRow = new QHBoxLayout(pathGroup);
    sourcePathEdit_ = Field(pathGroup, "SourcePathEdit", 0, false);
    QPushButton* browse = MakeButton(pathGroup, "SelectPathBtn", QStringLiteral("&Browse..."));
    pathRow->addWidget(sourcePathEdit_, 1);
    pathRow->addWidget(browse);

    dummyGroup_ = new QGroupBox(QStringLiteral("Button"), page);
    dummyGroup_->setObjectName(QStringLiteral("DummyGroup"));
    auto* dummyRow = new QHBoxLayout(dummyGroup_);
    dummyItem_ = MakeButton(dummyGroup_, "DummyItem", QStringLiteral(" "));
    dummyRow->addStretch();
    dummyRow->addWidget(dummyItem_);
    dummyRow->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(pathGroup);
    layout->addWidget(dummyGroup_);
    layout->addStretch();

    connect(refNameEdit_, &QLineEdit::editingFinished, this, &TExternalSourceDlg::RefNameDone);
    // RefNameDone runs first so that Source.Name is up to date. The prefix is proposed from the
    // start of the name while there is none, so one already entered stays.
    OnEnter(refNameEdit_, [this] {
        RefNameDone();
        if (Source.Prefix.empty() && !Source.Name.empty()) {
            Source.Prefix = Source.Name.substr(0, 4);
            filePrefixEdit_->setText(ToQString(Source.Prefix));
        }
        masterNameEdit_->setFocus();
    });
    connect(masterNameEdit_, &QLineEdit::editingFinished, this,
            [this] { TakePath(masterNameEdit_, Source.ListFile); });
    connect(filePrefixEdit_, &QLineEdit::editingFinished, this,
            [this] { TakeText(filePrefixEdit_, Source.Prefix); });
    connect(sourcePathEdit_, &QLineEdit::editingFinished, this, &TExternalSourceDlg::PathDone);
    connect(browse, &QPushButton::clicked, this, &TExternalSourceDlg::SelectPathBtnClick);
    // activated comes from a choice by the user and not from setCurrentIndex, so filling the lists
    // in LoadRecord does not write to the record.
    connect(downMethodBox_, &QComboBox::activated, this, [this](int index) {
        Source.Method = index;
        SetPageStates();
    });
    // Picking the shown entry again also counts as a choice, so Closing prices then turns
    // FeedCloseVolume into FeedClose. The price rows are loaded again because the feed decides
    // which of them show.
    connect(dataFeedTypeBox_, &QComboBox::activated, this, [this](int index) {
        Source.DataFeed = index == 1 ? FeedOCHLV : FeedClose;
        LoadPositions(true);
    });
    connect(dummyItem_, &QPushButton::clicked, this, [] {
        ShowTaskMessage("Dummy Button",
                        "This is just a dummy Download button to show how it will look.\r\r"
                        "The caption is the Reference name.\r\r"
                        "Once this Data Source is set up, click the Download tab on the tool "
                        "bar to see and use the real button.",
                        true, mbOK, mtInformation);
    });
    return page;
}

// Both handlers keep a reference to pos, so it must live as long as the dialog, as the elements of
// dPos_ and nPos_ do.
void TExternalSourceDlg::MakePosRow(QWidget* page, int row, const char* name, const char* caption,
                                    TPosRow& pos, bool prices) {
    // The cast is unchecked: page must already have a QGridLayout, which MakeFilePage gives the
    // group before its first call.
    auto* grid = static_cast<QGridLayout*>(page->layout());
    const QString base = QString::fromLatin1(name);
    pos.From = new QSpinBox(page);
    pos.From->setObjectName(base + QStringLiteral("Edit"));
    pos.To = new QSpinBox(page);
    pos.To->setObjectName(base + QStringLiteral("ZEdit"));
    for (QSpinBox* box : {pos.From, pos.To}) {
        box->setRange(0, 999);
        ReadsSpinEntry(box);
    }
    pos.Label = new QLabel(QString::fromLatin1(caption), page);
    pos.Label->setBuddy(pos.From);
    // Row 0 holds the "From" and "To" headings of fixed columns.
    grid->addWidget(pos.Label, row + 1, 0);
    grid->addWidget(pos.From, row + 1, 1);
    grid->addWidget(pos.To, row + 1, 2);
    // A first position past the last pulls the last up to it, and the other way round.
    connect(pos.From, &QSpinBox::valueChanged, this, [this, &pos, prices](int value) {
        if (loading_) return;
        // With a delimited layout the last position is hidden and simply follows the first. In
        // fixed columns it moves when overtaken: with 11 to 20, a first column of 25 gives 25 to
        // 25, while 15 gives 15 to 20.
        if (!pos.To->isVisible() || pos.To->value() < value) pos.To->setValue(value);
        StorePositions(prices);
    });
    connect(pos.To, &QSpinBox::valueChanged, this, [this, &pos, prices](int value) {
        if (loading_) return;
        // With 11 to 20, a last column of 5 gives 5 to 5. Setting From runs its own handler, which
        // finds the two equal and moves neither box again.
        if (pos.From->value() > value) pos.From->setValue(value);
        StorePositions(prices);
    });
}

// Builds the price or the name page from the same parts. The object names differ by their first
// letter, DFileNameEdit and NFileNameEdit for example, and the widgets are put into the d or n
// members that the rest of the class uses.
QWidget* TExternalSourceDlg::MakeFilePage(bool prices) {
    auto* page = new QWidget;
    page->setObjectName(prices ? QStringLiteral("PricePage") : QStringLiteral("NamePage"));
    const char* p = prices ? "D" : "N";
    auto named = [p](const char* rest) { return std::string(p) + rest; };
    QLineEdit* fileName = Field(page, named("FileNameEdit").c_str(), 16, true);
    QLineEdit* fileExt = Field(page, named("FileExtEdit").c_str(), 3, true);
    QComboBox* layoutBox = MakeList(page, named("DataLayoutBox").c_str());
    auto* form = new QFormLayout;
    form->addRow(prices ? QStringLiteral("Price file &name") : QStringLiteral("Name file &name"),
                 fileName);
    form->addRow(prices ? QStringLiteral("Price file &extension")
                        : QStringLiteral("Name file &extension"),
                 fileExt);
    form->addRow(QStringLiteral("Data &layout"), layoutBox);
    auto* group = new QGroupBox(page);
    group->setObjectName(ToQString(named("PosGroup")));
    auto* positions = new QGridLayout(group);
    std::array<QLabel*, 2>& headings = prices ? dHeadings_ : nHeadings_;
    headings = {new QLabel(QStringLiteral("From"), group), new QLabel(QStringLiteral("To"), group)};
    positions->addWidget(headings[0], 0, 1);
    positions->addWidget(headings[1], 0, 2);
    if (prices) {
        dFileNameEdit_ = fileName;
        dFileExtEdit_ = fileExt;
        dDataLayoutBox_ = layoutBox;
        dPosGroup_ = group;
        // The index is stored as DateStyle, so the entries must keep their order; 0 means that the
        // file name has no date.
        dFileDateStyleBox_ =
            List(page, "DFileDateStyleBox",
                 {"-", "DDMMYY", "DDMMYYY", "DDMMYYYY", "YYMMDD", "YYYMMDD", "YYYYMMDD"});
        form->addRow(QStringLiteral("File name contains &date as"), dFileDateStyleBox_);
        const char* names[] = {"DPosCode", "DPosOpen", "DPosClose",
                               "DPosHigh", "DPosLow",  "DPosVol"};
        const char* captions[] = {"C&ode", "O&pen", "&Close", "&High", "Lo&w", "&Volume"};
        for (int n = 0; n < 6; ++n)
            MakePosRow(group, n, names[n], captions[n], dPos_[static_cast<size_t>(n)], true);
        connect(dFileDateStyleBox_, &QComboBox::activated, this, [this](int index) {
            Source.DateStyle = index;
            // Without a date in its name the file of one day cannot be told from that of another,
            // so one day is all that can be fetched.
            if (index == 0) Source.DaysAvailable = 1;
            SetPageStates();
        });
    } else {
        nFileNameEdit_ = fileName;
        nFileExtEdit_ = fileExt;
        nDataLayoutBox_ = layoutBox;
        nPosGroup_ = group;
        MakePosRow(group, 0, "NPosCode", "C&ode", nPos_[0], false);
        MakePosRow(group, 1, "NPosName", "&Name", nPos_[1], false);
    }
    // The handlers keep this reference into Source, so a new record has to be assigned to Source,
    // whose address stays the same.
    TMasterDetails& details = prices ? Source.PriceFile : Source.NameFile;
    connect(fileName, &QLineEdit::editingFinished, this,
            [fileName, &details] { TakeText(fileName, details.FileName, false); });
    connect(fileExt, &QLineEdit::editingFinished, this,
            [fileExt, &details] { TakeText(fileExt, details.Extension, false); });
    connect(layoutBox, &QComboBox::activated, this, [this, prices, &details](int index) {
        // Layouts count from 1 and list entries from 0: Fixed columns is entry 2 and layout 3.
        // LoadRecord subtracts the 1 again.
        details.Layout = index + 1;
        LoadPositions(prices);
    });
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* TExternalSourceDlg::MakeDownloadPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("DownloadPage"));
    sameDayBox_ = List(page, "SameDayBox", {"Same day", "Next day"});
    // Seven characters hold the two leading blanks and a time such as 18:30.
    timeEdit_ = Field(page, "TimeEdit", 7, false);
    daysAvailEdit_ = new QSpinBox(page);
    daysAvailEdit_->setObjectName(QStringLiteral("DaysAvailEdit"));
    daysAvailEdit_->setRange(1, 999);
    daysAvailEdit_->setSuffix(QStringLiteral(" day(s)"));
    ReadsSpinEntry(daysAvailEdit_);
    auto* relevance = new QLabel(QStringLiteral("This is only relevant if the Download method "
                                                "(see General) is set to ") +
                                     QString::fromLatin1(InternetText) +
                                     QStringLiteral(" and the program downloads the data file "
                                                    "itself."),
                                 page);
    relevance->setObjectName(QStringLiteral("DownInfoLabel"));
    relevance->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Data &file is available"), sameDayBox_);
    form->addRow(QStringLiteral("a&t"), timeEdit_);
    form->addRow(QStringLiteral("Data &available to download"), daysAvailEdit_);

    freqGroup_ = new QGroupBox(page);
    freqGroup_->setObjectName(QStringLiteral("FreqGroup"));
    auto* freqForm = new QFormLayout(freqGroup_);
    saveFreqBox_ = List(freqGroup_, "SaveFreqBox", {"Day", "Week"});
    downFreqBox_ = List(freqGroup_, "DownFreqBox", {"Day", "Week"});
    freqForm->addRow(QStringLiteral("&Save prices for every"), saveFreqBox_);
    freqForm->addRow(QStringLiteral("Automatic &download every"), downFreqBox_);
    infoGroup_ = new QGroupBox(QStringLiteral(" Download information "), page);
    infoGroup_->setObjectName(QStringLiteral("InfoGroup"));
    auto* infoText = new QLabel(QStringLiteral("If the method of downloading is Independent that "
                                               "means that the data file is downloaded "
                                               "separately before running this program."),
                                infoGroup_);
    infoText->setWordWrap(true);
    (new QVBoxLayout(infoGroup_))->addWidget(infoText);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(relevance);
    layout->addLayout(form);
    layout->addWidget(freqGroup_);
    layout->addWidget(infoGroup_);
    layout->addStretch();

    connect(sameDayBox_, &QComboBox::activated, this,
            [this](int index) { Source.DayReady = index; });
    ReadsEntry(timeEdit_, "Invalid Time", [this](const std::string& typed) {
        const std::string text = TrimBlanks(typed);
        // An empty answer accepts the entry. The stored time passes as it stands, so a field
        // nobody has changed is not refused for the way it is written.
        if (text == TimeToText(Source.TimeReady) || !TidyTimeText(text).empty())
            return std::string();
        return (text.empty() ? std::string("The time cannot be left empty.")
                             : text + " is not a time of day.") +
               "\r\rType hours and minutes, such as 18:30.";
    });
    connect(timeEdit_, &QLineEdit::editingFinished, this, [this] {
        const std::string tidy = TidyTimeText(FromQString(timeEdit_->text()).c_str());
        // Left for OK with what is not a time: OK says so.
        if (tidy.empty() && LeavingForAct(timeEdit_)) return;
        // What is not a time leaves the record alone, and the line below then shows the last valid
        // time again; a good entry comes back in the standard form.
        if (!tidy.empty()) Source.TimeReady = TextToTime(tidy);
        timeEdit_->setText(ToQString("  " + TimeToText(Source.TimeReady)));
    });
    connect(daysAvailEdit_, &QSpinBox::valueChanged, this, [this](int days) {
        if (!loading_) Source.DaysAvailable = days;
    });
    connect(saveFreqBox_, &QComboBox::activated, this, &TExternalSourceDlg::SaveFreqChanged);
    connect(downFreqBox_, &QComboBox::activated, this, &TExternalSourceDlg::DownFreqChanged);
    return page;
}

QWidget* TExternalSourceDlg::MakeWebsitePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("WebsitePage"));
    websiteNote_ = new QLabel(QStringLiteral("This is only relevant if the Download method (see "
                                             "General) is set to Internet. "),
                              page);
    websiteNote_->setObjectName(QStringLiteral("WebsiteNote"));
    websiteNote_->setWordWrap(true);
    locations_ = new QWidget(page);
    auto* form = new QFormLayout(locations_);
    siteNameEdit_ = Field(locations_, "SiteNameEdit", 0, false);
    loginAtEdit_ = Field(locations_, "LoginAtEdit", 0, false);
    userNameEdit_ = Field(locations_, "UserNameEdit", 0, false);
    passwordEdit_ = Field(locations_, "PasswordEdit", 0, false);
    passwordEdit_->setEchoMode(QLineEdit::Password);
    downPricesAtEdit_ = Field(locations_, "DownPricesAtEdit", 0, false);
    downNamesAtEdit_ = Field(locations_, "DownNamesAtEdit", 0, false);
    downHistsAtEdit_ = Field(locations_, "DownHistsAtEdit", 0, false);
    form->addRow(QStringLiteral("Site name (URL) &Location:"), siteNameEdit_);
    form->addRow(QStringLiteral("Log in L&ocation:"), loginAtEdit_);
    form->addRow(QStringLiteral("&User name"), userNameEdit_);
    form->addRow(QStringLiteral("&Password"), passwordEdit_);
    form->addRow(QStringLiteral("P&rices:"), downPricesAtEdit_);
    form->addRow(QStringLiteral("&Names:"), downNamesAtEdit_);
    // The field is hidden but still takes part: its value is loaded, and OK stores it back, so the
    // record keeps it.
    downHistsAtEdit_->hide();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(websiteNote_);
    layout->addWidget(locations_);
    layout->addStretch();

    const std::pair<QLineEdit*, std::string TMasterFile::*> texts[] = {
        {siteNameEdit_, &TMasterFile::WebSite},
        {loginAtEdit_, &TMasterFile::LoginLocation},
        {userNameEdit_, &TMasterFile::User},
        {downPricesAtEdit_, &TMasterFile::PricesLocation},
        {downNamesAtEdit_, &TMasterFile::NamesLocation},
        {downHistsAtEdit_, &TMasterFile::HistsLocation}};
    // The pointers are copied into each handler, since the table itself ends with this function.
    // An emptied field is stored empty here, unlike the fields read through TakeText with its
    // default.
    for (const auto& [edit, field] : texts)
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
            if (DocumentHolds(edit->text())) Source.*field = FromQString(edit->text());
        });
    connect(passwordEdit_, &QLineEdit::editingFinished, this, [this] {
        // OKBtnClick emits editingFinished for untouched fields as well, and setText clears the
        // modified mark. Without this test a password marked as missing would count as present
        // although nobody had typed it.
        if (!passwordEdit_->isModified()) return;
        Source.Password.Text = FromQString(passwordEdit_->text());
        Source.Password.Missing = false;
    });
    return page;
}

void TExternalSourceDlg::RefNameDone() {
    TakeText(refNameEdit_, Source.Name);
    dummyItem_->setText(Source.Name.empty() ? QStringLiteral(" ") : ToQString(Source.Name));
}

void TExternalSourceDlg::PathDone() {
    std::string path = PathFromQString(sourcePathEdit_->text());
    // A relative folder lies in the program's folder.
    if (!path.empty() && path.front() != '/') {
        path = AddBackslash(ProgPath()) + path;
        sourcePathEdit_->setText(PathToQString(path));
    }
    TakePath(sourcePathEdit_, Source.Folder);
}

void TExternalSourceDlg::SelectPathBtnClick() {
    std::string folder = Source.Folder;
    if (!BrowseForFolder(folder, "Select the folder for data download files", 0, this)) return;
    Source.Folder = folder;
    sourcePathEdit_->setText(PathToQString(folder));
}

void TExternalSourceDlg::SaveFreqChanged() {
    Source.SaveInterval = FreqDays(saveFreqBox_->currentIndex());
    // Weekly saving with daily downloading is not allowed, so choosing Week here moves downloading
    // to Week as well. Saving daily and downloading weekly may stand together. setCurrentIndex
    // does not emit activated, so DownFreqChanged is not called in turn.
    if (Source.SaveInterval == 7 && Source.DownloadInterval != 7) {
        Source.DownloadInterval = 7;
        downFreqBox_->setCurrentIndex(1);
    }
}

void TExternalSourceDlg::DownFreqChanged() {
    Source.DownloadInterval = FreqDays(downFreqBox_->currentIndex());
    if (Source.DownloadInterval == 1 && Source.SaveInterval != 1) {
        Source.SaveInterval = 1;
        saveFreqBox_->setCurrentIndex(0);
    }
}

// Fills the dialog from Source, which the caller has set. It also tidies the record on the way, so
// Source may differ from the caller's copy even when the user edits nothing.
void TExternalSourceDlg::LoadRecord() {
    loading_ = true;
    pages_->setCurrentIndex(0);
    // The intervals are hidden for an independent source, so they are put to daily rather than
    // keep values nobody can see.
    if (Source.Method == MethodIndependent) Source.SaveInterval = Source.DownloadInterval = 1;
    Source.DaysAvailable = std::max(1, Source.DaysAvailable);
    refNameEdit_->setText(ToQString(Source.Name));
    dummyItem_->setText(Source.Name.empty() ? QStringLiteral(" ") : ToQString(Source.Name));
    masterNameEdit_->setText(PathToQString(Source.ListFile));
    downMethodBox_->setCurrentIndex(Source.Method == MethodInternet ? 1 : 0);
    dataFeedTypeBox_->setCurrentIndex(Source.DataFeed == FeedOCHLV ? 1 : 0);
    filePrefixEdit_->setText(ToQString(Source.Prefix));
    sourcePathEdit_->setText(PathToQString(Source.Folder));
    // Cleared first because the dialog may be loaded again for another source, and the entries
    // would otherwise appear twice.
    for (QComboBox* box : {dDataLayoutBox_, nDataLayoutBox_}) {
        box->clear();
        box->addItems({QStringLiteral("Comma delimited"), QStringLiteral("Tab delimited"),
                       QStringLiteral("Fixed columns")});
    }
    dFileNameEdit_->setText(ToQString(Source.PriceFile.FileName));
    dFileExtEdit_->setText(ToQString(Source.PriceFile.Extension));
    // A layout of 0 gives index -1, which leaves the list without a choice until the user makes
    // one.
    dDataLayoutBox_->setCurrentIndex(Source.PriceFile.Layout - 1);
    dFileDateStyleBox_->setCurrentIndex(std::clamp(Source.DateStyle, 0, 6));
    nFileNameEdit_->setText(ToQString(Source.NameFile.FileName));
    nFileExtEdit_->setText(ToQString(Source.NameFile.Extension));
    nDataLayoutBox_->setCurrentIndex(Source.NameFile.Layout - 1);
    sameDayBox_->setCurrentIndex(Source.DayReady == 0 ? 0 : 1);
    timeEdit_->setText(ToQString("  " + TimeToText(Source.TimeReady)));
    daysAvailEdit_->setValue(Source.DaysAvailable);
    saveFreqBox_->setCurrentIndex(FreqIndex(Source.SaveInterval));
    downFreqBox_->setCurrentIndex(FreqIndex(Source.DownloadInterval));
    siteNameEdit_->setText(ToQString(Source.WebSite));
    loginAtEdit_->setText(ToQString(Source.LoginLocation));
    userNameEdit_->setText(ToQString(Source.User));
    passwordEdit_->setText(ToQString(Source.Password.Text));
    downPricesAtEdit_->setText(ToQString(Source.PricesLocation));
    downNamesAtEdit_->setText(ToQString(Source.NamesLocation));
    downHistsAtEdit_->setText(ToQString(Source.HistsLocation));
    // Lowered before the calls below, which raise and lower the flag themselves. It is a plain
    // bool and not a count, so calling them inside a loading section would end that section early.
    loading_ = false;
    SetPageStates();
    LoadPositions(true);
    LoadPositions(false);
}

// Matches enabled and visible parts to Mode, the method and the date style. The general rule for
// the pages comes first, and the lines for pages 3 and 4 then narrow it, so the order must stay.
void TExternalSourceDlg::SetPageStates() {
    const bool independent = Source.Method == MethodIndependent;
    const bool internet = Source.Method == MethodInternet;
    const bool deleting = Mode == SourceModeDelete;
    for (int n = 0; n < pages_->count(); ++n)
        pages_->widget(n)->setEnabled(!deleting);
    // The whole page, labels and all, greys for a source downloaded separately.
    pages_->widget(3)->setEnabled(!independent && !deleting);
    freqGroup_->setVisible(!independent);
    infoGroup_->setVisible(independent);
    if (Source.DateStyle == 0) Source.DaysAvailable = 1;
    loading_ = true;
    daysAvailEdit_->setValue(Source.DaysAvailable);
    loading_ = false;
    // Several days can be asked for when the program fetches the files itself and their names
    // carry the date; otherwise the box shows its number greyed.
    daysAvailEdit_->setEnabled(internet && Source.DateStyle != 0 && !deleting);
    locations_->setVisible(internet);
    websiteNote_->setVisible(!internet);
    pages_->widget(4)->setEnabled(internet && !deleting);
}

void TExternalSourceDlg::LoadPositions(bool prices) {
    TMasterDetails& details = prices ? Source.PriceFile : Source.NameFile;
    QGroupBox* group = prices ? dPosGroup_ : nPosGroup_;
    const bool chosen = details.Layout >= LayoutComma && details.Layout <= LayoutFixed;
    const bool fixed = details.Layout == LayoutFixed;
    // Defaults wait for a layout, since fixed columns and places on a delimited line are counted
    // differently. Positions that are already filled stay as they are when the layout changes.
    if (chosen) {
        if (prices)
            DefaultPricePositions(details, Source.DataFeed);
        else
            DefaultNamePositions(details);
    }
    group->setTitle(fixed ? QStringLiteral("Column positions")
                          : QStringLiteral("Position on line"));
    group->setEnabled(chosen && Mode != SourceModeDelete);
    for (QLabel* heading : prices ? dHeadings_ : nHeadings_)
        heading->setVisible(fixed);
    const bool ochlv = Source.DataFeed == FeedOCHLV;
    const char* what[] = {"code name", "open", ochlv ? "close" : "price", "high", "low", "volume"};
    // From is set before To in each row, and without the flag its handler would store rows that
    // still hold the previous values.
    loading_ = true;
    const size_t count = prices ? 6 : 2;
    for (size_t n = 0; n < count; ++n) {
        TPosRow& row = prices ? dPos_[n] : nPos_[n];
        const TPosFields f = prices ? PriceFields[n] : PriceFields[n == 0 ? 0 : 2];
        bool shown = true;
        // Rows 1, 3 and 4 are open, high and low, which come with OCHLV alone; the code and the
        // price or close show for every feed.
        if (prices && (n == 1 || n == 3 || n == 4)) shown = ochlv;
        if (prices && n == 5) shown = ochlv || Source.DataFeed == FeedCloseVolume;
        row.Label->setVisible(shown);
        row.From->setVisible(shown);
        row.To->setVisible(shown && fixed);
        if (prices && n == 2)
            row.Label->setText(ochlv ? QStringLiteral("&Close") : QStringLiteral("&Price"));
        const std::string field = prices ? what[n] : (n == 0 ? "code name" : "long name");
        row.From->setToolTip(
            ToQString((fixed ? "Enter first column for " : "Enter position on line of ") + field));
        row.To->setToolTip(ToQString("Enter last column for " + field));
        row.From->setValue(details.*f.From);
        row.To->setValue(details.*f.To);
    }
    loading_ = false;
}

void TExternalSourceDlg::StorePositions(bool prices) {
    TMasterDetails& details = prices ? Source.PriceFile : Source.NameFile;
    const bool fixed = details.Layout == LayoutFixed;
    const size_t count = prices ? 6 : 2;
    for (size_t n = 0; n < count; ++n) {
        const TPosRow& row = prices ? dPos_[n] : nPos_[n];
        // A row the feed does not use keeps its positions in the record. The test is against the
        // parent and not the screen, so it also holds while the page is not the current tab.
        if (!row.From->isVisibleTo(row.From->parentWidget())) continue;
        const TPosFields f = prices ? PriceFields[n] : PriceFields[n == 0 ? 0 : 2];
        details.*f.From = row.From->value();
        // A delimited item has one position, so both ends get the same number.
        details.*f.To = fixed ? row.To->value() : row.From->value();
    }
}

void TExternalSourceDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, such as a window restored after being
    // minimized; it must not move the dialog or its focus.
    if (event->spontaneous()) return;
    CentreDialog(*this);
    dummyGroup_->setVisible(MiscPres.ToolBarStyle == 1);
    // The dialog can be used for one source after another, so captions, titles and help topics are
    // set at each such show for the mode in force.
    okBtn_->setText(Mode == SourceModeDelete ? QStringLiteral("&Delete") : QStringLiteral("&OK"));
    QPushButton* cancel = findChild<QPushButton*>(QStringLiteral("CancelBtn"));
    if (Mode == SourceModeAdd) {
        setWindowTitle(QStringLiteral("Add Data Source "));
        setProperty("helpContext", 7121);
        refNameEdit_->setFocus();
    } else if (Mode == SourceModeEdit) {
        setWindowTitle(ToQString("Edit Data Source [" + Source.Name + "]"));
        setProperty("helpContext", 7122);
        okBtn_->setFocus();
    } else {
        setWindowTitle(ToQString("Delete Data Source [" + Source.Name + "]"));
        setProperty("helpContext", 7123);
        if (cancel) cancel->setFocus();
    }
    SetPageStates();
}

void TExternalSourceDlg::OKBtnClick() {
    // Stops before storing: the handlers skip text that DocumentHolds refuses, so carrying on
    // would quietly keep the old value.
    if (RefuseUnheldTextOnPages(this)) return;
    // Leaving the field being typed in stores it.
    okBtn_->setFocus();
    if (QWidget* focus = focusWidget(); focus && focus != okBtn_) focus->clearFocus();
    // Runs the handlers of fields the user has not left or visited, hidden ones included. An
    // emptied name, folder or prefix gets the record's value back here, so the checks below find
    // one missing only when the record itself has none.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        emit edit->editingFinished();
    // The checks are skipped for deleting, so an incomplete source can still be removed.
    if (Mode != SourceModeDelete) {
        const std::pair<QWidget*, bool> checks[] = {
            {refNameEdit_, Source.Name.empty()},
            {masterNameEdit_, Source.ListFile.empty()},
            {sourcePathEdit_, Source.Folder.empty()},
            {filePrefixEdit_, Source.Prefix.empty()},
            {dDataLayoutBox_,
             Source.PriceFile.Layout < LayoutComma || Source.PriceFile.Layout > LayoutFixed}};
        // Turns to the page of the first gap, since a field on another tab could not be seen or
        // take the focus: a missing layout opens page 1, the others page 0.
        for (const auto& [field, missing] : checks)
            if (missing && field->isEnabled()) {
                pages_->setCurrentIndex(field == dDataLayoutBox_ ? 1 : 0);
                break;
            }
        if (RefuseIncomplete({checks[0], checks[1], checks[2], checks[3], checks[4]})) return;
    }
    // On acceptance Source holds the edited record; the caller acts on it, as nothing is written
    // to MasterFiles here.
    accept();
}
