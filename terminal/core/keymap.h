// The byte a typed key sends to the board.
#pragma once

// `code` is the key code of a character event.  With Ctrl held only its low
// four bits are sent (Ctrl+C gives 0x03, Ctrl+Z 0x0A), whatever the key;
// otherwise codes above 127 (cursor and function keys) send nothing.
// Returns the byte, or -1 for nothing.
int boardByteForKey(int code, bool ctrl);
