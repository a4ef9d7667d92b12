// Registers the assembler colouring lexer with the editing component when
// the editor library is built in; without it nothing happens.
#pragma once

void RegisterColouringLexer();
