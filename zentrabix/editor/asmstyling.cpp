/*
 * Styles assembler text through the control's container lexer. StyleAsmText widens the requested
 * range to whole lines, starting at the first line not yet styled, and passes those bytes to
 * zx::ColouriseAsmDoc. It then writes the returned style bytes back from the range's start.
 */
#include "zentrabix/editor/asmstyling.h"

#include <algorithm>
#include <vector>

#include <wx/stc/stc.h>

#include "zentrabix/core/asmlexer.h"

void RegisterLexer() {}

void SelectAsmLexer(wxStyledTextCtrl& stc) { stc.SetLexer(wxSTC_LEX_CONTAINER); }

void StyleAsmText(wxStyledTextCtrl& stc, int endPos) {
    const int length = stc.GetLength();
    const int start = stc.PositionFromLine(stc.LineFromPosition(stc.GetEndStyled()));
    int end = std::min(endPos < 0 ? length : endPos, length);
    const int endLine = stc.LineFromPosition(end);
    // An end inside a line moves to the next line's start, or to the document's length when there
    // is no next line; e.g. end 25 on a line starting at 20, whose next line starts at 40, becomes
    // 40.
    if (end > stc.PositionFromLine(endLine)) {
        const int next = stc.PositionFromLine(endLine + 1);
        end = next < 0 ? length : std::min(next, length);
    }
    if (end <= start) return;

    // A few bytes past the range let the lexer see the next character.
    const int fetchEnd = std::min(length, end + 8);
    const wxCharBuffer bytes = stc.GetTextRangeRaw(start, fetchEnd);
    zx::LexText text;
    text.bytes = std::string_view(bytes.data(), static_cast<std::size_t>(fetchEnd - start));
    text.rangeLength = static_cast<std::size_t>(end - start);
    text.endsDocument = fetchEnd == length;
    text.utf8 = stc.GetCodePage() == wxSTC_CP_UTF8;

    // The style just before the range lets the lexer carry on from the preceding text; 0 at the
    // document's start.
    const int initStyle = start > 0 ? stc.GetStyleAt(start - 1) : 0;
    std::vector<unsigned char> styles;
    zx::ColouriseAsmDoc(text, initStyle, styles);
    stc.StartStyling(start);
    stc.SetStyleBytes(static_cast<int>(styles.size()), reinterpret_cast<char*>(styles.data()));
}
