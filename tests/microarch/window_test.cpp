// The datapath window and the instruction builder as a student uses them,
// with a fake host in a folder of their own, each test on its own virtual
// display.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <sys/stat.h>

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "microarch/buildercanvas.h"
#include "microarch/core/controlstore.h"
#include "microarch/datapathcanvas.h"
#include "microarch/datapathwindow.h"
#include "microarch/instructionbuilder.h"
#include "microarch/microarchids.h"
#include "microarch/core/storehook.h"
#include "iosim/iolinks.h"
#include "iosim/gui/iosimpictures.h"
#include "iosim/gui/numbertextedit.h"
#include "iosim/gui/panelcontrols.h"
#include "sim/tavro.h"
#include "tests/microarch/builtinstore.h"
#include "tests/support/asstudent.h"
#include "tests/support/patience.h"
#include "tests/support/scratchfolder.h"
#include "tests/support/uitest.h"
#include "tests/support/wxtest.h"
#include "tests/toolhost/faketoolhost.h"

// The panel controls take their shared pictures from here, as in the program.
static const bool setupInstalled = (zxTestSetup = InitPanelPictures, true);

namespace {

const wxColour kGreen(0, 215, 110), kGrey(220, 220, 220), kRed(255, 30, 30);

// What the shell does around the two windows: a working folder of the
// test's own, the control store driving the datapath from the start, a
// stand-in main window, and openers that make one window of each.
class MicroarchWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousCwd = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(dir));
        InstallControlStoreHook();
        InitIosimulator();
        main = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(400, 300));
        main->Show();
        host.window = main;
        host.directory = dir;
        std::memset(&tavrodp, 0, sizeof tavrodp);
        clearControl();
    }
    void TearDown() override {
        // As the shell closes them at shutdown, with nothing left to ask about.
        if (builder && zxtest::IsTopLevelAlive(builder)) {
            zxtest::DialogCounter quiet;
            builder->Close(true);
        }
        if (datapath && zxtest::IsTopLevelAlive(datapath)) datapath->Close(true);
        CloseAllTopLevels();
        DestroyIosimulator();
        wxSetWorkingDirectory(previousCwd);
    }

    IosimTavroDatapath* OpenDatapath() {
        if (!datapath || !zxtest::IsTopLevelAlive(datapath)) {
            datapath = new IosimTavroDatapath(&host, wxDefaultPosition, wxDefaultSize);
            datapath->Show();
            host.datapath = datapath;
        }
        EXPECT_TRUE(zxtest::WaitShown(datapath, kPatienceMs));
        return datapath;
    }
    TavroDatapathInstruction* OpenBuilder() {
        if (!builder || !zxtest::IsTopLevelAlive(builder)) {
            builder = new TavroDatapathInstruction(&host, wxDefaultPosition, wxDefaultSize);
            builder->Show();
        }
        EXPECT_TRUE(zxtest::WaitShown(builder, kPatienceMs));
        return builder;
    }
    // Waits until a closed window is deleted.
    static bool Deleted(const wxWindow* window) {
        return ::RunUntil([window] { return !wxTopLevelWindows.Find(const_cast<wxWindow*>(window)); }, kPatienceMs);
    }
    // How often a window told the host it was closing.
    int Closes(ToolWindow which) const { return int(std::count(host.closed.begin(), host.closed.end(), which)); }

    wxString Path(const wxString& name) const { return dir + "/" + name; }
    void Write(const wxString& name, const std::string& bytes) {
        std::ofstream(std::string(Path(name).fn_str()), std::ios::binary) << bytes;
    }
    std::string Read(const wxString& name) const {
        std::ifstream in(std::string(Path(name).fn_str()), std::ios::binary);
        EXPECT_TRUE(in.good()) << name;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const wxString& name) const { return wxFileExists(Path(name)); }

    const ScratchFolder scratch{"zx-work-"};
    const wxString dir = scratch.dir.string();
    wxString previousCwd;
    wxFrame* main = nullptr;
    FakeToolHost host;
    IosimTavroDatapath* datapath = nullptr;
    TavroDatapathInstruction* builder = nullptr;

    // The datapath picture as it would be painted now.
    wxImage Picture(IosimTavroDatapath* w) {
        wxBitmap bitmap(IosimTavroDatapathCanvas::kWidth, IosimTavroDatapathCanvas::kHeight);
        wxMemoryDC dc(bitmap);
        w->m_canvas->Render(dc);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    static wxColour At(const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    static bool StateLampLit(const wxImage& image, int k) {
        return At(image, 369 + 18 * (k % 8), k < 8 ? 510 : 535) == kGreen;
    }

    void Press(IosimTavroDatapath* w, wxToggleOnButton* key) {
        key->clicked = true;
        w->m_canvas->CheckControls();
    }
    void Lever(IosimTavroDatapath* w, wxToggleOnOffOnButton* lever, bool up) {
        // A real press: the lever keeps its direction past the release.
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(wxPoint(7, up ? 3 : 24));
        lever->GetEventHandler()->ProcessEvent(press);
        wxMouseEvent release(wxEVT_LEFT_UP);
        lever->GetEventHandler()->ProcessEvent(release);
        w->m_canvas->CheckControls();
    }

    // Control events as the toolkit sends them.
    static void Send(wxWindow* control, wxEventType type, int value = 0) {
        wxCommandEvent e(type, control->GetId());
        e.SetEventObject(control);
        e.SetInt(value);
        control->GetEventHandler()->ProcessEvent(e);
    }
    static void Tick(wxCheckBox* box) {
        box->SetValue(!box->GetValue());
        Send(box, wxEVT_CHECKBOX, box->GetValue());
    }
    static void Pick(wxRadioButton* radio) {
        radio->SetValue(true);
        Send(radio, wxEVT_RADIOBUTTON, 1);
    }
    static void Enter(wxTextCtrl* field, const wxString& text) {
        field->ChangeValue(text);
        Send(field, wxEVT_TEXT_ENTER);
    }
    static void DoubleClick(wxListBox* list, const wxString& name) {
        list->SetSelection(list->FindString(name, true));
        Send(list, wxEVT_LISTBOX_DCLICK, list->GetSelection());
    }
    static wxCheckBox* Box(TavroDatapathInstruction* b, int signal) {
        for (int i = 0; i < kSignalBoxes; ++i)
            if (TavroDatapathInstructionCanvas::SignalOfBox(i) == signal) return b->m_canvas->m_signals[i];
        return nullptr;
    }
    static std::vector<wxString> Items(wxListBox* list) {
        std::vector<wxString> v;
        for (unsigned i = 0; i < list->GetCount(); ++i) v.push_back(list->GetString(i));
        return v;
    }
    static bool Asserted(const ibsig& e, const char* name) {
        unsigned m0, m1;
        signalToBm(name, &m0, &m1);
        return (e.sig[0] & m0) || (e.sig[1] & m1);
    }
};

TEST_F(MicroarchWindowTest, ClocksUnderTheBuiltinUnitAndUnderAStudentStore) {
    IosimTavroDatapath* w = OpenDatapath();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetClientSize(), wxSize(870, 600));
    EXPECT_EQ(tavrodp.type & 1, 0);
    EXPECT_TRUE(StateLampLit(Picture(w), 0));

    // The built-in unit: the reset states fetch the reset vector.
    tavrodp.mainmem.cont[0xFF] = 0x20;
    wxCommandEvent toggle(wxEVT_MENU, ID_DATAPATH_CONTROL);
    w->GetEventHandler()->ProcessEvent(toggle);
    EXPECT_EQ(tavrodp.type & 1, 1);
    EXPECT_EQ(tavrodp.Q, 0);
    const wxImage before = Picture(w);
    Press(w, w->m_canvas->m_nextFetch);
    EXPECT_EQ(tavrodp.Q, 3);
    EXPECT_EQ(uint8_t(tavrodp.regPC.cval), 0x20);
    wxImage shown = Picture(w);
    EXPECT_TRUE(StateLampLit(shown, 3));
    EXPECT_FALSE(StateLampLit(shown, 0));
    // PC bar: bit 5 lit (lamp i = 2), bit 7 dark.
    EXPECT_EQ(At(shown, 661 + 5 + 7 * 2, 66 + 7), kRed);
    EXPECT_NE(At(shown, 661 + 5, 66 + 7), kRed);
    // Fetch reads memory at the PC: the MR lamp is lit.
    EXPECT_EQ(At(shown, 731, 388), kRed);
    // The address display follows the memory address, which the reset moved.
    const wxRect address(759, 313, 57, 38);
    EXPECT_NE(std::memcmp(before.GetSubImage(address).GetData(), shown.GetSubImage(address).GetData(), 57 * 38 * 3), 0);

    // A student store: the fetch state makes A drive the bus into T.
    unsigned m0, m1;
    for (const char* n : {"OEA", "LDT", "NF"}) {
        signalToBm(n, &m0, &m1);
        cop[0xFF][3].sig[0] |= m0;
        cop[0xFF][3].sig[1] |= m1;
    }
    w->GetEventHandler()->ProcessEvent(toggle);  // back to the store, Q = 0
    EXPECT_EQ(tavrodp.type & 1, 0);
    tavrodp.Q = 3;
    tavrodp.regA.cval = 0x81;
    Press(w, w->m_canvas->m_clock);
    EXPECT_EQ(uint8_t(tavrodp.regT.cval), 0x81);
    shown = Picture(w);
    EXPECT_EQ(At(shown, 260, 92), kGreen);        // LDT
    EXPECT_EQ(At(shown, 55, 356), kRed);          // OEA
    EXPECT_NE(At(shown, 731, 388), kRed);         // MR now off
    EXPECT_EQ(At(shown, 253 + 5, 66 + 7), kRed);  // T bit 7
    EXPECT_TRUE(StateLampLit(shown, 3));

    // The reset key goes back to state 0 and keeps the registers.
    Press(w, w->m_canvas->m_reset);
    EXPECT_EQ(tavrodp.Q, 0);
    EXPECT_EQ(uint8_t(tavrodp.regT.cval), 0x81);
}

