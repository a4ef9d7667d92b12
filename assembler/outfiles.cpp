#include "assembler/outfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "assembler/asm_state.h"
#include "assembler/driver.h"
#include "assembler/report.h"
#include "hwqlib/file/fileparts.h"
#include "hwqlib/file/fileaccess.h"
#include "hwqlib/hwqlib.h"
#include "hwqlib/file/savefile.h"

namespace mornasm {

namespace {

bool sameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Is path a name of the file that src.fp reads?  Such an output would
// destroy the source.  A link there is no such name: the output replaces it.
bool isTheSource(const std::string& path) {
    struct stat a, b;
    if (!g.src.fp || fstat(fileno(g.src.fp), &a) != 0) return false;
    if (lstat(path.c_str(), &b) != 0) return false;
    return sameInode(a, b);
}

std::string folderOf(const std::string& path) {
    std::string d = PathFromPathName(path);
    return d.empty() ? "." : d;
}

// Do two output names denote one file?  Existing names by identity (a link
// as itself, which its output replaces); names still to be created by their
// file name in the same folder.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    bool ea = lstat(a.c_str(), &sa) == 0, eb = lstat(b.c_str(), &sb) == 0;
    if (ea || eb) return ea && eb && sameInode(sa, sb);
    if (std::strcmp(FilenameFromPath(a.c_str()), FilenameFromPath(b.c_str())) != 0) return false;
    std::string da = folderOf(a), db = folderOf(b);
    if (stat(da.c_str(), &sa) == 0 && stat(db.c_str(), &sb) == 0) return sameInode(sa, sb);
    return makePathAbsoluteUX(da) == makePathAbsoluteUX(db);
}

}  // namespace

namespace {

// Deletes the file this run made at `name`, or empties it where the folder
// keeps its name.
void removeMade(const std::string& name, OutFiles::Made& made) {
    if (!made.made) return;
    made.made = false;
    // Only the file this run made: whatever took its name meanwhile (a link,
    // somebody's file) stays.
    const auto ours = [&made](const struct stat& st) {
        return S_ISREG(st.st_mode) && st.st_dev == made.dev && st.st_ino == made.ino;
    };
    struct stat st;
    if (lstat(name.c_str(), &st) != 0 || !ours(st) || unlink(name.c_str()) == 0) return;
    // A folder that keeps the name (closed to writing, sticky) keeps the
    // file: emptied, it holds no program that could pass for this source's.
    // Where even that fails, nothing more can be done.
    const int fd = EmptyInPlace(name, st, false);
    if (fd >= 0) ::close(fd);
}

}  // namespace

void removeLoadFile() { removeMade(g.of.Object_name, g.of.objMade); }

namespace {

// Why no output was made at `path`, where no file stands there that could
// pass for it: nothing at all (a folder where no file may be made), or a
// folder, a FIFO or a device, which stays as it is.  Empty where something
// stands there that could.
std::string whyLeftOut(const std::string& path, int error) {
    struct stat there;
    const bool seen = lstat(path.c_str(), &there) == 0;
    if (error == EISDIR) return "a folder has that name";
    if (error == ENODEV) {
        if (seen && S_ISFIFO(there.st_mode)) return "a FIFO has that name";
        if (seen && S_ISSOCK(there.st_mode)) return "a socket has that name";
        return "a device has that name";
    }
    if (!seen && errno == ENOENT) return error ? std::strerror(error) : "no file can be made there";
    return std::string();
}

// An output made anew at its name (CreateFreshFile): a link or an old file
// there is replaced, never written through, and the output shows nobody
// what the source hides.  Where none is made, `*leftOut` says why when no
// file stands at the name that could pass for the output (whyLeftOut).
FILE* createOutput(const std::string& path, const FileAccess& source, std::string* leftOut,
                   OutFiles::Made* made = nullptr) {
    int error = 0;
    const FreshFile out = CreateFreshFile(path, source, &error);
    if (out.fd < 0) {
        *leftOut = whyLeftOut(path, error);
        return nullptr;
    }
    struct stat got;
    const bool known = fstat(out.fd, &got) == 0;
    FILE* f = ::fdopen(out.fd, "w");
    if (!f) {
        ::close(out.fd);
        return nullptr;
    }
    // A device is written to, never made.
    if (made && known && out.way != FreshFile::Device) *made = {true, got.st_dev, got.st_ino};
    return f;
}

// An anonymous file in $TMPDIR (else /tmp) for the debug records; name is
// the pattern tried.
FILE* createTemporary(std::string& name) {
    const char* env = std::getenv("TMPDIR");
    const std::string dir = env && *env ? env : P_tmpdir;
    name = dir + "/mornasm-XXXXXX";
    std::string made;
    const auto open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    const int fd = fileparts::CreateUnique(dir, "mornasm-", 0600, open, &made, nullptr);
    if (fd < 0) return nullptr;
    unlink(made.c_str());
    FILE* f = fdopen(fd, "w+");
    if (!f) close(fd);
    return f;
}

bool closeChecked(FILE*& f) {
    if (!f) return true;
    bool ok = std::fflush(f) == 0 && !std::ferror(f);
    ok = std::fclose(f) == 0 && ok;
    f = nullptr;
    return ok;
}

void reportWriteError(const std::string& name) { vpError("Cannot write output fil '%s'", name.c_str()); }

}  // namespace

