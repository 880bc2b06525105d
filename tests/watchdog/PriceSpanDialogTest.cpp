/*
 * Drives the price span dialog through one full use: values set, dates stepped, controls changed,
 * OK pressed and the results read back. The steps build on each other, so the dates and choices
 * expected at the end come from the clicks before them.
 */
#include "PriceSpanDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "DateTimeEdits.h"

namespace {

TEST(PriceSpanDialog, ShowsThePagesValuesAndReadsThemBackOnOK) {
    TPriceSpanDlg dialog(nullptr);
    TMoversSpan span;
    // Neither 5 nor 7 is an entry of its box; both boxes must fall back to their first entry.
    span.Scope = 5;
    span.Unit = 7;
    span.UseSpan = false;
    span.FixedDate = "01Jan05";
    span.Filter = 12;
    dialog.SetValues("31Mar05", span);
    auto* scope = dialog.findChild<QComboBox*>(QStringLiteral("GainLossBox"));
    auto* unit = dialog.findChild<QComboBox*>(QStringLiteral("OfWhatBox"));
    EXPECT_EQ(scope->currentIndex(), 0);
    EXPECT_EQ(unit->currentIndex(), 0);
    const auto groups = dialog.findChildren<QGroupBox*>();
    // Must hold before the groups are indexed, and the indexes rely on the order in which the
    // dialog creates them.
    ASSERT_EQ(groups.size(), 4);
    EXPECT_FALSE(groups[1]->isEnabled()); // the period
    EXPECT_TRUE(groups[2]->isEnabled());  // the fixed date

    // An emptied base date takes the page's date at the first arrow, then steps by a day.
    auto* base = dialog.findChild<TDateEdit*>(QStringLiteral("BaseDateEdit"));
    base->SetDateNow("");
    dialog.DateUpDownClick(false, true);
    EXPECT_EQ(base->DateNow(), "31Mar05");
    dialog.DateUpDownClick(false, true);
    EXPECT_EQ(base->DateNow(), "01Apr05");

    dialog.findChild<QRadioButton*>(QStringLiteral("PeriodBtn"))->click();
    EXPECT_TRUE(groups[1]->isEnabled());
    EXPECT_FALSE(groups[2]->isEnabled());
    scope->setCurrentIndex(ScopeLosses);
    unit->setCurrentIndex(UnitMonth);
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.BaseDate(), "01Apr05");
    EXPECT_TRUE(dialog.Span().UseSpan);
    EXPECT_EQ(dialog.Span().Scope, ScopeLosses);
    EXPECT_EQ(dialog.Span().Unit, UnitMonth);
    EXPECT_EQ(dialog.Span().Filter, 12);
    // The fixed date is kept although the period is now in use.
    EXPECT_EQ(dialog.Span().FixedDate, "01Jan05");
    EXPECT_FALSE(dialog.SaveSettings());
}

} // namespace
