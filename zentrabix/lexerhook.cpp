#include "zentrabix/lexerhook.h"

#ifdef ZX_HAVE_EDITOR
#include "zentrabix/editor/asmstyling.h"
#endif

void RegisterColouringLexer() {
#ifdef ZX_HAVE_EDITOR
    RegisterLexer();
#endif
}
