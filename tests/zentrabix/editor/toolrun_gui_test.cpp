// Running a program with an argument vector (needs the toolkit's event loop).
#include <gtest/gtest.h>

#include "zentrabix/editor/toolrun.h"

namespace {

TEST(ToolRun, ArgumentsArriveUnchangedAndOutputIsCaptured) {
    const wxString odd = wxString::FromUTF8("/w/my \"odd\" dir\\x/it's $HOME \xC3\xA5.stavro");
    wxArrayString argv;
    argv.Add("/bin/sh");
    argv.Add("-c");
    argv.Add("printf '%s\\n' \"$1\" second; echo oops >&2; exit 3");
    argv.Add("sh");
    argv.Add(odd);
    wxArrayString out, err;
    EXPECT_EQ(ExecuteCapture(argv, &out, &err), 3);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], odd);
    EXPECT_EQ(out[1], "second");
    ASSERT_EQ(err.size(), 1u);
    EXPECT_EQ(err[0], "oops");
}

TEST(ToolRun, StatusesAsTheToolkitGivesThem) {
    wxArrayString argv;
    argv.Add("/bin/sh");
    argv.Add("-c");
    argv.Add("echo last words; exit 255");
    wxArrayString out, err;
    // 255 cannot be told from a failed start by the status alone; the lines
    // are still there.
    EXPECT_EQ(ExecuteCapture(argv, &out, &err), -1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], "last words");

    wxArrayString missing;
    missing.Add("/nonexistent/mornasm");
    wxArrayString out2, err2;
    EXPECT_EQ(ExecuteCapture(missing, &out2, &err2), -1);
    EXPECT_TRUE(out2.empty());
}

}  // namespace
