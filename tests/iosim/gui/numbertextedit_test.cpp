/*
 * Checks that NumberTextEditCtrl::SetHexValue writes the same text as FormatHexValue, and that
 * setting the value sends no wxEVT_TEXT while typing by AppendText does. Each test creates its own
 * frame and ends with DestroyAndWait.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "tests/support/wxtest.h"
#include "iosim/gui/numbertextedit.h"

TEST(NumberTextEdit, SetHexValueFormats) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "hex");
    NumberTextEditCtrl* field = new NumberTextEditCtrl(frame, wxID_ANY, "xyz");
    // The bit count sets the zero-padded width: 8 gives 2 digits, 16 gives 4, and 24, 32 and 0
    // give 8. Digits are upper case, and a value wider than the width is never cut, for example
    // 0x1FF at 8 bits gives "1FF".
    struct Case {
        unsigned value;
        int bits;
        const char* text;
    } const cases[] = {
        {0xAB, 8, "AB"},
        {5, 8, "05"},
        {0x1FF, 8, "1FF"},
        {0x12345, 16, "12345"},
        {10, 16, "000A"},
        {10, 32, "0000000A"},
        {10, 0, "0000000A"},
        {0, 8, "00"},
        {0xFFFFFFFFu, 32, "FFFFFFFF"},
        {0xabcdef, 24, "00ABCDEF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        field->SetHexValue(c.value, c.bits);
        EXPECT_EQ(field->GetValue(), c.text);
        EXPECT_EQ(FormatHexValue(c.value, c.bits), c.text);
    }
    DestroyAndWait(frame);
}

// Setting the field from the model must not look like the user typing.
TEST(NumberTextEdit, SetHexValueSendsNoTextEvent) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "hex");
    NumberTextEditCtrl* field = new NumberTextEditCtrl(frame, wxID_ANY);
    int events = 0;
    field->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++events; });
    field->SetHexValue(0x3C, 8);
    // Any queued event is delivered here, before the count is checked.
    RunPending();
    EXPECT_EQ(events, 0);
    field->AppendText("1");
    RunPending();
    EXPECT_EQ(events, 1);
    // The appended digit follows the text that SetHexValue wrote.
    EXPECT_EQ(field->GetValue(), "3C1");
    DestroyAndWait(frame);
}