TEST_F(MicroarchWindowTest, DepositWithTheLevers) {
    IosimTavroDatapath* w = OpenDatapath();
    ASSERT_NE(w, nullptr);
    IosimTavroDatapathCanvas* c = w->m_canvas;
    // In display position the data levers and the deposit key change nothing.
    Lever(w, c->m_dataHigh, true);
    Press(w, c->m_deposit);
    EXPECT_EQ(c->m_panel.data, 0);
    EXPECT_EQ(tavrodp.mainmem.cont[0], 0);

    c->m_displayModify->on = false;  // modify
    c->m_addressSource->on = false;  // manual
    Lever(w, c->m_addressHigh, true);
    Lever(w, c->m_addressHigh, true);
    Lever(w, c->m_addressLow, false);  // 0x20 -> 0x2F
    Lever(w, c->m_dataHigh, true);
    Lever(w, c->m_dataLow, true);
    Lever(w, c->m_dataLow, true);  // 0x12
    EXPECT_EQ(c->m_panel.address, 0x2F);
    EXPECT_EQ(c->m_panel.data, 0x12);
    Press(w, c->m_deposit);
    EXPECT_EQ(tavrodp.mainmem.cont[0x2F], 0x12);

    // Auto: the record's memory address.
    c->m_addressSource->on = true;
    tavrodp.memadd = 0x44;
    Press(w, c->m_deposit);
    EXPECT_EQ(tavrodp.mainmem.cont[0x44], 0x12);
}

