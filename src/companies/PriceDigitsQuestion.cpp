#include "PriceDigitsQuestion.h"

#include "MessageBox.h"

TDigitsChoice AskWidenRanges(const TDigitsReport& report) {
    // Without a range to offer the only choice left is to store the days that fit, or nothing.
    const bool offer = report.CanWiden();
    const int answer = ShowTaskMessage(DigitsQuestionHeading(report), DigitsQuestionText(report),
                                       true, offer ? mbYesNoCancel : mbOKCancel, mtConfirmation);
    if (answer == mrYes) return TDigitsChoice::Widen;
    if (answer == mrNo || answer == mrOk) return TDigitsChoice::Keep;
    return TDigitsChoice::Stop;
}
