// The one place where errors, warnings and fatal errors are reported.
#pragma once

namespace mornasm {

// Reports an error in pass 2 (one per line); always ends the line.
void Error(const char* text);
// Reports a warning with -w in pass 2; several per line are allowed.
void Warning(const char* text);
// A warning in pass 2 with or without -w: what the run left out and the
// student would otherwise take for done.
void WarningShown(const char* text);
// Formatted forms; vpError reports even when the line already has an error.
void vpError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void vpWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Error() with a formatted text (one error per line, like Error).
void Errorf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes the fatal-error line and marks the run to end with status 1.  The
// caller unwinds (nothing here exits the process).
void vpFatal(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace mornasm
