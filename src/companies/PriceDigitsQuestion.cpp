#include "PriceDigitsQuestion.h"

#include "MessageBox.h"

TDigitsChoice AskWidenRanges(const TDigitsReport& report) {
    const int answer = ShowTaskMessage(DigitsQuestionHeading(), DigitsQuestionText(report), true,
                                       mbYesNoCancel, mtConfirmation);
    if (answer == mrYes) return TDigitsChoice::Widen;
    if (answer == mrNo) return TDigitsChoice::Keep;
    return TDigitsChoice::Stop;
}
