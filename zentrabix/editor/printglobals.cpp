/*
 * Holds the two print settings on the heap; creating them twice keeps the first pair, and deleting
 * nulls both pointers so they can be created again.
 */
#include "zentrabix/editor/printglobals.h"

#include <wx/cmndata.h>

wxPrintData* g_printData = nullptr;
wxPageSetupDialogData* g_pageSetupData = nullptr;

void CreatePrintSettings() {
    if (!g_printData) g_printData = new wxPrintData;
    if (!g_pageSetupData) g_pageSetupData = new wxPageSetupDialogData;
}

void DeletePrintSettings() {
    delete g_printData;
    g_printData = nullptr;
    delete g_pageSetupData;
    g_pageSetupData = nullptr;
}