int openfiles(const std::string& path) {
    if (!push_source(path)) return 0;
    g.of.File_name = FilenameFromPath(path.c_str());
    g.of.FileTitle = g.of.File_name;
    RemoveExtension(g.of.FileTitle);
    std::string base = g.of.FileTitle;
    if (g.O_oflag) {
        g.of.Object_name = g.OutputTitle;
        base = FilenameFromPath(g.OutputTitle.c_str());
        RemoveExtension(base);
    } else {
        g.of.Object_name = g.of.FileTitle + ".s19";
    }
    g.of.List_name = base + ".lst";
    g.of.coutName = base + "_cout.c";
    g.of.tavrofilename = g.of.FileTitle + ".qmem";

    const std::string* outputs[] = {&g.of.Object_name, g.O_list ? &g.of.List_name : nullptr,
                                    g.O_cout ? &g.of.coutName : nullptr, &g.of.tavrofilename};
    // An output that is the source, or another output, would destroy it.
    for (const std::string* o : outputs)
        if (o && isTheSource(*o)) {
            vpFatal("Cannot create output fil '%s'", o->c_str());
            return -1;
        }
    for (size_t i = 0; i < std::size(outputs); ++i)
        for (size_t j = i + 1; j < std::size(outputs); ++j)
            if (outputs[i] && outputs[j] && sameFile(*outputs[i], *outputs[j])) {
                vpFatal("Cannot create output fil '%s'", outputs[i]->c_str());
                return -1;
            }

    // An output lets in nobody whom the source keeps out, nor more than
    // the folder gives its new files (one written in place: than the old
    // output did); CreateFreshFile has the rule.
    const FileAccess source = AccessOfFile(fileno(g.src.fp));

    std::string leftOut;
    g.of.obj = createOutput(g.of.Object_name, source, &leftOut, &g.of.objMade);
    if (!g.of.obj) {
        vpFatal("Cannot create output fil '%s'", g.of.Object_name.c_str());
        return -1;
    }
    // A listing or C array that cannot be made is left out, as long as no
    // file stands at its name that could pass for it.  A name that may not be
    // replaced (another user's link or file in a sticky folder) must not pass
    // for success: the student would take what stands there for the output.
    // The outputs made before it go as well: a refused run leaves none.
    const auto refuse = [](const std::string& name) {
        vpFatal("Cannot create output fil '%s'", name.c_str());
        closeAll();
        removeLoadFile();
        removeMade(g.of.List_name, g.of.lstMade);
        removeMade(g.of.coutName, g.of.coutMade);
        return -1;
    };
    if (g.O_list) {
        g.of.lst = createOutput(g.of.List_name, source, &g.of.lstLeftOut, &g.of.lstMade);
        if (!g.of.lst && g.of.lstLeftOut.empty()) return refuse(g.of.List_name);
        if (!g.of.lst) g.O_list = 0;
    }
    if (g.O_symdebug) {
        g.of.dbg = createTemporary(g.of.dbgTempName);
        if (!g.of.dbg) g.O_symdebug = 0;  // reported in pass 2, which counts errors
    }
    if (g.O_cout) {
        g.of.cout = createOutput(g.of.coutName, source, &g.of.coutLeftOut, &g.of.coutMade);
        if (!g.of.cout && g.of.coutLeftOut.empty()) return refuse(g.of.coutName);
        if (g.of.cout)
            std::fputs("const unsigned char algo[] = {\n", g.of.cout);
        else
            g.O_cout = 0;
    }
    g.of.qmem = createOutput(g.of.tavrofilename, source, &leftOut);
    if (!g.of.qmem) return refuse(g.of.tavrofilename);
    return 1;
}

