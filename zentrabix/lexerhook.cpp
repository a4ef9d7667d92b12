/*
 * Forwards start-up registration to RegisterLexer from the assembler styling code.
 */
#include "zentrabix/lexerhook.h"

#include "zentrabix/editor/asmstyling.h"

void RegisterColouringLexer() { RegisterLexer(); }
