// The print settings shared by Print and Page Setup for the whole run.  The
// application creates them at start-up and deletes them at shutdown;
// printing treats a null pointer as "no settings yet".
#pragma once

class wxPrintData;
class wxPageSetupDialogData;

extern wxPrintData* g_printData;
extern wxPageSetupDialogData* g_pageSetupData;

// Creates both settings (once; later calls keep the ones there are).
void CreatePrintSettings();
// Deletes both and leaves the pointers null.
void DeletePrintSettings();