void reportCreateErrors() {
    if (!g.of.dbgTempName.empty() && !g.of.dbg) vpError("Cannot create output fil '%s'", g.of.dbgTempName.c_str());
    // The run goes on without them, but a run that only says "No errors."
    // would have the student look for them.
    const auto leftOut = [](const std::string& name, const std::string& why) {
        if (why.empty()) return;
        const std::string text = "Cannot create output fil '" + name + "': " + why;
        WarningShown(text.c_str());
    };
    leftOut(g.of.List_name, g.of.lstLeftOut);
    leftOut(g.of.coutName, g.of.coutLeftOut);
}

void ebyte(unsigned char byte) {
    if (g.Pass != 2) {
        ++g.LC;
        return;
    }
    if (g.code_i < kCodeKept) g.Code[g.code_i] = byte;
    ++g.code_i;
    if (g.of.writeFailed) {
        ++g.LC;
        return;
    }
    outcode(byte);
    carrayByte(byte);
}

void emitZeros(uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        if (g.Pass != 2 || g.of.writeFailed) {
            // Nothing more to format: the counter alone moves.
            g.LC += count - i;
            break;
        }
        ebyte(0);
    }
    if (g.Pass == 2) g.code_i = 1;
}

void carrayByte(unsigned char byte) {
    if (!g.of.cout) return;
    static const char hexDigits[] = "0123456789ABCDEF";
    char buf[8];
    char* p = buf;
    if (g.of.coutRow) *p++ = ',';
    *p++ = '0';
    *p++ = 'x';
    *p++ = hexDigits[byte >> 4];
    *p++ = hexDigits[byte & 0xF];
    if (++g.of.coutRow == 16) {
        *p++ = ',';
        *p++ = '\n';
        g.of.coutRow = 0;
    }
    std::fwrite(buf, 1, static_cast<size_t>(p - buf), g.of.cout);
}

void carrayFinish() {
    if (!g.of.cout) return;
    std::fputs(g.of.coutRow ? "\n};\n" : "};\n", g.of.cout);
}

void writeQmemHeader() {
    if (!g.of.qmem) return;
    std::fprintf(g.of.qmem, "%s - %s Absolute crossassembler, Version %s", "Mornasm", "TAVRO", "1.2");
    std::fprintf(g.of.qmem, "\nFile: %s\n", g.of.tavrofilename.c_str());
    std::fputs("\n # ClearAllMemory", g.of.qmem);
    std::fputs("\n # ClearAllRegisters", g.of.qmem);
}

void debugInstructionLine() {
    if (!g.O_symdebug || !g.of.dbg) return;
    std::fprintf(g.of.dbg, "SY:C:X:%s:%d:%d:%s:%X\n", "", g.Line_no, 1, "", static_cast<unsigned>(g.listLC));
}

void CloseDown() {
    carrayFinish();
    putout();
    writeEndRecord();
    if (g.of.obj && g.of.dbg) {
        std::fprintf(g.of.obj, "SX:C:s:%s\n", g.startSymbol.c_str());
        std::rewind(g.of.dbg);
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, g.of.dbg)) > 0) std::fwrite(buf, 1, n, g.of.obj);
    }
    // Debug records lost in the temporary file leave the load file short.
    if (!closeChecked(g.of.dbg)) reportWriteError(g.of.Object_name);
    // A failed write (a full disk) is an error like any other: no load file.
    if (!closeChecked(g.of.cout)) reportWriteError(g.of.coutName);
    if (!closeChecked(g.of.qmem)) reportWriteError(g.of.tavrofilename);
    if (!closeChecked(g.of.obj)) reportWriteError(g.of.Object_name);
    // The listing last, so that its total counts the other files' failures.
    if (g.of.lst) {
        if (g.Errors != 0) std::fprintf(g.of.lst, "\n\n****** Total Errors: %d\n", g.Errors);
        if (!closeChecked(g.of.lst)) reportWriteError(g.of.List_name);
    }
    if (g.Errors != 0) removeLoadFile();
}

void closeAll() {
    for (FILE** f : {&g.of.obj, &g.of.lst, &g.of.cout, &g.of.qmem, &g.of.dbg})
        if (*f) {
            std::fclose(*f);
            *f = nullptr;
        }
}

}  // namespace mornasm
