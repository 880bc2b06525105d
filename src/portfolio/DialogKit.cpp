/*
 * Keeps one replaceable picker function for the run and passes name picking on to it, and turns
 * the open portfolio's currency symbols into Qt strings.
 */
#include "DialogKit.h"

#include "DataSources.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "QtText.h"

namespace {
TNamePicker& NamePicker() {
    static TNamePicker picker;
    return picker;
}
} // namespace

void SetNamePicker(TNamePicker picker) {
    NamePicker() = std::move(picker);
}

bool PickSecurityName(std::string& name, std::string& code) {
    if (!NamePicker()) {
        ShowTaskMessage("Select Name",
                        "The names of the download lists cannot be chosen from here yet.", true,
                        mbOK, mtInformation);
        return false;
    }
    // The picker works on a copy of the list number, so a cancelled pick leaves the remembered
    // list as it was.
    int list = MasterFiles.PickerList;
    if (!NamePicker()(name, code, list)) return false;
    MasterFiles.PickerList = list;
    return true;
}

QString MainSymbol() {
    return ToQString(CurrentPortfolio.Currencies->MainSymbol());
}

QString PriceSymbol(int priceDivisor) {
    return ToQString(CurrentPortfolio.Currencies->PriceSymbol(priceDivisor));
}
