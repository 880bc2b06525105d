// The web-page list file. What it reads must save and read back as the same list.

#include "FuzzTarget.h"
#include "WebPageList.h"

namespace {

void ReadWebPages(std::string_view bytes) {
    FuzzFolder();
    FuzzFile(bytes, WebPagesFilePath());
    WebPageList.LoadWebPages();
    const int count = WebPageList.Count();
    TWebPageRec entry;
    for (int i = -1; i <= count; ++i)
        WebPageList.GetEntry(i, entry);
    WebPageList.SortByName();
    WebPageList.SortByURL();
    FuzzCheck(WebPageList.Count() == count, "sorting keeps every entry");
    TWebPageList again;
    FuzzCheck(WebPageList.WriteToFile(WebPagesFilePath()) &&
                  again.ReadFromFile(WebPagesFilePath()) &&
                  again.FileBytes() == WebPageList.FileBytes(),
              "a saved web-page file reads back as the same list");
}

} // namespace

Q4_FUZZ_TARGET("web_pages", ReadWebPages);
