// storehook: connects the control store to the core's control-unit
// selector.  Installed once at start-up, it lets the store drive `tavrodp`
// (and the trap opcodes) whether or not the instruction builder is open; the
// builder, while it exists, registers itself to follow the evaluations.
#pragma once

// What the selector asks of an open instruction builder.
class BuilderView {
public:
    virtual ~BuilderView() = default;
    // In Edit mode: tell the user and switch to Test.  Else nothing.
    virtual void LeaveEditMode() = 0;
    // In Test mode: show the entry just used.  Else nothing.
    virtual void UpdateTestDisplay() = 0;
};

// Installs SigToDp and the builder dispatch into the selector.
void InstallControlStoreHook();

// The open builder, or null; the builder sets itself while it lives.
void SetBuilderView(BuilderView* view);
BuilderView* GetBuilderView();
