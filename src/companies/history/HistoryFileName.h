#pragma once

// The name of a company's price-history file on a data source's web site: the company's code
// (a final "." turned into "_", then percent-encoded as a part of an address), "." and the
// extension of the source's price files. The file is saved under the same name.

#include <string>

struct TMasterFile;

// True when the code can name a file in the download folder and a part of the address: it
// holds no "/", "\" or ".." (which would reach out of the folder), no "?", "#" or "%" (which
// would change what the address asks for) and no control character. Codes come from download
// lists and from what the user types.
bool IsPlainHistoryCode(const std::string& code);

// Empty unless the code is plain and the source downloads over the Internet from a price
// history location.
std::string HistoryFileName(const std::string& code, const TMasterFile& source);
