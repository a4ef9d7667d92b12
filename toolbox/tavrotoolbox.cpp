/*
 * Builds the toolbox page: a bar of eight flat buttons over a canvas that owns the SwitchNet. The
 * kButtons table creates each button, binds its handler and stores it in its member. Every handler
 * and every pop-up item ends in Menu with a command number, and Menu runs it, then refreshes the
 * buttons, the boxes and the canvas. m_savedDrawing holds the drawing text as it stood after
 * construction, load or the last save, and IsModified compares against it to decide what closing
 * asks. Ask, Popup and ChooseFile use the m_ask, m_popup and m_chooseFile hooks when set, else the
 * toolkit's dialogs.
 */
#include "toolbox/tavrotoolbox.h"

#include <memory>
#include <sstream>

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "appface/nativepath.h"
#include "appface/savechooser.h"
#include "toolbox/core/catalogue.h"
#include "toolbox/core/commands.h"
#include "toolbox/core/drawingfile.h"
#include "toolbox/core/toolboxids.h"
#include "toolbox/flatbutton.h"
#include "toolbox/tavrotoolboxcanvas.h"
#include "toolbox/tbpictures.h"
#include "toolhost/toolhost.h"

using namespace switchnet;

wxBEGIN_EVENT_TABLE(TavroToolbox, wxScrolledWindow)
    EVT_NAVIGATION_KEY(TavroToolbox::OnNavigate)
    EVT_CLOSE(TavroToolbox::OnClose)
wxEND_EVENT_TABLE()

namespace {

const char* const kWildcard = "TAVRO toolbox files (*.tb)|*.tb";

using Handler = void (TavroToolbox::*)(wxCommandEvent&);

// member points at the TavroToolbox field that keeps the button, so the constructor fills it and
// SetButtons and the destructor reach it.
struct ButtonRow {
    const char* label;
    const char* tip;
    wxFlatButton* TavroToolbox::*member;
    Handler handler;
    int command;  // what the handler passes to Menu; 0 for Add, which shows the catalogue
};

// The order here is the order of the buttons in the one-row bar, left to right.
const ButtonRow kButtons[] = {
    {"Load", "Load drawing from file", &TavroToolbox::m_btnLoad, &TavroToolbox::OnMenuLoad, ID_TB_LOAD},
    {"Save", "Save drawing to file", &TavroToolbox::m_btnSave, &TavroToolbox::OnMenuSave, ID_TB_SAVE},
    {"Clear", "Clear drawing", &TavroToolbox::m_btnClear, &TavroToolbox::OnMenuClear, ID_TB_CLEAR},
    {"Analyze", "Switch to simulation", &TavroToolbox::m_btnAnalyze, &TavroToolbox::OnMenuAnalyze, ID_TB_ANALYZE},
    {"Design", "Switch to design", &TavroToolbox::m_btnDesign, &TavroToolbox::OnMenuDesign, ID_TB_DESIGN},
    {"Clock", "Clock pulse", &TavroToolbox::m_btnClock, &TavroToolbox::OnMenuClock, ID_TB_CLOCK},
    {"Reset", "Reset flipflops", &TavroToolbox::m_btnReset, &TavroToolbox::OnMenuReset, ID_TB_RESET},
    {"Add", "Add a new component", &TavroToolbox::m_btnAdd, &TavroToolbox::OnMenuAdd, 0},
};

// The command of the button that a handler serves.
int CommandOf(Handler handler) {
    // A linear search by handler; Add's handler and any handler not listed give 0.
    for (const ButtonRow& row : kButtons)
        if (row.handler == handler) return row.command;
    return 0;
}

}  // namespace

// The commands behind the buttons in bar order, leaving out Add, whose row has 0.
std::vector<int> TavroToolbox::ButtonCommands() {
    std::vector<int> commands;
    for (const ButtonRow& row : kButtons)
        if (row.command != 0) commands.push_back(row.command);
    return commands;
}