TEST_F(MicroarchWindowTest, LoadsAMemorySourceThroughItsDialog) {
    IosimTavroDatapath* w = OpenDatapath();
    ASSERT_NE(w, nullptr);
    // All four kinds, in file order: the clearing lines undo what came
    // before them and nothing after.
    Write("prog.qmem",
          "#setmemory 21 = 55\n#setregister X = 44\n#clearallmemory\n#clearallregisters\n"
          "#setmemory 20 = 3F\n#setregister A = 7\n#setregister cc = ff\n");
    Write("prog.txt", "#setmemory 20 = 3F\n");
    tavrodp.Q = 6;
    tavrodp.regT.cval = 9;
    wxCommandEvent load(wxEVT_MENU, ID_DATAPATH_LOAD);
    wxTEST_DIALOG(w->GetEventHandler()->ProcessEvent(load), zxtest::ExpectFileDialog(Path("prog.qmem")));
    EXPECT_EQ(tavrodp.mainmem.cont[0x20], 0x3F);
    EXPECT_EQ(tavrodp.mainmem.cont[0x21], 0);
    EXPECT_EQ(tavrodp.regX.cval, 0);
    EXPECT_EQ(tavrodp.regA.cval, 7);
    EXPECT_EQ(tavrodp.regCC.cval, 0x1F);
    EXPECT_EQ(tavrodp.Q, 6);  // no reset
    EXPECT_EQ(tavrodp.regT.cval, 9);

    zxtest::MessageSeen seen;
    wxTEST_DIALOG(w->LoadNamedFile(wxFileName(Path("prog.txt"))), zxtest::ExpectMessage(wxOK, &seen));
    EXPECT_EQ(seen.message, "Don't recognize this extension");
    wxTEST_DIALOG(w->LoadNamedFile(wxFileName(Path("gone.qmem"))), zxtest::ExpectMessage(wxOK, &seen));
    EXPECT_EQ(seen.message, "Error's during load");
    EXPECT_EQ(seen.caption, "Cannot load");
}

