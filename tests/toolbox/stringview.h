// A NetView over plain strings, for tests and the fuzz target: records the
// parse messages, the last focused box and which boxes were there at each
// redraw.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "toolbox/core/switchnet.h"

namespace switchnet {

class StringNetView : public NetView {
public:
    void CreateBoxes(int i, int count, bool nameBox) override {
        boxes[i] = std::vector<std::string>(static_cast<size_t>(count), nameBox ? "" : "0");
    }
    void DestroyBoxes(int i) override { boxes.erase(i); }
    std::string BoxText(int i, int box) const override {
        auto it = boxes.find(i);
        if (it == boxes.end() || box < 0 || box >= static_cast<int>(it->second.size())) return std::string();
        const std::string& t = it->second[static_cast<size_t>(box)];
        return t.substr(0, t.find('\n'));
    }
    void SetBoxText(int i, int box, const std::string& text) override {
        auto it = boxes.find(i);
        if (it != boxes.end() && box >= 0 && box < static_cast<int>(it->second.size()))
            it->second[static_cast<size_t>(box)] = text;
    }
    void FocusBox(int i, int box) override {
        focusComp = i;
        focusBox = box;
    }
    void ParseError(const std::string& message) override { messages.push_back(message); }
    void RedrawNow() override {
        std::vector<int> holding;
        for (const auto& b : boxes) holding.push_back(b.first);
        boxesAtRedraw.push_back(holding);
    }

    std::map<int, std::vector<std::string>> boxes;
    std::vector<std::string> messages;
    // The components that had boxes at each redraw.
    std::vector<std::vector<int>> boxesAtRedraw;
    int focusComp = -1, focusBox = -1;
};

}  // namespace switchnet
