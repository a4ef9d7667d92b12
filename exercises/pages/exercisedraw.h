// What every exercise page shares: building the page and its canvas,
// decoding the picture, drawing lamps and values, and running the page's
// actions after a repaint instead of inside it.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/scrolwin.h>

#include "exercises/core/marks.h"

// White page with its client size and 10 px scroll units over the size; a
// close request is accepted (the editor area deletes the page).
void setUpExercisePage(wxScrolledWindow* page, int width, int height);
// White canvas of the page's size inside it.
void setUpExerciseCanvas(wxScrolledWindow* canvas, int width, int height);

// Clears to white and draws the picture at (0, 0) when it is valid.
void drawExerciseBackground(wxDC& dc, const wxBitmap& picture);
void drawMarks(wxDC& dc, const Marks& marks);
// "%2.2X" of each byte, in the current font.
void drawValues(wxDC& dc, const std::vector<ValueText>& values);

// The text font of the main window when the parent is the shell, else the
// same face made here.
wxFont exerciseFont(wxWindow* parent);

// Runs a page's evaluation (latches, core calls, port traffic) after the
// repaint that a control asked for, never inside it.  The repaint that
// follows an evaluation does not ask for another one unless the inputs
// changed meanwhile, so the two do not feed each other.
class EvaluateAfterPaint {
public:
    // From the paint handler; `inputs` describes what the evaluation reads.
    void painted(wxWindow* canvas, std::vector<int> inputs, std::function<void()> evaluate);
    // The evaluation ran on these inputs and asked for a repaint.
    void evaluated(std::vector<int> inputs);

private:
    bool m_pending = false;
    bool m_fromEvaluation = false;
    std::vector<int> m_lastInputs;
};