TEST_F(MicroarchWindowTest, BuilderEditsTheStoreAndDrivesTheDatapath) {
    IosimTavroDatapath* w = OpenDatapath();
    TavroDatapathInstruction* b = OpenBuilder();
    ASSERT_TRUE(w && b);
    TavroDatapathInstructionCanvas* c = b->m_canvas;
    EXPECT_EQ(b->GetClientSize(), wxSize(970, 300));
    EXPECT_TRUE(b->IsEditMode());
    EXPECT_EQ(b->GetQstateSelection(), 0);
    EXPECT_EQ(c->m_opcode->GetValue(), "FF");
    EXPECT_FALSE(c->m_opcode->IsShown());
    EXPECT_TRUE(c->m_states[3]->IsShown());
    EXPECT_FALSE(c->m_states[4]->IsShown());
    EXPECT_FALSE(b->IsModified());

    // View execute states: state 4 of opcode 00.
    Tick(c->m_viewExecute);
    EXPECT_EQ(cQstate, 4u);
    EXPECT_EQ(cIcode, 0u);
    EXPECT_TRUE(c->m_opcode->IsShown());
    EXPECT_FALSE(c->m_states[0]->IsShown());
    EXPECT_TRUE(c->m_states[15]->IsShown());
    Enter(c->m_opcode, "2A");
    EXPECT_EQ(cIcode, 0x2Au);
    EXPECT_EQ(c->m_expression->GetValue(), "I2A*Q4");
    Enter(c->m_opcode, "zz");
    EXPECT_EQ(cIcode, 255u);
    Enter(c->m_opcode, "$3B");  // the program's hexadecimal forms
    EXPECT_EQ(cIcode, 0x3Bu);
    Enter(c->m_opcode, "0x1c");
    EXPECT_EQ(cIcode, 0x1Cu);
    Enter(c->m_opcode, "2a");
    Pick(c->m_states[12]);
    EXPECT_EQ(cQstate, 12u);
    EXPECT_TRUE(b->IsEditMode());  // the state group is not the mode's

    // Ticking a box edits the entry at once and drives tavrodp.
    Tick(Box(b, SIG_LDPC));
    Tick(Box(b, SIG_OEX));
    EXPECT_TRUE(Asserted(cop[0x2A][12], "LDPC"));
    EXPECT_TRUE(b->IsModified());
    EXPECT_EQ(tavrodp.regPC.ldenab, 1);
    EXPECT_EQ(tavrodp.Q, 12);
    EXPECT_EQ(uint8_t(tavrodp.regI.cval), 0x2A);
    EXPECT_EQ(Items(c->m_apply), (std::vector<wxString>{"LDPC", "OEX"}));

    // Gating: Apply moves LDPC to Remove; condition 13 with flags clear is
    // true (not N xor V), condition 12 false.
    DoubleClick(c->m_apply, "LDPC");
    EXPECT_EQ(Items(c->m_apply), (std::vector<wxString>{"OEX"}));
    EXPECT_EQ(Items(c->m_remove), (std::vector<wxString>{"LDPC"}));
    Pick(c->m_conditions[12]);
    EXPECT_EQ(cop[0x2A][12].cond, 12);
    EXPECT_EQ(c->m_expression->GetValue(), "I2A*Q12*(NxV)  ; if less than");
    EXPECT_EQ(tavrodp.regPC.ldenab, 0);
    EXPECT_EQ(tavrodp.regX.oeenab, 1);
    // Unticked, a gated signal stays in the Remove list.
    Tick(Box(b, SIG_LDPC));
    EXPECT_EQ(Items(c->m_remove), (std::vector<wxString>{"LDPC"}));
    DoubleClick(c->m_remove, "LDPC");
    EXPECT_TRUE(Items(c->m_remove).empty());

    // A typed comment reaches the store with the next event, line breaks kept.
    c->m_comments->SetValue(wxString::FromUTF8("load the\nprogram counter \xC3\xA9"));
    Pick(c->m_states[11]);
    EXPECT_STREQ(cop[0x2A][12].comment, "load the\nprogram counter \xC3\xA9");
    Pick(c->m_states[12]);
    EXPECT_EQ(c->m_comments->GetValue(), wxString::FromUTF8("load the\nprogram counter \xC3\xA9"));
}

TEST_F(MicroarchWindowTest, BrowsingLeavesAnUneditedCommentAsItWas) {
    // 400 Latin-1 characters: 800 bytes as UTF-8, more than a comment holds.
    const std::string latin(400, '\xE9');
    Write("long.qcs", "\r\n:IFFQ0|" + latin + "|\r\n\r\n%MR\t=Q0");
    TavroDatapathInstruction* b = OpenBuilder();
    ASSERT_NE(b, nullptr);
    TavroDatapathInstructionCanvas* c = b->m_canvas;
    b->LoadNamedFile(wxFileName(Path("long.qcs")));
    EXPECT_EQ(c->m_comments->GetValue().length(), 400u);
    for (int state : {1, 0}) {
        const wxSize size = c->m_states[state]->GetClientSize();
        zxtest::ClickAt(c->m_states[state], wxPoint(size.x / 2, size.y / 2));
        ASSERT_TRUE(::RunUntil([&] { return b->GetQstateSelection() == state; }, kPatienceMs)) << state;
    }
    EXPECT_EQ(std::strlen(cop[0xFF][0].comment), 400u);
    EXPECT_EQ(std::memcmp(cop[0xFF][0].comment, latin.data(), 400), 0);
    EXPECT_EQ(c->m_comments->GetValue().length(), 400u);
}

TEST_F(MicroarchWindowTest, TheCommentsBoxTakesLineBreaksFromTheKeyboard) {
    TavroDatapathInstruction* b = OpenBuilder();
    ASSERT_NE(b, nullptr);
    wxTextCtrl* comments = b->m_canvas->m_comments;
    zxtest::ClickAt(comments, wxPoint(20, 20));
    ASSERT_TRUE(::RunUntil([&] { return comments->HasFocus(); }, kPatienceMs));
    wxUIActionSimulator keys;
    keys.Text("ab");
    keys.Char(WXK_RETURN);
    keys.Text("cd");
    EXPECT_TRUE(::RunUntil([&] { return comments->GetValue() == "ab\ncd"; }, kPatienceMs)) << comments->GetValue();
    EXPECT_TRUE(b->IsModified());  // a comment alone is an edit
}

