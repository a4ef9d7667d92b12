/*
 * Shared helpers for the exercise pages: page and canvas setup, drawing the picture, lamps and
 * values, the font choice, and a deferral that keeps evaluation out of the paint handler. A paint
 * handler draws and then calls painted(), which queues the evaluation with CallAfter. The
 * evaluation calls evaluated() with what it read and asks for a repaint. That repaint finds its
 * inputs unchanged and stops the cycle.
 */
#include "exercises/pages/exercisedraw.h"

#include "iosim/gui/iosimdraw.h"
#include "toolhost/toolhost.h"

void setUpExercisePage(wxScrolledWindow* page, int width, int height) {
    page->SetBackgroundColour(*wxWHITE);
    page->SetClientSize(width, height);
    // Scroll units round up, so the whole size is covered: a width of 785 gives (785 + 9) / 10 =
    // 79 units, which is 790 px.
    page->SetScrollbars(10, 10, (width + 9) / 10, (height + 9) / 10, 0, 0);
    page->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent&) {});
}

void setUpExerciseCanvas(wxScrolledWindow* canvas, int width, int height) {
    canvas->SetBackgroundColour(*wxWHITE);
    // The paint handlers clear and draw everything themselves, and the buffered paint DC they use
    // expects this background style.
    canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
    canvas->SetClientSize(width, height);
    // Keeps layout from shrinking the canvas below the picture's size.
    canvas->SetMinSize(wxSize(width, height));
}

void drawExerciseBackground(wxDC& dc, const wxBitmap& picture) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (picture.IsOk()) dc.DrawBitmap(picture, 0, 0, false);
}

void drawMarks(wxDC& dc, const Marks& marks) {
    for (const Mark& m : marks) {
        switch (m.kind) {
            case MarkKind::Diode: paintDiode(&dc, m.x, m.y, m.size, m.value); break;
            case MarkKind::Colour: colourDiode(&dc, m.x, m.y, m.size, m.value); break;
            case MarkKind::Ext: paintExtDiode(&dc, m.x, m.y, 0, m.value, UndrivenMark::Plain); break;
            case MarkKind::Segment:
                // A lit segment is red and an unlit one is light grey; size is the pen width.
                dc.SetPen(wxPen(m.value ? wxColour(255, 30, 30) : wxColour(220, 220, 220), m.size));
                dc.DrawLine(m.x, m.y, m.x2, m.y2);
                break;
        }
    }
}

void drawValues(wxDC& dc, const std::vector<ValueText>& values) {
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Prints at least two upper-case hex digits, so 10 prints as "0A".
    for (const ValueText& v : values) dc.DrawText(wxString::Format("%2.2X", static_cast<unsigned>(v.value)), v.x, v.y);
}

wxFont exerciseFont(wxWindow* parent) {
    if (auto* host = dynamic_cast<ToolHost*>(parent)) return host->TextFont();
    return wxFont(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Courier");
}

void EvaluateAfterPaint::painted(wxWindow* canvas, std::vector<int> inputs, std::function<void()> evaluate) {
    // Example: a lever click repaints with m_fromEvaluation false, so an evaluation is queued.
    // That evaluation's repaint has the flag true and equal inputs, so it is settled. If a lever
    // changed in between, the inputs differ and another evaluation is queued.
    const bool settled = m_fromEvaluation && inputs == m_lastInputs;
    m_fromEvaluation = false;
    // m_pending keeps a second call from being queued while one is still waiting.
    if (settled || m_pending) return;
    m_pending = true;
    canvas->CallAfter([this, evaluate] {
        // Cleared before evaluate() so that later repaints can queue again.
        m_pending = false;
        evaluate();
    });
}

void EvaluateAfterPaint::evaluated(std::vector<int> inputs) {
    m_lastInputs = std::move(inputs);
    m_fromEvaluation = true;
}
