// The label of a flat button: "&&" shows one "&", the first single "&" is
// dropped and marks the character after it (the accelerator); later single
// ones stay.  Works on any string of characters (std::string, std::wstring).
#pragma once

#include <string>

template <class S>
struct FlatLabel {
    S text;
    int accelIndex = -1;  // position in text of the underlined character
};

template <class S>
FlatLabel<S> ParseFlatLabel(const S& label) {
    FlatLabel<S> out;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] != '&') {
            out.text += label[i];
        } else if (i + 1 < label.size() && label[i + 1] == '&') {
            out.text += '&';
            ++i;
        } else if (out.accelIndex < 0 && i + 1 < label.size()) {
            out.accelIndex = static_cast<int>(out.text.size());
        } else {
            out.text += '&';
        }
    }
    return out;
}
