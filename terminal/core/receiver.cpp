#include "terminal/core/receiver.h"

#include "terminal/core/serialport.h"

namespace {

void putLatin1(std::string& out, unsigned char b) {
    if (b < 0x80) {
        out += static_cast<char>(b);
    } else {
        out += static_cast<char>(0xC0 | (b >> 6));
        out += static_cast<char>(0x80 | (b & 0x3F));
    }
}

// Length of the sequence a lead byte starts, 0 when it starts none.
size_t sequenceLength(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

// Whether `b` may follow the bytes so far; the second byte after some leads
// has a narrower range (no overlong forms, surrogates or values past U+10FFFF).
bool fits(const std::string& pending, unsigned char b) {
    if ((b & 0xC0) != 0x80) return false;
    if (pending.size() != 1) return true;
    switch (static_cast<unsigned char>(pending[0])) {
        case 0xE0: return b >= 0xA0;
        case 0xED: return b <= 0x9F;
        case 0xF0: return b >= 0x90;
        case 0xF4: return b <= 0x8F;
        default: return true;
    }
}

}  // namespace

void ReceiveDecoder::flushPendingAsLatin1(std::string& out) {
    for (char c : m_pending) putLatin1(out, static_cast<unsigned char>(c));
    m_pending.clear();
    m_need = 0;
}

void ReceiveDecoder::Feed(const char* data, size_t n, ConsoleSink& sink) {
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(data[i]);
        if (!m_pending.empty()) {
            if (fits(m_pending, b)) {
                m_pending += static_cast<char>(b);
                if (m_pending.size() == m_need) {
                    out += m_pending;
                    m_pending.clear();
                    m_need = 0;
                }
                continue;
            }
            flushPendingAsLatin1(out);
        }
        if (b == 0x00 || b == 0x0D) continue;
        if (b == 0x08) {
            if (!out.empty()) sink.Append(out);
            out.clear();
            sink.RemoveLast();
            continue;
        }
        if (b < 0x80) {
            out += static_cast<char>(b);
            continue;
        }
        m_need = sequenceLength(b);
        if (m_need == 0)
            putLatin1(out, b);
        else
            m_pending = static_cast<char>(b);
    }
    if (!out.empty()) sink.Append(out);
}

void ReceiveDecoder::Flush(ConsoleSink& sink) {
    if (m_pending.empty()) return;
    std::string out;
    flushPendingAsLatin1(out);
    sink.Append(out);
}

long receiveWaiting(SerialPort& port, ReceiveDecoder& decoder, ConsoleSink& sink, size_t limit) {
    char buf[4096];
    size_t total = 0;
    while (total < limit) {
        const size_t want = limit - total < sizeof buf ? limit - total : sizeof buf;
        const int got = port.Read(buf, want);
        if (got < 0) return -1;
        if (got == 0) break;
        decoder.Feed(buf, static_cast<size_t>(got), sink);
        total += static_cast<size_t>(got);
    }
    // Only a whole poll without bytes: the rest of a sequence may be what the
    // next poll brings.
    if (total == 0) decoder.Flush(sink);
    return static_cast<long>(total);
}
