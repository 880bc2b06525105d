#pragma once

// The address of a web-page link for one security: the markers "<code>" and "<i>" of the
// link's template (in any case) stand for the security's code and its first character.
// The code goes into the address percent-encoded: whatever it holds, it stays one part of the
// address and never changes where the template leads.

#include <string>

// True when the template holds "<code>" in any case.
bool TemplateUsesCode(const std::string& url);

// Each "<code>" replaced by the code, then each "<i>" by the code's first character. Markers
// are found from the left in the text as the replacements before them left it; the text put
// in is never a marker. Without a code the markers stay.
std::string ResolveWebAddress(const std::string& url, const std::string& code);
