/*
 * Keeps one opener for the whole run in a function-local static; while it is empty, links go to
 * the default browser.
 */
#include "zentrabix/linkopener.h"

#include <wx/utils.h>

namespace {
LinkOpener& currentOpener() {
    static LinkOpener opener;
    return opener;
}
}  // namespace

bool OpenLink(const wxString& url) {
    if (currentOpener()) return currentOpener()(url);
    return wxLaunchDefaultBrowser(url);
}

LinkOpener SetLinkOpener(LinkOpener opener) {
    LinkOpener previous = std::move(currentOpener());
    currentOpener() = std::move(opener);
    return previous;
}
