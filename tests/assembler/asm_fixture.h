// Runs mornasm in-process in a private temporary directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assembler/mornasm.h"
#include "tests/support/scratchfolder.h"

// status is the value mornasm_run returns; the tests compare it with 0, 1 or the number of error
// lines reported.
struct AsmResult {
    int status = 0;
    std::string out;  // everything written to standard output
};

// Each test runs with the working directory moved into its own scratch folder, so bare names such
// as t.stavro, t.s19 and t.qmem are read and written there.
class AsmTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        // canonical gives an absolute path with links resolved; errorLine and warningLine build
        // the expected messages from dir_, so it has to match the path the assembler prints.
        dir_ = std::filesystem::canonical(scratch_.dir).string();
        std::filesystem::current_path(dir_);
    }
    // Puts back the directory SetUp left, before the fixture and its scratch_ folder are
    // destroyed.
    void TearDown() override { std::filesystem::current_path(home_); }

    void write(const std::string& name, const std::string& text) {
        // Binary mode writes the text byte for byte, with no newline translation, so tests can
        // feed exact bytes such as a line with no final newline.
        std::ofstream f(name, std::ios::binary);
        f << text;
    }
    std::string read(const std::string& name) {
        std::ifstream f(name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    bool exists(const std::string& name) { return std::filesystem::exists(name); }

    AsmResult run(const std::vector<std::string>& args) {
        std::vector<std::string> words{"mornasm"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers point into words, which must live until mornasm_run returns; the trailing
        // null ends argv as a process's main would receive it.
        for (auto& w : words) argv.push_back(&w[0]);
        argv.push_back(nullptr);
        // The assembler writes into a temporary file, which is rewound and read back in 4096-byte
        // chunks; std::tmpfile removes the file when it is closed.
        FILE* out = std::tmpfile();
        AsmResult r;
        r.status = mornasm_run(static_cast<int>(words.size()), argv.data(), out);
        std::rewind(out);
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, out)) > 0) r.out.append(buf, n);
        std::fclose(out);
        return r;
    }
    // Assembles text as t.stavro.
    AsmResult assemble(const std::string& text, std::vector<std::string> args = {}) {
        write("t.stavro", text);
        // The source name goes last, after any options the caller gave.
        args.push_back("t.stavro");
        return run(args);
    }
    // The data bytes of the S1 records of a load file.
    std::vector<int> s19Bytes(const std::string& name = "t.s19") {
        std::vector<int> bytes;
        std::istringstream in(read(name));
        std::string line;
        while (std::getline(in, line)) {
            // An S1 record is "S1", a hex byte count, a four-digit address, data and a checksum
            // byte; the count covers the address and checksum, hence count - 3 data bytes from
            // column 8. For S106004000334046 the count is 6, giving the three bytes 00 33 40.
            if (line.size() < 10 || line.compare(0, 2, "S1") != 0) continue;
            int count = std::stoi(line.substr(2, 2), nullptr, 16);
            for (int i = 0; i < count - 3; ++i) bytes.push_back(std::stoi(line.substr(8 + 2 * i, 2), nullptr, 16));
        }
        return bytes;
    }
    // The memory image from the memory-source file (written also after errors).
    std::vector<int> qmemBytes(const std::string& name = "t.qmem") {
        std::vector<int> bytes;
        std::istringstream in(read(name));
        std::string line;
        while (std::getline(in, line)) {
            auto p = line.find("#setMemory  ");
            // Takes the two hex digits after a two-digit address and "=", as in "#setMemory
            // 00=00", which is 15 characters past the start of the tag.
            if (p != std::string::npos) bytes.push_back(std::stoi(line.substr(p + 15, 2), nullptr, 16));
        }
        return bytes;
    }
    // The message line for an error: path, line, text.
    std::string errorLine(int line, const std::string& text, const std::string& file = "t.stavro") {
        return dir_ + "/" + file + " (" + std::to_string(line) + ") Error: " + text + "\n";
    }
    std::string warningLine(int line, const std::string& text) {
        return dir_ + "/t.stavro (" + std::to_string(line) + ") Warning: " + text + "\n";
    }

    const ScratchFolder scratch_{"mornasm-test-"};
    std::string dir_;
    std::filesystem::path home_;
};
