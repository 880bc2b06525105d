#pragma once

// What the tests of the download list window share: list files written by the test, the window
// shown over a source's list, the list read back, and documents reset between tests.

#include <memory>
#include <string>
#include <vector>

class TEnterMaster;

// The list window of the source, bound, shown and its list shown, as the download switch does
// (after a set-up wizard when asked).
std::unique_ptr<TEnterMaster> ShowListWindow(int source, bool afterWizard = false);

// The codes of the source's list file as saved, in its order.
std::vector<std::string> SavedListCodes(int source);

// No document, file or engine state of one test reaches the next.
void ResetDocuments();
