/*
 * Hands the selector SigToDp and two callbacks that forward to the registered builder view, and do
 * nothing while no view is registered.
 */
#include "microarch/core/storehook.h"

#include "microarch/core/controlstore.h"
#include "sim/selector.h"

namespace {

BuilderView* g_view = nullptr;

void updateIB() {
    if (g_view) g_view->UpdateTestDisplay();
}

void leaveEditMode() {
    if (g_view) g_view->LeaveEditMode();
}

}  // namespace

void InstallControlStoreHook() {
    const ControlStoreHook hook = {SigToDp, updateIB, leaveEditMode};
    SetControlStoreHook(&hook);
}

void SetBuilderView(BuilderView* view) { g_view = view; }
BuilderView* GetBuilderView() { return g_view; }
