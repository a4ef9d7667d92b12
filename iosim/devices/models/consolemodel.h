// Terminal: a character screen and a one-byte keyboard latch.  A program
// writes characters to 0xFB and reads the last typed key at 0xFC; writing 0
// (which the core also does after a read of 0xFC) acknowledges the key.
#pragma once

// Where the terminal's output goes: the page's text control, or a plain
// buffer in tests.
class ConsoleScreen {
public:
    virtual ~ConsoleScreen() = default;
    // Appends the character with this code (bytes are ISO-8859-1, so every
    // byte shows).
    virtual void AppendChar(char32_t c) = 0;
    virtual void NewLine() = 0;
    // Removes the last character of the text; nothing on an empty text.
    virtual void RemoveLast() = 0;
};

// The byte a key stores, from its character code k (0 for keys without a
// character) and the modifiers; 0 when the key stores nothing.
unsigned char ConsoleKeyCode(int k, bool control, bool altOrMeta, bool shift);

class ConsoleModel {
public:
    unsigned char key = 0;
    bool keyWaiting = false;

    void Init() {
        key = 0;
        keyWaiting = false;
    }
    bool Query() const { return keyWaiting; }
    // The key; the acknowledge, not the read, clears the flag.
    unsigned char Input() const { return key; }
    // A program write: 0 acknowledges, 13 is ignored, 10 starts a line, 8
    // removes the last character, anything else is shown.
    void Output(unsigned char ch, ConsoleScreen& screen);
    // A key typed into the page; a newer key replaces one not yet read.
    void KeyDown(int k, bool control, bool altOrMeta, bool shift);
};