TavroToolbox::TavroToolbox(wxFrame* parent, ToolHost* host) : wxScrolledWindow(parent), m_host(host) {
    LoadToolboxPictures();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetBackgroundColour(*wxWHITE);
    SetClientSize(4096, 2048);

    m_canvas = new TavroToolboxCanvas(this);
    // Ten-pixel scroll units over 410 by 205 units give a virtual area of 4100 by 2050 pixels,
    // just over the 4096 by 2048 client size set next.
    m_canvas->SetScrollbars(10, 10, 410, 205, 0, 0);
    m_canvas->SetClientSize(4096, 2048);
    m_canvas->SetBackgroundColour(*wxWHITE);
    // The canvas scrolls; its virtual size is no minimum for the page.
    m_canvas->SetMinSize(wxSize(200, 150));

    // One row of eight columns, one per row of kButtons.
    m_buttonBar = new wxFlatButtonBar(this, wxFlatButton::kSystemPalette, 1, 8);
    for (const ButtonRow& row : kButtons) {
        wxFlatButton* button = m_buttonBar->AddButton(row.label, wxNullBitmap, wxDefaultSize, 0);
        button->SetToolTip(wxGetTranslation(row.tip));
        // Bound on the button itself, which queues its click on its own handler, with this page as
        // the object that runs the handler.
        button->Bind(wxEVT_CMD_FLATBUTTON_CLICK, row.handler, this);
        this->*row.member = button;
    }
    // Needs every button member set and the canvas made, so it runs after the loop.
    SetButtons();
    // Each command of the two pop-ups by its number: any other goes on to the
    // main window, which the page sits in.
    for (const ComponentMenuItem& item : ComponentMenu()) Bind(wxEVT_MENU, &TavroToolbox::rcMenu, this, item.id);
    for (const CatalogueItem& item : Catalogue()) Bind(wxEVT_MENU, &TavroToolbox::rcMenu, this, item.id);

    sizer->Add(m_buttonBar, 0, wxEXPAND, 0);
    sizer->Add(m_canvas, 1, wxEXPAND | wxALL, 4);
    SetSizerAndFit(sizer);
    // The baseline for IsModified is the text of the empty net, so a fresh page counts as
    // unmodified.
    m_savedDrawing = DrawingText();
}

TavroToolbox::~TavroToolbox() {
    // Each click binding is undone before the bar, and the buttons in it, are destroyed.
    for (const ButtonRow& row : kButtons) (this->*row.member)->Unbind(wxEVT_CMD_FLATBUTTON_CLICK, row.handler, this);
    m_buttonBar->Destroy();
}

// The hook, when set, answers in place of the message box and returns the same codes, such as
// wxYES or wxCANCEL.
int TavroToolbox::Ask(const wxString& message, const wxString& caption, long style) {
    if (m_ask) return m_ask(message, caption, style);
    return wxMessageBox(message, caption, style, this);
}

void TavroToolbox::Popup(wxWindow* window, wxMenu* menu, const wxPoint& at) {
    if (m_popup)
        m_popup(window, menu, at);
    else
        window->PopupMenu(menu, at);
}

