// The switch-net toolbox page of the editor area ("Switchbox"): a bar of
// eight flat buttons above the drawing canvas.  Every command of the page
// ends in Menu(id): the buttons, the canvas's Move/Delete pop-up and the
// component catalogue.  Menu maps each command to its operation on the net
// (toolbox/core/commands.h), which keeps the net's bookkeeping, and adds
// only the questions, the file dialogs and the buttons.
//
// Closing: the page's close handler asks "Save drawing?" when the drawing
// holds components that differ from what was last saved or loaded.  A close
// that can be refused (the tab's, or a quit's that can still be cancelled)
// offers Cancel and is vetoed on Cancel or when the save is cancelled or
// fails; at a shutdown that cannot be refused the question is Yes/No, and
// Yes followed by a cancelled or failed save asks again.  The page never
// destroys itself.
//
// Questions, messages and file choices go through Ask and ChooseFile, which
// tests replace (m_ask, m_chooseFile), and so do the pop-up menus (m_popup).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/scrolwin.h>

class ToolHost;
class TavroToolboxCanvas;
class wxFlatButton;
class wxFlatButtonBar;
class wxMenu;

class TavroToolbox : public wxScrolledWindow {
public:
    TavroToolbox(wxFrame* parent, ToolHost* host);
    ~TavroToolbox() override;

    void Menu(int id);
    void rcMenu(wxCommandEvent& event);
    void OnMenuLoad(wxCommandEvent&);
    void OnMenuSave(wxCommandEvent&);
    void OnMenuClear(wxCommandEvent&);
    void OnMenuAnalyze(wxCommandEvent&);
    void OnMenuDesign(wxCommandEvent&);
    void OnMenuClock(wxCommandEvent&);
    void OnMenuReset(wxCommandEvent&);
    void OnMenuAdd(wxCommandEvent&);
    void OnNavigate(wxNavigationKeyEvent& event);
    void OnClose(wxCloseEvent& event);

    // The commands that the button bar's handlers pass to Menu, left to
    // right (Add, which shows the catalogue, has none).
    static std::vector<int> ButtonCommands();
    // The catalogue with the current counts (the caller owns it).
    wxMenu* BuildCatalogue() const;
    // Pops the catalogue up at the mouse, unless in simulation mode or while
    // a component follows the mouse.
    void ShowCatalogue();
    // Asks for a file and writes the drawing; false when cancelled or failed
    // (a failure is reported).
    bool SaveDrawing();
    // Sets the buttons by the mode and the component count.
    void SetButtons();
    // The drawing holds components and differs from the file last saved or
    // loaded (switch and flip-flop states are not part of a drawing).
    bool IsModified() const;

    // A message box: returns wxYES, wxNO, wxCANCEL or wxOK.
    int Ask(const wxString& message, const wxString& caption, long style);
    // A file for saving or loading; empty when cancelled.
    wxString ChooseFile(bool save);

    // Pops a menu up on a window at a point of its client area; the choice
    // arrives as a menu command.
    void Popup(wxWindow* window, wxMenu* menu, const wxPoint& at);

    std::function<int(const wxString& message, const wxString& caption, long style)> m_ask;
    std::function<void(wxWindow* window, wxMenu* menu, const wxPoint& at)> m_popup;
    std::function<wxString(bool save)> m_chooseFile;

    TavroToolboxCanvas* m_canvas;
    wxFlatButtonBar* m_buttonBar;
    wxFlatButton* m_btnClock;
    wxFlatButton* m_btnSave;
    wxFlatButton* m_btnLoad;
    wxFlatButton* m_btnDesign;
    wxFlatButton* m_btnAnalyze;
    wxFlatButton* m_btnClear;
    wxFlatButton* m_btnAdd;
    wxFlatButton* m_btnReset;
    ToolHost* m_host;  // not owned

private:
    void LoadDrawing();
    void ReadChosenDrawing();
    // The drawing as its file would hold it.
    std::string DrawingText() const;

    std::string m_savedDrawing;  // DrawingText() at the last save or load

    wxDECLARE_EVENT_TABLE();
};
