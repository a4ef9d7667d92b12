// The page classes of the exercise families.  A page is a white scrolled
// window of its row's size holding one canvas; the canvas type names the
// row (its table entry and its picture), so a page of a family is one row
// of the page table plus two type names:
//
//   using TransistorNmosCanvas = GateExerciseCanvas<GatePageId::Nmos, transistor_nmos_gates_png,
//                                                   transistor_nmos_gates_png_size>;
//   using TransistorNmos = TransistorExercise<TransistorNmosCanvas>;
#pragma once

#include <cstddef>

#include <wx/frame.h>
#include <wx/scrolwin.h>

#include "exercises/pages/dpcanvas.h"
#include "exercises/pages/gatecanvas.h"

// Size and scroll units of the page from its row.
void setUpGatePage(wxScrolledWindow* page, GatePageId id);
void setUpDatapathPage(wxScrolledWindow* page, ControlKind kind);

// The canvas of a lever-and-lamp page, built from its row.
template <GatePageId Id, const unsigned char* Png, const std::size_t& PngSize>
class GateExerciseCanvas : public GateCanvas {
public:
    static constexpr GatePageId id = Id;
    explicit GateExerciseCanvas(wxWindow* page) : GateCanvas(page, Id, Png, PngSize) {}
};

// The canvas of a datapath page, built from its row.
template <ControlKind Kind, const unsigned char* Png, const std::size_t& PngSize>
class DatapathExerciseCanvas : public DatapathCanvas {
public:
    static constexpr ControlKind kind = Kind;
    explicit DatapathExerciseCanvas(wxWindow* page) : DatapathCanvas(page, Kind, Png, PngSize) {}
};

// Transistor-level pages take the main window alone and start at the
// default size.
template <class Canvas>
class TransistorExercise : public wxScrolledWindow {
public:
    explicit TransistorExercise(wxFrame* parent)
        : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL) {
        setUpGatePage(this, Canvas::id);
        canvas = new Canvas(this);
    }
    Canvas* canvas = nullptr;
};

// Combinational pages start at the size given; the position is not used.
// Either way the page ends with its own size.
template <class Canvas>
class CombinatoricExercise : public wxScrolledWindow {
public:
    CombinatoricExercise(wxFrame* parent, const wxPoint&, const wxSize& size)
        : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL) {
        setUpGatePage(this, Canvas::id);
        canvas = new Canvas(this);
    }
    Canvas* canvas = nullptr;
};

// Datapath pages, as the combinational ones.
template <class Canvas>
class DatapathExercise : public wxScrolledWindow {
public:
    DatapathExercise(wxFrame* parent, const wxPoint&, const wxSize& size)
        : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL) {
        setUpDatapathPage(this, Canvas::kind);
        canvas = new Canvas(this);
    }
    Canvas* canvas = nullptr;
};
