/*
 * Starts a program synchronously with its output redirected and, once it has ended, reads standard
 * output and then standard error into separate line lists. An empty argument list returns -1
 * without starting anything.
 */
#include "zentrabix/editor/toolrun.h"

#include <vector>

#include <wx/process.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>

namespace {
void ReadLines(wxInputStream* in, wxArrayString* lines) {
    if (!in || !lines) return;
    wxTextInputStream text(*in);
    while (!in->Eof()) {
        const wxString line = text.ReadLine();
        // A final empty read at end of stream is dropped, so a trailing newline adds no empty
        // line.
        if (in->Eof() && line.empty()) break;
        lines->Add(line);
    }
}
}  // namespace

long ExecuteCapture(const wxArrayString& argv, wxArrayString* out, wxArrayString* err) {
    if (argv.empty()) return -1;
    std::vector<const wchar_t*> args;
    for (const wxString& a : argv) args.push_back(a.wc_str());
    args.push_back(nullptr);
    wxProcess process;
    process.Redirect();
    const long status = wxExecute(args.data(), wxEXEC_SYNC, &process);
    // Read only after the program has exited.
    ReadLines(process.GetInputStream(), out);
    ReadLines(process.GetErrorStream(), err);
    return status;
}