// An empty string means nothing was chosen. Both dialogs start in the host's working directory, or
// an empty one without a host, and loading accepts only an existing file.
wxString TavroToolbox::ChooseFile(bool save) {
    if (m_chooseFile) return m_chooseFile(save);
    const wxString dir = m_host ? m_host->WorkingDirectory() : wxString();
    if (save) return ShowSaveDialog({this, "Save drawing to file", kWildcard, dir});
    wxFileDialog dialog(this, "Load drawing from file", dir, "", kWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return wxString();
    return dialog.GetPath();
}

// In design mode an empty net enables only Load and Add, and components add Save, Clear and
// Analyze. Simulation enables Save, Design, Clock and Reset.
void TavroToolbox::SetButtons() {
    const SwitchNet& net = m_canvas->Net();
    const bool sim = net.sim != 0;
    const bool any = net.count != 0;
    m_btnLoad->Enable(!sim);
    m_btnSave->Enable(sim || any);
    m_btnClear->Enable(!sim && any);
    m_btnAnalyze->Enable(!sim && any);
    m_btnDesign->Enable(sim);
    m_btnClock->Enable(sim);
    m_btnReset->Enable(sim);
    m_btnAdd->Enable(!sim);
}

std::string TavroToolbox::DrawingText() const {
    std::ostringstream text;
    WriteDrawing(m_canvas->Net(), text);
    return text.str();
}

// An empty net never counts as modified, even when it differs from the saved text: clearing a
// saved drawing and closing asks nothing.
bool TavroToolbox::IsModified() const { return m_canvas->Net().count > 0 && DrawingText() != m_savedDrawing; }

bool TavroToolbox::SaveDrawing() {
    const SaveTarget target = SaveTargetOf(ChooseFile(true), kDrawingExtension, [this](const wxString& name) {
        return Ask(wxString::Format(_("A file named \"%s\" already exists. Do you want to replace it?"), name),
                   _("Save drawing to file"), wxYES_NO | wxICON_QUESTION) == wxYES;
    });
    // An empty target returns false with no message. A failed write is reported through Ask, so
    // the hook sees it too.
    if (target.empty()) return false;
    // The drawing holds no file of its own: every save goes to a name
    // chosen for it.
    int error = 0;
    if (!SaveDrawingFile(m_canvas->Net(), target.bytes, SaveTo::NewName, &error)) {
        wxString message = wxString::Format("Cannot save drawing to %s", target.name);
        if (error == kOtherUsersName) message += _("\nIt belongs to another user.");
        Ask(message, _("Cannot save"), wxOK | wxICON_ERROR);
        return false;
    }
    // Only a successful write moves the baseline, so a failed save leaves the page modified.
    m_savedDrawing = DrawingText();
    if (m_host) m_host->RefreshFileList();
    return true;
}

void TavroToolbox::LoadDrawing() {
    ReadChosenDrawing();
    // What was read is what the file holds: closing right after asks nothing.
    m_savedDrawing = DrawingText();
}

void TavroToolbox::ReadChosenDrawing() {
    const wxString chosen = ChooseFile(false);
    if (chosen.empty()) return;
    wxFileName name(chosen);
    name.MakeAbsolute();
    // The working directory follows the chosen file's folder before the read, whether or not the
    // read then succeeds.
    wxSetWorkingDirectory(name.GetPath());
    SwitchNet& net = m_canvas->Net();
    if (!LoadDrawingFile(net, NativePathBytes(name.GetFullPath()))) return;
    // Once the read succeeds, every used slot goes through the canvas's kPlaceBoxes edit.
    for (int i = 0; i < kSlots; ++i)
        if (net.comps[i].used) m_canvas->HandleCompEdit(i, TavroToolboxCanvas::kPlaceBoxes);
}

// Commands that return early skip the refresh at the end. Every other path ends by updating the
// buttons, the boxes and the canvas, including a declined Clear. Move and Delete act on
// net.selected.
void TavroToolbox::Menu(int id) {
    SwitchNet& net = m_canvas->Net();
    switch (id) {
        case ID_TB_MOVE: ChooseMove(net); break;
        case ID_TB_DELETE: DeleteComp(net, net.selected); break;
        case ID_TB_SAVE:
            if (net.count == 0) return;
            SaveDrawing();
            break;
        case ID_TB_LOAD:
            // Asks only when the drawing holds components. The surface is cleared and the buttons
            // updated before the file dialog opens.
            if (net.count > 0 &&
                Ask(_("Current drawing will be lost, are you sure?"), _("Load"), wxYES_NO | wxICON_QUESTION) != wxYES)
                return;
            CleanSurface(net);
            SetButtons();
            LoadDrawing();
            break;
        case ID_TB_CLEAR:
            if (net.count == 0) return;
            if (Ask(_("Drawing will be lost, are you sure?"), _("Clear"), wxYES_NO | wxICON_QUESTION) == wxYES)
                CleanSurface(net);
            break;
        // Named in full: a window's own members would hide these names.
        case ID_TB_CLOCK: switchnet::Clock(net); break;
        case ID_TB_DESIGN: switchnet::Design(net); break;
        case ID_TB_ANALYZE: switchnet::Analyze(net); break;
        case ID_TB_RESET: switchnet::Reset(net); break;
        default:
            // An add command whose kind is 0 does nothing, and a negative AddComp result returns
            // without the refresh.
            if (id >= ID_TB_FIRST_ADD && id <= ID_TB_LAST_ADD) {
                const int kind = KindOfCommand(id);
                if (kind && AddComp(net, kind) < 0) return;
            }
            break;
    }
    SetButtons();
    m_canvas->SyncBoxes();
    m_canvas->Refresh();
}

// Pop-up menu items carry their command as the event id.
void TavroToolbox::rcMenu(wxCommandEvent& event) { Menu(event.GetId()); }

// Each button handler looks up its own command in kButtons.
void TavroToolbox::OnMenuLoad(wxCommandEvent&) { Menu(CommandOf(&TavroToolbox::OnMenuLoad)); }
void TavroToolbox::OnMenuSave(wxCommandEvent&) { Menu(CommandOf(&TavroToolbox::OnMenuSave)); }
void TavroToolbox::OnMenuClear(wxCommandEvent&) { Menu(CommandOf(&TavroToolbox::OnMenuClear)); }
void TavroToolbox::OnMenuAnalyze(wxCommandEvent&) { Menu(CommandOf(&TavroToolbox::OnMenuAnalyze)); }
void TavroToolbox::OnMenuDesign(wxCommandEvent&) { Menu(CommandOf(&TavroToolbox::OnMenuDesign)); }
void TavroToolbox::OnMenuClock(wxCommandEvent&) { Menu(CommandOf(&TavroToolbox::OnMenuClock)); }
void TavroToolbox::OnMenuReset(wxCommandEvent&) { Menu(CommandOf(&TavroToolbox::OnMenuReset)); }
void TavroToolbox::OnMenuAdd(wxCommandEvent&) { ShowCatalogue(); }

wxMenu* TavroToolbox::BuildCatalogue() const {
    const SwitchNet& net = m_canvas->Net();
    auto* menu = new wxMenu;
    // Items go to the menu at their group's index, and index 0 is the top menu itself. The four
    // listed groups are appended as sub-menus after the separator; the returned menu, which the
    // caller owns, then owns them.
    wxMenu* groups[5] = {menu, new wxMenu, new wxMenu, new wxMenu, new wxMenu};
    for (const CatalogueItem& item : Catalogue())
        groups[static_cast<int>(item.group)]->Append(item.id, wxString::FromUTF8(CatalogueText(net, item.kind)));
    menu->AppendSeparator();
    for (Group g : {Group::Gates, Group::Decoders, Group::Flipflops, Group::Miscellaneous})
        menu->AppendSubMenu(groups[static_cast<int>(g)], wxGetTranslation(GroupTitle(g)));
    return menu;
}

void TavroToolbox::ShowCatalogue() {
    const SwitchNet& net = m_canvas->Net();
    // Ignored while a component follows the pointer or in simulation; the menu is freed when Popup
    // returns.
    if (IsFollowing(net) || net.sim) return;
    std::unique_ptr<wxMenu> menu(BuildCatalogue());
    Popup(this, menu.get(), ScreenToClient(wxGetMousePosition()));
}

// Skipped, so the default keyboard navigation applies.
void TavroToolbox::OnNavigate(wxNavigationKeyEvent& event) { event.Skip(); }

void TavroToolbox::OnClose(wxCloseEvent& event) {
    // An unmodified drawing lets the close go on with no question.
    if (!IsModified()) return;
    if (event.CanVeto()) {
        const int answer = Ask(_("Save drawing?"), "Switchbox", wxYES_NO | wxCANCEL | wxICON_QUESTION);
        // Anything but a plain No keeps the drawing: Escape and the
        // question's close box are a Cancel.
        if (answer != wxNO && (answer != wxYES || !SaveDrawing())) event.Veto();
        return;
    }
    // At shutdown the page cannot stay, but the drawing is not dropped
    // without a question: a save that was cancelled or failed asks again.
    while (Ask(_("Save drawing?"), "Switchbox", wxYES_NO | wxICON_QUESTION) == wxYES && !SaveDrawing()) {
    }
}
