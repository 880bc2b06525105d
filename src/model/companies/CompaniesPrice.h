#pragma once

// The price of a security in the open companies file, as the portfolio's price update takes it.

#include <string>
#include <string_view>

// The close of the security on the date in the open companies file: the first name in record
// order whose code equals the code (when updating by code and a code is given) or whose name
// equals the name, both ignoring case; 0 when the file has no such date, -1 when no name
// matches.
double CompaniesPrice(std::string_view name, std::string_view code, const std::string& dateText);
