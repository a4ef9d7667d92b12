// Runs the colouring lexer inside the editing component.  Debian's build of
// the component exports no lexer catalogue, so the lexer runs as the
// component's container lexer: the control asks for styles through
// wxEVT_STC_STYLENEEDED and the handler styles whole lines from the first
// line not yet styled, exactly as a registered lexer would be called.
#pragma once

class wxStyledTextCtrl;

// Kept for its call at start-up; the container lexer needs no registration.
void RegisterLexer();

// Selects the assembler lexer ("asmlex") for the control.  The control's
// owner must call StyleAsmText from its wxEVT_STC_STYLENEEDED handler.
void SelectAsmLexer(wxStyledTextCtrl& stc);

// Styles the text up to `endPos` (the event's position), extended to whole lines.
void StyleAsmText(wxStyledTextCtrl& stc, int endPos);