// Text typed into the Comments box is stored before anything shows another
// entry: the student's own click on Test, and a Load.
TEST_F(MicroarchWindowTest, TypedCommentsSurviveTheClickOnTestAndALoad) {
    TavroDatapathInstruction* b = OpenBuilder();
    ASSERT_NE(b, nullptr);
    TavroDatapathInstructionCanvas* c = b->m_canvas;
    wxTextCtrl* comments = c->m_comments;
    auto type = [&](const char* text) {
        zxtest::ClickAt(comments, wxPoint(20, 20));
        ASSERT_TRUE(::RunUntil([&] { return comments->HasFocus(); }, kPatienceMs));
        wxUIActionSimulator keys;
        keys.Text(text);
        ASSERT_TRUE(::RunUntil([&] { return comments->GetValue().EndsWith(text); }, kPatienceMs))
            << comments->GetValue();
    };
    auto click = [&](wxWindow* w) {
        const wxSize size = w->GetClientSize();
        zxtest::ClickAt(w, wxPoint(size.y / 2, size.y / 2));
    };
    ASSERT_TRUE(b->IsEditMode());
    type("fetch");
    click(c->m_test);
    ASSERT_TRUE(::RunUntil([&] { return !b->IsEditMode(); }, kPatienceMs));
    EXPECT_STREQ(cop[0xFF][0].comment, "fetch");
    EXPECT_EQ(comments->GetValue(), "fetch");

    click(c->m_edit);
    ASSERT_TRUE(::RunUntil([&] { return b->IsEditMode(); }, kPatienceMs));
    comments->Clear();
    type("decode");
    Write("other.qcs", "\r\n:I2AQ5|five|\r\n\r\n%MR\t=I2AQ5");
    b->LoadNamedFile(wxFileName(Path("other.qcs")));
    EXPECT_STREQ(cop[0xFF][0].comment, "decode");
    EXPECT_STREQ(cop[0x2A][5].comment, "five");
}

TEST_F(MicroarchWindowTest, ClockingSwitchesTheBuilderToTestOnce) {
    TavroDatapathInstruction* b = OpenBuilder();
    ASSERT_NE(b, nullptr);
    storeFromBuiltinUnit();
    tavrodp.mainmem.cont[0xFF] = 0x20;
    // A comment typed into the reset state and not yet stored.
    wxTextCtrl* comments = b->m_canvas->m_comments;
    zxtest::ClickAt(comments, wxPoint(20, 20));
    ASSERT_TRUE(::RunUntil([&] { return comments->HasFocus(); }, kPatienceMs));
    wxUIActionSimulator keys;
    keys.Text("reset");
    ASSERT_TRUE(::RunUntil([&] { return comments->GetValue() == "reset"; }, kPatienceMs)) << comments->GetValue();
    zxtest::MessageSeen seen;
    // The new datapath window resets the record: a first evaluation.
    IosimTavroDatapath* w = nullptr;
    wxTEST_DIALOG(w = OpenDatapath(), zxtest::ExpectMessage(wxOK, &seen));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(seen.count, 1);
    // Not shown yet: above the window that opened it.
    EXPECT_EQ(seen.parent, main);
    EXPECT_STREQ(cop[0xFF][0].comment, "reset");
    EXPECT_EQ(comments->GetValue(), "reset");
    EXPECT_EQ(seen.caption, "Execute");
    EXPECT_TRUE(seen.message.StartsWith("Switching to Test mode in 'Instruction Builder'"));
    EXPECT_FALSE(b->IsEditMode());
    EXPECT_TRUE(b->m_canvas->m_test->GetValue());
    // The switch changes the mode alone: what shows stays as in Edit mode
    // until the student clicks Edit or Test.
    EXPECT_TRUE(b->m_canvas->m_states[0]->IsShown());
    EXPECT_FALSE(b->m_canvas->m_states[15]->IsShown());
    EXPECT_FALSE(b->m_canvas->m_opcode->IsShown());
    EXPECT_TRUE(b->m_canvas->m_viewExecute->IsShown());

    {
        zxtest::DialogCounter none;
        Press(w, w->m_canvas->m_nextFetch);
        EXPECT_EQ(none.count, 0);
    }
    TavroDatapathInstructionCanvas* c = b->m_canvas;
    EXPECT_EQ(tavrodp.Q, 3);
    EXPECT_EQ(b->GetQstateSelection(), 3);
    EXPECT_EQ(c->m_opcode->GetValue(), "FF");
    EXPECT_FALSE(c->m_states[5]->IsEnabled());
    EXPECT_FALSE(Box(b, SIG_MR)->IsEnabled());
    EXPECT_TRUE(Box(b, SIG_MR)->GetValue());  // the fetch reads memory
    EXPECT_EQ(c->m_expression->GetValue(), "Q3");

    // Into the execute states of the opcode at 0x20.
    const uint8_t opcode = tavrodp.mainmem.cont[0x20];
    Press(w, w->m_canvas->m_clock);
    EXPECT_EQ(b->GetQstateSelection(), tavrodp.Q);
    if (tavrodp.Q >= 4) {
        EXPECT_EQ(c->m_opcode->GetValue(), wxString::Format("%02X", opcode));
    }

    // Edit again: the next clock asks once more.
    Pick(c->m_edit);
    EXPECT_TRUE(c->m_states[0]->IsEnabled());
    EXPECT_TRUE(c->m_viewExecute->IsShown());
    wxTEST_DIALOG(Press(w, w->m_canvas->m_clock), zxtest::ExpectMessage(wxOK, &seen));
    EXPECT_EQ(seen.count, 2);
    // Above the window whose key asked, which may be in front of the builder.
    EXPECT_EQ(seen.parent, w);
    // Its control choice resets, and asks there too.
    Pick(c->m_edit);
    wxCommandEvent control(wxEVT_MENU, ID_DATAPATH_CONTROL);
    wxTEST_DIALOG(w->GetEventHandler()->ProcessEvent(control), zxtest::ExpectMessage(wxOK, &seen));
    EXPECT_EQ(seen.count, 3);
    EXPECT_EQ(seen.parent, w);
    Pick(c->m_test);
    EXPECT_FALSE(c->m_viewExecute->IsShown());
    EXPECT_TRUE(c->m_states[15]->IsShown());
    EXPECT_TRUE(c->m_opcode->IsShown());
}

