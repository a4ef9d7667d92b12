// Every outside link of the program is opened through OpenLink, so tests can
// put a recorder in place of the web browser.
#pragma once

#include <functional>

#include <wx/string.h>

using LinkOpener = std::function<bool(const wxString& url)>;

// Opens the link; true when the browser (or the installed opener) took it.
bool OpenLink(const wxString& url);

// Replaces the opener and returns the previous one; an empty function puts
// the default browser back.
LinkOpener SetLinkOpener(LinkOpener opener);
