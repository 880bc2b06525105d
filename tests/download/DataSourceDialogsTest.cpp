#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "DataSources.h"
#include "ExternalSourceDialog.h"
#include "Folders.h"
#include "ScriptedMessageBox.h"

namespace {

template <typename T> T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void Type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    emit edit->editingFinished();
}

TEST(ExternalSourceDlgTest, DefaultPositionsFollowLayoutAndFeed) {
    struct Case {
        int layout, feed;
        std::array<int, 12> expected; // code, open, close, high, low, volume: from and to
    } cases[] = {
        {LayoutComma, FeedClose, {1, 1, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0}},
        {LayoutTab, FeedCloseVolume, {1, 1, 0, 0, 2, 2, 0, 0, 0, 0, 3, 3}},
        {LayoutComma, FeedOCHLV, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}},
        {LayoutFixed, FeedClose, {1, 10, 0, 0, 11, 20, 0, 0, 0, 0, 0, 0}},
        {LayoutFixed, FeedCloseVolume, {1, 10, 0, 0, 11, 20, 0, 0, 0, 0, 21, 30}},
        {LayoutFixed, FeedOCHLV, {1, 10, 11, 20, 21, 30, 31, 40, 41, 50, 51, 60}},
    };
    for (const Case& c : cases) {
        TMasterDetails d;
        d.Layout = c.layout;
        TExternalSourceDlg::DefaultPricePositions(d, c.feed);
        const std::array<int, 12> got{d.NameFrom, d.NameTo, d.OpenFrom,   d.OpenTo,
                                      d.PriceFrom, d.PriceTo, d.HighFrom,  d.HighTo,
                                      d.LowFrom,   d.LowTo,   d.VolumeFrom, d.VolumeTo};
        EXPECT_EQ(got, c.expected) << c.layout << " " << c.feed;
    }
    TMasterDetails names;
    names.Layout = LayoutFixed;
    names.PriceFrom = 5; // a position already set stays
    names.PriceTo = 30;
    TExternalSourceDlg::DefaultNamePositions(names);
    EXPECT_EQ(std::make_pair(names.NameFrom, names.NameTo), std::make_pair(1, 10));
    EXPECT_EQ(std::make_pair(names.PriceFrom, names.PriceTo), std::make_pair(5, 30));
}

TEST(ExternalSourceDlgTest, FieldsWriteTheirRulesIntoTheRecord) {
    TExternalSourceDlg dlg;
    TMasterFiles::PresetCorvantaClose(dlg.Source);
    dlg.Source.Prefix.clear();
    dlg.Mode = SourceModeEdit;
    dlg.LoadRecord();

    QLineEdit* ref = Child<QLineEdit>(dlg, "RefNameEdit");
    ref->setText(QStringLiteral("CitiFeed"));
    emit ref->editingFinished();
    emit ref->returnPressed();
    EXPECT_EQ(dlg.Source.Prefix, "Citi") << "no letter filter on a copied prefix";

    Type(Child<QLineEdit>(dlg, "SourcePathEdit"), QStringLiteral("prices/corv"));
    EXPECT_EQ(dlg.Source.Folder, AddBackslash(ProgPath()) + "prices/corv");
    Type(Child<QLineEdit>(dlg, "MasterNameEdit"), QString());
    EXPECT_FALSE(dlg.Source.ListFile.empty()) << "an emptied box keeps the value";

    dlg.Source.DownloadInterval = dlg.Source.SaveInterval = 1;
    dlg.LoadRecord();
    Choose(Child<QComboBox>(dlg, "SaveFreqBox"), 1);
    EXPECT_EQ(dlg.Source.SaveInterval, 7);
    EXPECT_EQ(dlg.Source.DownloadInterval, 7);
    Choose(Child<QComboBox>(dlg, "DownFreqBox"), 0);
    EXPECT_EQ(dlg.Source.SaveInterval, 1);

    QSpinBox* days = Child<QSpinBox>(dlg, "DaysAvailEdit");
    Choose(Child<QComboBox>(dlg, "DFileDateStyleBox"), 0);
    EXPECT_EQ(dlg.Source.DaysAvailable, 1);
    EXPECT_FALSE(days->isEnabled());

    Type(Child<QLineEdit>(dlg, "TimeEdit"), QStringLiteral("930"));
    EXPECT_EQ(Child<QLineEdit>(dlg, "TimeEdit")->text(), QStringLiteral("  09:30"));
    Type(Child<QLineEdit>(dlg, "TimeEdit"), QStringLiteral("99:99"));
    EXPECT_EQ(Child<QLineEdit>(dlg, "TimeEdit")->text(), QStringLiteral("  09:30"));
}

TEST(ExternalSourceDlgTest, OkRefusesAnIncompleteSourceAndDeleteModeLocksThePages) {
    TExternalSourceDlg dlg;
    TMasterFiles::ClearSource(dlg.Source);
    dlg.Source.Name = "Mine";
    dlg.Source.ListFile = "mine";
    dlg.Source.Folder = "/tmp/mine";
    dlg.Source.Prefix = "mine";
    dlg.Mode = SourceModeAdd;
    dlg.LoadRecord();
    dlg.show();
    {
        TScriptedMessageBox box({mrOk});
        dlg.OKBtnClick();
        EXPECT_EQ(box.Messages().size(), 1u) << "no price layout chosen";
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_EQ(Child<QTabWidget>(dlg, "Pages")->currentIndex(), 1);
    }
    Choose(Child<QComboBox>(dlg, "DDataLayoutBox"), 0);
    EXPECT_EQ(dlg.Source.PriceFile.PriceFrom, 2);
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    dlg.Mode = SourceModeDelete;
    dlg.LoadRecord();
    dlg.show();
    EXPECT_EQ(Child<QPushButton>(dlg, "OKBtn")->text(), QStringLiteral("&Delete"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Delete Data Source [Mine]"));
    EXPECT_FALSE(Child<QLineEdit>(dlg, "RefNameEdit")->isEnabled());
    dlg.hide();
}

} // namespace