TEST_F(MicroarchWindowTest, SaveCloseAndTheCloseQuestion) {
    TavroDatapathInstruction* b = OpenBuilder();
    ASSERT_NE(b, nullptr);
    TavroDatapathInstructionCanvas* c = b->m_canvas;
    Tick(Box(b, SIG_LDT));  // state 0 of the shared row
    ASSERT_TRUE(b->IsModified());

    // Save as without an extension writes name.qcs and refreshes the tree.
    wxCommandEvent saveAs(wxEVT_MENU, ID_BUILDER_SAVEAS);
    wxTEST_DIALOG(b->GetEventHandler()->ProcessEvent(saveAs), zxtest::ExpectFileDialog(Path("mine")));
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_FALSE(b->IsModified());
    EXPECT_EQ(b->CurrentFile().GetFullPath(), Path("mine.qcs"));
    EXPECT_EQ(Read("mine.qcs"), "\r\n%LDT\t=Q0");

    // A comment alone is an edit; Save writes it to the current file.
    c->m_comments->SetValue("reset");
    EXPECT_TRUE(b->IsModified());
    wxCommandEvent save(wxEVT_MENU, ID_BUILDER_SAVE);
    b->GetEventHandler()->ProcessEvent(save);
    EXPECT_FALSE(b->IsModified());
    EXPECT_EQ(Read("mine.qcs"), "\r\n:IFFQ0|reset|\r\n\r\n%LDT\t=Q0");

    // A failed save at close keeps the window and the store.
    Tick(Box(b, SIG_LDA));
    ASSERT_TRUE(wxRemoveFile(Path("mine.qcs")));
    ASSERT_TRUE(wxMkdir(Path("mine.qcs")));  // cannot be replaced by a file
    zxtest::MessageSeen question, failure;
    bool closed = true;
    wxTEST_DIALOG(closed = b->Close(), zxtest::ExpectMessage(wxYES, &question), zxtest::ExpectMessage(wxOK, &failure));
    EXPECT_FALSE(closed);
    EXPECT_EQ(question.message, "Save control signals?");
    EXPECT_EQ(failure.message, "Error's during save");
    EXPECT_EQ(Closes(ToolWindow::InstructionBuilder), 0);
    EXPECT_TRUE(b->IsModified());

    // No: the edits go, and the next builder starts empty.
    wxTEST_DIALOG(closed = b->Close(), zxtest::ExpectMessage(wxNO, &question));
    EXPECT_TRUE(closed);
    EXPECT_EQ(Closes(ToolWindow::InstructionBuilder), 1);
    ASSERT_TRUE(Deleted(b));
    b = OpenBuilder();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(Asserted(cop[0xFF][0], "LDT"));

    // Yes with no file and the Save-as dialog cancelled: the window stays.
    Tick(Box(b, SIG_LDA));
    wxTEST_DIALOG(closed = b->Close(), zxtest::ExpectMessage(wxYES, &question),
                  zxtest::ExpectFileDialog(Path("never.qcs"), wxID_CANCEL));
    EXPECT_FALSE(closed);
    EXPECT_EQ(Closes(ToolWindow::InstructionBuilder), 1);
    EXPECT_FALSE(wxFileExists(Path("never.qcs")));
    EXPECT_TRUE(Asserted(cop[0xFF][0], "LDA"));
    Tick(Box(b, SIG_LDA));  // unticked, still an edit
    wxTEST_DIALOG(closed = b->Close(), zxtest::ExpectMessage(wxNO, &question));
    ASSERT_TRUE(closed);
    ASSERT_TRUE(Deleted(b));
    b = OpenBuilder();
    ASSERT_NE(b, nullptr);

    // Closing unchanged asks nothing.
    {
        zxtest::DialogCounter none;
        EXPECT_TRUE(b->Close());
        EXPECT_EQ(none.count, 0);
    }
}

