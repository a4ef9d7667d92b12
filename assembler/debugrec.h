// Source-level debug records (-g) from ".stab" lines.
#pragma once

namespace mornasm {

// The current line begins with ".stab".
void stabLine();
// The current line continues a ".stab" line that ended with "+".
void stabContinuation();
// End of a pass: a ".stab" run that the file ended inside.
void stabCheckEnd();

}  // namespace mornasm
