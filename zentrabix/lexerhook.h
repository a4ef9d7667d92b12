// Registers the assembler colouring lexer with the editing component at
// start-up.
#pragma once

void RegisterColouringLexer();
