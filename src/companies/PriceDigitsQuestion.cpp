#include "PriceDigitsQuestion.h"

#include "MessageBox.h"

TDigitsChoice AskWidenRanges(const TDigitsReport& report) {
    if (report.Whole) {
        // All or nothing: go on (widening where needed) or stop; only told when nothing fits.
        const bool refused = report.TooLargeWidened() > 0;
        const int answer = ShowTaskMessage(
            DigitsQuestionHeading(report), DigitsQuestionText(report), true,
            refused ? mbOK : mbYes | mbCancel, refused ? mtWarning : mtConfirmation);
        return !refused && answer == mrYes ? TDigitsChoice::Widen : TDigitsChoice::Stop;
    }
    // Without a range to offer the only choice left is to store the days that fit, or nothing.
    const bool offer = report.CanWiden();
    const int answer = ShowTaskMessage(DigitsQuestionHeading(report), DigitsQuestionText(report),
                                       true, offer ? mbYesNoCancel : mbOKCancel, mtConfirmation);
    if (answer == mrYes) return TDigitsChoice::Widen;
    if (answer == mrNo || answer == mrOk) return TDigitsChoice::Keep;
    return TDigitsChoice::Stop;
}
