#include "exercises/pages/exercisepage.h"

#include "exercises/pages/exercisedraw.h"

void setUpGatePage(wxScrolledWindow* page, GatePageId id) {
    const GatePage& p = gatePage(id);
    setUpExercisePage(page, p.width, p.height);
}

// The datapath pages scroll over their table's units, not over their size.
void setUpDatapathPage(wxScrolledWindow* page, ControlKind kind) {
    const DpPage& p = dpPage(kind);
    setUpExercisePage(page, p.width, p.height);
    page->SetScrollbars(10, 10, p.unitsX, p.unitsY, 0, 0);
}