// The dialog asked about the name typed; the ".qcs" added to it may name a
// student's other file: asked about in the builder's own words, only Yes
// writes.  A name chosen with its extension is the dialog's business alone.
TEST_F(MicroarchWindowTest, SaveAsAsksBeforeTheAddedExtensionReplacesAFile) {
    Write("mine.qcs", "kept\r\n");
    TavroDatapathInstruction* b = OpenBuilder();
    ASSERT_NE(b, nullptr);
    Tick(Box(b, SIG_LDT));
    wxCommandEvent saveAs(wxEVT_MENU, ID_BUILDER_SAVEAS);
    zxtest::FileDialogSeen dialog;
    zxtest::MessageSeen seen;
    wxTEST_DIALOG(b->GetEventHandler()->ProcessEvent(saveAs), zxtest::ExpectFileDialog(Path("mine"), wxID_OK, &dialog),
                  zxtest::ExpectMessage(wxNO, &seen));
    EXPECT_EQ(dialog.title, "Save file");
    EXPECT_EQ(dialog.wildcard, "TAVRO control store source (*.qcs)|*.qcs");
    EXPECT_EQ(dialog.style & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(seen.message, Path("mine.qcs") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(seen.caption, "Confirm replace");
    EXPECT_EQ(seen.style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(Read("mine.qcs"), "kept\r\n");
    EXPECT_FALSE(b->CurrentFile().IsOk());
    EXPECT_TRUE(b->IsModified());

    wxTEST_DIALOG(b->GetEventHandler()->ProcessEvent(saveAs), zxtest::ExpectFileDialog(Path("mine")),
                  zxtest::ExpectMessage(wxYES, &seen));
    EXPECT_EQ(Read("mine.qcs"), "\r\n%LDT\t=Q0");
    EXPECT_EQ(b->CurrentFile().GetFullPath(), Path("mine.qcs"));
    EXPECT_FALSE(b->IsModified());

    Tick(Box(b, SIG_LDA));
    wxTEST_DIALOG(b->GetEventHandler()->ProcessEvent(saveAs), zxtest::ExpectFileDialog(Path("mine.qcs")));
    EXPECT_NE(Read("mine.qcs").find("%LDA"), std::string::npos);
    EXPECT_EQ(seen.count, 2);
}

// A classmate's file that anyone may write, in a course folder anyone may
// write (root's, with the sticky bit): Save as onto it is refused and says
// why, his file keeps its text, and the store stays unsaved without a file
// of its own, so that Save asks for a name again instead of writing there.
TEST_F(MicroarchWindowTest, SaveAsOntoAClassmatesFileInASharedFolderIsRefused) {
    ZX_NEED_USER_SWITCH();
    ASSERT_TRUE(wxMkdir(Path("course")));
    ASSERT_EQ(::chmod(Path("course").fn_str(), 01777), 0);
    Write("course/lab4.qcs", "his\r\n");
    ASSERT_EQ(::chmod(Path("course/lab4.qcs").fn_str(), 0666), 0);
    asstudent::GiveTo(std::string(Path("course/lab4.qcs").fn_str()), asstudent::OtherStudent());
    TavroDatapathInstruction* b = OpenBuilder();
    ASSERT_NE(b, nullptr);
    Tick(Box(b, SIG_LDT));
    wxCommandEvent saveAs(wxEVT_MENU, ID_BUILDER_SAVEAS);
    zxtest::MessageSeen failure;
    wxTEST_DIALOG(b->GetEventHandler()->ProcessEvent(saveAs), zxtest::ExpectFileDialog(Path("course/lab4.qcs")),
                  zxtest::ExpectMessage(wxOK, &failure));
    EXPECT_EQ(failure.message, "Error's during save\n'" + Path("course/lab4.qcs") + "' belongs to another user.");
    EXPECT_EQ(Read("course/lab4.qcs"), "his\r\n");
    EXPECT_EQ(NamesIn(scratch.dir / "course"), std::set<std::string>{"lab4.qcs"});
    EXPECT_FALSE(b->CurrentFile().IsOk());
    EXPECT_TRUE(b->IsModified());

    wxCommandEvent save(wxEVT_MENU, ID_BUILDER_SAVE);
    wxTEST_DIALOG(b->GetEventHandler()->ProcessEvent(save),
                  zxtest::ExpectFileDialog(Path("course/lab4.qcs"), wxID_CANCEL));
    EXPECT_EQ(Read("course/lab4.qcs"), "his\r\n");
}

// The close box can be refused: Escape on the question (a real key) keeps
// the builder and its edits.  A close that cannot be refused asks Yes/No.
TEST_F(MicroarchWindowTest, EscapeOnTheCloseQuestionKeepsTheBuilder) {
    TavroDatapathInstruction* b = OpenBuilder();
    ASSERT_NE(b, nullptr);
    Tick(Box(b, SIG_LDT));
    bool closed = true;
    {
        zxtest::KeyOnMessage escape(WXK_ESCAPE);
        closed = b->Close();
        ASSERT_EQ(escape.seen.size(), 1u);
        EXPECT_EQ(escape.seen[0].message, "Save control signals?");
        EXPECT_TRUE(escape.seen[0].style & wxCANCEL);
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(Closes(ToolWindow::InstructionBuilder), 0);
    EXPECT_TRUE(b->IsModified());
    EXPECT_TRUE(Asserted(cop[0xFF][0], "LDT"));

    zxtest::MessageSeen seen;
    wxTEST_DIALOG(closed = b->Close(true), zxtest::ExpectMessage(wxNO, &seen));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(seen.style & wxCANCEL);
    EXPECT_EQ(Closes(ToolWindow::InstructionBuilder), 1);
}

TEST_F(MicroarchWindowTest, SaveAtCloseWritesTheLoadedFile) {
    Write("prog.qcs", "%LDA\t=I20*Q4\r\n%prog.stavro\r\n");
    Write("prog.stavro", "        NOP\n");
    TavroDatapathInstruction* b = OpenBuilder();
    ASSERT_NE(b, nullptr);
    wxCommandEvent load(wxEVT_MENU, ID_BUILDER_LOAD);
    // A refused file does not become the current file.
    zxtest::MessageSeen seen;
    wxTEST_DIALOG(b->GetEventHandler()->ProcessEvent(load), zxtest::ExpectFileDialog(Path("prog.stavro")),
                  zxtest::ExpectMessage(wxOK, &seen));
    EXPECT_EQ(seen.message, "Don't recognize this extension");
    EXPECT_FALSE(b->CurrentFile().IsOk());
    wxTEST_DIALOG(b->GetEventHandler()->ProcessEvent(load), zxtest::ExpectFileDialog(Path("prog.qcs")));
    EXPECT_EQ(b->CurrentFile().GetFullPath(), Path("prog.qcs"));
    EXPECT_TRUE(Asserted(cop[0x20][4], "LDA"));
    EXPECT_FALSE(b->IsModified());

    Tick(b->m_canvas->m_viewExecute);
    Enter(b->m_canvas->m_opcode, "20");
    Tick(Box(b, SIG_MW));
    bool closed = false;
    wxTEST_DIALOG(closed = b->Close(), zxtest::ExpectMessage(wxYES, &seen));
    EXPECT_TRUE(closed);
    EXPECT_EQ(Read("prog.qcs"), "\r\n%LDA\t=I20*Q4\r\n%MW\t=I20*Q4");
    EXPECT_EQ(Read("prog.stavro"), "        NOP\n");
}

TEST_F(MicroarchWindowTest, ExportWritesBothFilesIntoTheChosenFolder) {
    ASSERT_TRUE(wxMkdir(Path("out")));
    Write("out/cu.c", "old");
    TavroDatapathInstruction* b = OpenBuilder();
    ASSERT_NE(b, nullptr);
    Tick(Box(b, SIG_MR));
    wxCommandEvent exportCmd(wxEVT_MENU, ID_BUILDER_EXPORT);
    // cu.c exists besides the chosen cu.h: asked about; No leaves it.
    zxtest::MessageSeen seen;
    wxTEST_DIALOG(b->GetEventHandler()->ProcessEvent(exportCmd), zxtest::ExpectFileDialog(Path("out/cu.h")),
                  zxtest::ExpectMessage(wxNO, &seen));
    EXPECT_TRUE(seen.message.Contains("cu.c"));
    EXPECT_EQ(Read("out/cu.c"), "old");
    EXPECT_FALSE(Exists("out/cu.h"));
    wxTEST_DIALOG(b->GetEventHandler()->ProcessEvent(exportCmd), zxtest::ExpectFileDialog(Path("out/cu.h")),
                  zxtest::ExpectMessage(wxYES, &seen));
    EXPECT_NE(Read("out/cu.c").find("dp->mainmem.mr = (dp->Qstate[0x0]);"), std::string::npos);
    EXPECT_NE(Read("out/cu.c").find("# include \"cu.h\""), std::string::npos);
    EXPECT_TRUE(Exists("out/cu.h"));
    EXPECT_FALSE(Exists("cu.c"));
    // Nothing was saved (no current file), so the close still asks.
    EXPECT_TRUE(b->IsModified());
}

TEST_F(MicroarchWindowTest, ExportRefusesNamesItCannotUse) {
    TavroDatapathInstruction* b = OpenBuilder();
    ASSERT_NE(b, nullptr);
    const std::string tooLong(251, 'n');
    const char* const quoteText = "An export name must not hold a quote, a backslash or a line break.";
    const struct {
        std::string chosen;
        const char* message;
    } cases[] = {
        {".c", "Error's during export"},  // an empty name, not the hidden ".c.c"
        {tooLong + ".c", "Error's during export"},
        {"say\"hi\".c", quoteText},
        {"back\\slash.c", quoteText},
    };
    wxCommandEvent exportCmd(wxEVT_MENU, ID_BUILDER_EXPORT);
    for (const auto& c : cases) {
        zxtest::MessageSeen seen;
        wxTEST_DIALOG(b->GetEventHandler()->ProcessEvent(exportCmd), zxtest::ExpectFileDialog(Path(c.chosen)),
                      zxtest::ExpectMessage(wxOK, &seen));
        EXPECT_EQ(seen.message, c.message) << c.chosen;
        EXPECT_EQ(seen.caption, "Corrupt export") << c.chosen;
    }
    wxArrayString left;
    wxDir::GetAllFiles(dir, &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(left.empty()) << left.size() << " " << (left.empty() ? wxString() : left[0]);
}

}  // namespace
