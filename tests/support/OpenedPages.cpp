/*
 * Registers itself as the QDesktopServices handler of one scheme, collects the addresses in its
 * slot, and unregisters when destroyed.
 */
#include "OpenedPages.h"

#include <QDesktopServices>

TOpenedPages::TOpenedPages(const QString& scheme) : scheme_(scheme) {
    QDesktopServices::setUrlHandler(scheme_, this, "Open");
}

TOpenedPages::~TOpenedPages() {
    QDesktopServices::unsetUrlHandler(scheme_);
}

void TOpenedPages::Open(const QUrl& url) {
    Pages.push_back(url);
}
