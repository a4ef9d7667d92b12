#include "outfiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "asm_state.h"
#include "driver.h"
#include "hwqlib.h"
#include "report.h"

namespace mornasm {

OutFiles of;

namespace {

// Is path the file that src.fp reads?  Such an output would destroy the source.
bool isTheSource(const std::string &path) {
  struct stat a, b;
  if (!g.src.fp || fstat(fileno(g.src.fp), &a) != 0) return false;
  if (stat(path.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// An existing file of the name is deleted first (never a directory).
FILE *createFresh(const std::string &path) {
  unlink(path.c_str());
  return std::fopen(path.c_str(), "w");
}

bool closeChecked(FILE *&f) {
  if (!f) return true;
  bool ok = std::fflush(f) == 0 && !std::ferror(f);
  ok = std::fclose(f) == 0 && ok;
  f = nullptr;
  return ok;
}

void reportWriteError(const std::string &name) {
  vpError("Cannot write output fil '%s'", name.c_str());
}

}  // namespace

void outfilesReset() { of = OutFiles(); }

int openfiles(const std::string &path) {
  if (!push_source(path)) return 0;
  of.File_name = FilenameFromPath(path.c_str());
  of.FileTitle = of.File_name;
  RemoveExtension(of.FileTitle);
  std::string base = of.FileTitle;
  if (g.O_oflag) {
    of.Object_name = g.OutputTitle;
    base = FilenameFromPath(g.OutputTitle.c_str());
    RemoveExtension(base);
  } else {
    of.Object_name = of.FileTitle + ".s19";
  }
  of.List_name = base + ".lst";
  of.coutName = base + "_cout.c";
  of.tavrofilename = of.FileTitle + ".qmem";

  const std::string *outputs[] = {&of.Object_name, g.O_list ? &of.List_name : nullptr,
                                  g.O_cout ? &of.coutName : nullptr, &of.tavrofilename};
  for (const std::string *o : outputs)
    if (o && isTheSource(*o)) {
      vpFatal("Cannot create output fil '%s'", o->c_str());
      return -1;
    }

  of.obj = std::fopen(of.Object_name.c_str(), "w");
  if (!of.obj) {
    vpFatal("Cannot create output fil '%s'", of.Object_name.c_str());
    return -1;
  }
  if (g.O_list) {
    of.lst = createFresh(of.List_name);
    if (!of.lst) g.O_list = 0;  // assembly goes on without a listing
  }
  if (g.O_symdebug) {
    of.dbg = std::tmpfile();
    if (!of.dbg) g.O_symdebug = 0;
  }
  if (g.O_cout) {
    of.cout = createFresh(of.coutName);
    if (of.cout) std::fputs("const unsigned char algo[] = {\n", of.cout);
    else g.O_cout = 0;
  }
  of.qmem = createFresh(of.tavrofilename);
  if (!of.qmem) {
    vpFatal("Cannot create output fil '%s'", of.tavrofilename.c_str());
    closeChecked(of.obj);
    std::remove(of.Object_name.c_str());
    return -1;
  }
  return 1;
}

void ebyte(unsigned char byte) {
  if (g.Pass != 2) {
    ++g.LC;
    return;
  }
  if (g.code_i < kCodeKept) g.Code[g.code_i] = byte;
  ++g.code_i;
  if (of.writeFailed) {
    ++g.LC;
    return;
  }
  outcode(byte);
  carrayByte(byte);
}

void emitZeros(uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    if (g.Pass != 2 || of.writeFailed) {
      // Nothing more to format: the counter alone moves.
      g.LC += count - i;
      break;
    }
    ebyte(0);
  }
  if (g.Pass == 2) g.code_i = 1;
}

void carrayByte(unsigned char byte) {
  if (!of.cout) return;
  static const char hexDigits[] = "0123456789ABCDEF";
  char buf[8];
  char *p = buf;
  if (of.coutRow) *p++ = ',';
  *p++ = '0';
  *p++ = 'x';
  *p++ = hexDigits[byte >> 4];
  *p++ = hexDigits[byte & 0xF];
  if (++of.coutRow == 16) {
    *p++ = ',';
    *p++ = '\n';
    of.coutRow = 0;
  }
  std::fwrite(buf, 1, static_cast<size_t>(p - buf), of.cout);
}

void carrayFinish() {
  if (!of.cout) return;
  std::fputs(of.coutRow ? "\n};\n" : "};\n", of.cout);
}

void writeQmemHeader() {
  if (!of.qmem) return;
  std::fprintf(of.qmem, "%s - %s Absolute crossassembler, Version %s", "Mornasm", "TAVRO", "1.2");
  std::fprintf(of.qmem, "\nFile: %s\n", of.tavrofilename.c_str());
  std::fputs("\n # ClearAllMemory", of.qmem);
  std::fputs("\n # ClearAllRegisters", of.qmem);
}

void debugInstructionLine() {
  if (!g.O_symdebug || !of.dbg) return;
  std::fprintf(of.dbg, "SY:C:X:%s:%d:%d:%s:%X\n", "", g.Line_no, 1, "",
               static_cast<unsigned>(g.listLC));
}

void CloseDown() {
  carrayFinish();
  putout();
  writeEndRecord();
  if (of.obj && of.dbg) {
    std::fprintf(of.obj, "SX:C:s:%s\n", g.startSymbol.c_str());
    std::rewind(of.dbg);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, of.dbg)) > 0) std::fwrite(buf, 1, n, of.obj);
  }
  if (of.dbg) std::fclose(of.dbg);
  of.dbg = nullptr;
  // A failed write (a full disk) is an error like any other: no load file.
  if (!closeChecked(of.cout)) reportWriteError(of.coutName);
  if (!closeChecked(of.qmem)) reportWriteError(of.tavrofilename);
  if (!closeChecked(of.obj)) reportWriteError(of.Object_name);
  if (of.lst && std::ferror(of.lst)) reportWriteError(of.List_name);
  if (g.Errors != 0) std::remove(of.Object_name.c_str());
  if (of.lst) {
    if (g.Errors != 0) std::fprintf(of.lst, "\n\n****** Total Errors: %d\n", g.Errors);
    std::fclose(of.lst);
    of.lst = nullptr;
  }
}

void closeAll() {
  for (FILE **f : {&of.obj, &of.lst, &of.cout, &of.qmem, &of.dbg})
    if (*f) {
      std::fclose(*f);
      *f = nullptr;
    }
}

}  // namespace mornasm
