// A net over string boxes, with a helper that places a component and fills
// its boxes.
#pragma once

#include <initializer_list>
#include <string>

#include "tests/toolbox/stringview.h"
#include "toolbox/core/commands.h"
#include "toolbox/core/switchnet.h"

struct NetFixture {
    switchnet::StringNetView view;
    switchnet::SwitchNet net{&view};

    // Added and dropped at the canvas's corner (X = Y = 0).
    int add(int kind, std::initializer_list<const char*> texts = {}) {
        const int i = switchnet::AddComp(net, kind);
        int b = 0;
        for (const char* t : texts) view.SetBoxText(i, b++, t);
        switchnet::DropComp(net, {0, 0});
        return i;
    }
    // Output p of component i as 0, 1, 3 (open), 4 (conflict) or -1.
    int out(int i, int p = 0) const {
        switch (net.comps[i].outputs[p].code & switchnet::kClassMask) {
            case switchnet::kConst0: return 0;
            case switchnet::kConst1: return 1;
            case switchnet::kOpen: return 3;
            case switchnet::kConflict: return 4;
            default: return -1;
        }
    }
    void setSwitch(int i, int on) { net.comps[i].switchState = static_cast<uint8_t>(on); }
};
