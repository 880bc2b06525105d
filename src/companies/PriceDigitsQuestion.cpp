#include "PriceDigitsQuestion.h"

#include "MessageBox.h"

TDigitsChoice AskWidenRanges(const TDigitsReport& report) {
    // Without a finer range to offer, the choice is only whether to store the prices at all.
    const bool widen = report.CanWiden();
    const int answer = ShowTaskMessage(DigitsQuestionHeading(), DigitsQuestionText(report), true,
                                       widen ? mbYesNoCancel : mbOKCancel, mtConfirmation);
    if (answer == mrYes) return TDigitsChoice::Widen;
    if (answer == mrNo || answer == mrOk) return TDigitsChoice::Keep;
    return TDigitsChoice::Stop;
}
