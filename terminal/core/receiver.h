// ReceiveDecoder: turns the bytes the board sends into edits of the console
// text, in order and without losing any.
//
//   NUL and carriage return      dropped (a CR LF pair gives one line break)
//   backspace                    removes the last character of the text
//   UTF-8 sequences              one character; a sequence cut at the end of a
//                                chunk is finished by the next chunk, or shown
//                                as ISO-8859-1 when no more bytes come
//   any other byte >= 0x80       shown as its ISO-8859-1 character
//
// The text reaches the sink as UTF-8.  No toolkit here.
#pragma once

#include <cstddef>
#include <string>

class SerialPort;

class ConsoleSink {
public:
    virtual ~ConsoleSink() = default;
    // Appends UTF-8 text at the end of the console.
    virtual void Append(const std::string& utf8) = 0;
    // Removes the console's last character, if any.
    virtual void RemoveLast() = 0;
};

class ReceiveDecoder {
public:
    // Processes one chunk; the edits go to the sink before this returns,
    // except for the start of a UTF-8 sequence that the chunk cuts.
    void Feed(const char* data, size_t n, ConsoleSink& sink);
    // Bytes of an unfinished sequence waiting for the next chunk.
    size_t Pending() const { return m_pending.size(); }
    // Shows an unfinished sequence as ISO-8859-1 characters: the board sent
    // nothing more, so nothing will finish it.
    void Flush(ConsoleSink& sink);
    // Forgets an unfinished sequence (a new connection starts clean).
    void Reset() { m_pending.clear(); }

private:
    void flushPendingAsLatin1(std::string& out);
    std::string m_pending;  // lead byte and continuation bytes so far
    size_t m_need = 0;      // length of the pending sequence when complete
};

// One receive poll: reads from the port until nothing waits or `limit` bytes
// were read, feeding every chunk through the decoder to the sink.  A poll
// that finds nothing at all flushes an unfinished sequence.  Returns
// the bytes read, or negative when a read failed (the port's LastError says
// why).
long receiveWaiting(SerialPort& port, ReceiveDecoder& decoder, ConsoleSink& sink, size_t limit);
