// The breakpoint list: order kept, duplicates ignored, links repaired.
#include <gtest/gtest.h>

#include <vector>

#include "sim/breakpoints.h"

namespace {

std::vector<uint64_t> listed() {
    std::vector<uint64_t> out;
    const UserBreak* prev = nullptr;
    for (const UserBreak* b = userbreak; b; b = b->next) {
        EXPECT_EQ(b->previous, prev) << "back link of " << b->address;
        prev = b;
        out.push_back(b->address);
    }
    return out;
}

class Breakpoints : public ::testing::Test {
protected:
    void SetUp() override { InitBreak(); }
    void TearDown() override { InitBreak(); }
};

TEST_F(Breakpoints, InsertKeepsOrderAndIgnoresDuplicates) {
    for (uint64_t a : {0x20, 0x10, 0x30, 0x10, 0x1000}) InsertUserBreak(a);
    EXPECT_EQ(listed(), (std::vector<uint64_t>{0x20, 0x10, 0x30, 0x1000}));
    // A lookup finds the node of its own address; what a found breakpoint
    // does to a run is the computer's test.
    for (uint64_t a : {0x20, 0x10, 0x30, 0x1000}) {
        const UserBreak* b = GetUserBreak(a);
        ASSERT_NE(b, nullptr) << a;
        EXPECT_EQ(b->address, a);
    }
    EXPECT_EQ(GetUserBreak(0x11), nullptr);
}

TEST_F(Breakpoints, RemovingFirstMiddleOrLastKeepsTheOthersLinked) {
    struct Case {
        uint64_t remove;
        std::vector<uint64_t> left;
    } cases[] = {
        {0x01, {0x02, 0x03, 0x104}},
        {0x03, {0x01, 0x02, 0x104}},
        {0x104, {0x01, 0x02, 0x03}},
        {0x77, {0x01, 0x02, 0x03, 0x104}},
    };
    for (const Case& c : cases) {
        InitBreak();
        for (uint64_t a : {0x01, 0x02, 0x03, 0x104}) InsertUserBreak(a);
        RemoveUserBreak(c.remove);
        EXPECT_EQ(listed(), c.left);
        EXPECT_EQ(GetUserBreak(c.remove), nullptr);
        // The list stays usable: append after the removal, then empty it.
        InsertUserBreak(0x55);
        EXPECT_EQ(listed().back(), 0x55u);
        for (uint64_t a : listed()) RemoveUserBreak(a);
        EXPECT_EQ(userbreak, nullptr);
    }
}

TEST_F(Breakpoints, InitEmptiesTheList) {
    InitBreak();
    EXPECT_EQ(userbreak, nullptr);
    InsertUserBreak(5);
    InitBreak();
    EXPECT_EQ(userbreak, nullptr);
    EXPECT_EQ(GetUserBreak(5), nullptr);
}

}  // namespace
