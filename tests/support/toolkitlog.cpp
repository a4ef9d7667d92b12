/*
 * Installs a GLib structured log writer found at run time with dlsym, so the test programs link no
 * GLib. Each critical or warning record is reduced to its domain and message and appended to a
 * file-level list. The record is then handed on to GLib's default writer, so it still reaches
 * stderr. TakeToolkitComplaints empties that list by swapping it out.
 */
#include "tests/support/toolkitlog.h"

#include <dlfcn.h>

#include <cstring>

// GLib's structured log writer, declared here so that the tests need no GLib
// headers; the calls are looked up at run time in the toolkit's GLib.
namespace {

// Mirrors GLib's GLogField; a negative length means the value is a NUL-terminated string, which
// fieldText relies on.
struct LogField {
    const char* key;
    const void* value;
    long length;
};
using Writer = int (*)(int level, const LogField* fields, unsigned long count, void* data);
using SetWriter = void (*)(Writer writer, void* data, void (*destroy)(void*));

// GLib's critical and warning level bits; capture tests bits rather than comparing, since the
// level may carry other flags.
constexpr int kLevelCritical = 1 << 3;
constexpr int kLevelWarning = 1 << 4;

std::vector<std::string> complaints;
Writer defaultWriter = nullptr;

std::string fieldText(const LogField& f) {
    const char* text = static_cast<const char*>(f.value);
    return f.length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(f.length));
}

int capture(int level, const LogField* fields, unsigned long count, void* data) {
    if (level & (kLevelCritical | kLevelWarning)) {
        std::string domain, message;
        for (unsigned long i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0) domain = fieldText(fields[i]);
            if (std::strcmp(fields[i].key, "MESSAGE") == 0) message = fieldText(fields[i]);
        }
        complaints.push_back(domain + ": " + message);
    }
    // Returning 1 without a default writer reports the record as handled, so in that case nothing
    // is printed.
    return defaultWriter ? defaultWriter(level, fields, count, data) : 1;
}

}  // namespace

void CaptureToolkitLog() {
    // Where GLib is not in the process both lookups give null, no writer is installed and the list
    // stays empty.
    auto set = reinterpret_cast<SetWriter>(dlsym(RTLD_DEFAULT, "g_log_set_writer_func"));
    defaultWriter = reinterpret_cast<Writer>(dlsym(RTLD_DEFAULT, "g_log_writer_default"));
    if (set) set(capture, nullptr, nullptr);
}

std::vector<std::string> TakeToolkitComplaints() {
    std::vector<std::string> taken;
    taken.swap(complaints);
    return taken;
}
