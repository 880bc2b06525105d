#pragma once

// What the capital gains report's specify dialog offers for a security: the current holding
// and the events the engine reports on (capital repayments, takeovers, rights sold, sales and
// transfers), and when the taper relief options apply.

#include <string>
#include <vector>

class TPortfolio;

struct TCgtEvent {
    std::string Text; // "Current holding", or a prefix such as "Sale: " and the date
    int Transaction;  // 0 the current holding
};

// "Current holding" first while the security is held, then the events, latest first.
std::vector<TCgtEvent> CgtReportEvents(const TPortfolio& portfolio, int security);
// The transaction of an event's text: the first in calculation order of the security, of an
// event type, dated as the text; 0 (the current holding) when none is.
int FindEventTransaction(const TPortfolio& portfolio, int security, const std::string& text);
// The date of an event's text; empty for the current holding.
std::string EventDate(const std::string& text);
// Taper relief applies to a disposal of the security on the date: from 06Apr98 up to but not
// including 06Apr08, and the security's type liable to taper.
bool TaperOptionsApply(const TPortfolio& portfolio, int security, const std::string& date);
