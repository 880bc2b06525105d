#pragma once

// What the program reads of a companies file that is not open, in either layout: its tag,
// lock, description and links, one name's record, the closes at a date and its name lists.

#include <string>

void PeekAtCompaniesFile(const std::string& path);
