#include "HistoryFileName.h"

#include <cstring>

#include "DataSources.h"
#include "WebAddress.h"

bool IsPlainHistoryCode(const std::string& code) {
    for (const char c : code)
        if (std::strchr("/\\?#%", c) != nullptr || static_cast<unsigned char>(c) < 0x20 ||
            c == 0x7f)
            return false;
    return code.find("..") == std::string::npos;
}

std::string HistoryFileName(const std::string& code, const TMasterFile& source) {
    if (code.empty() || !IsPlainHistoryCode(code) || source.Method != MethodInternet ||
        source.HistsLocation.empty())
        return "";
    std::string name = code;
    if (name.back() == '.') name.back() = '_';
    // The name ends the history address, which may be a query ("...?s=/"): encoded, a code
    // holding "&", "=", "+" or a blank stays one value and adds no parameter.
    return PercentEncodeUrlPart(name) + "." + source.PriceFile.Extension;
}
