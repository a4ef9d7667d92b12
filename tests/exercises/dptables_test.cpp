// The three datapath pages against their tables written out here: which
// record field each lever column drives and where its lamp sits, where each
// value is drawn, which registers Clear zeroes; and a datapath write to a
// port address reaching the port, not the memory byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercises/core/dpexercise.h"
#include "sim/memory.h"

namespace {

struct Column {
    int x;
    DpField field;
    const char* name;
};
struct LampAt {
    DpField field;
    int x, y;
};
struct ValueAt {
    const char* name;
    int x, y;
};

// F expands to two initialisers, the field id and the member path as text, so one macro fills both
// `field` and `name` of a Column; F(regA.ldenab) gives DP_FIELD(regA.ldenab), "regA.ldenab".
#define F(m) DP_FIELD(m), #m

// Vector index is lever index: entry c is checked against page.columnX[c] and driven through
// rows.lever[0][c]. Reordering entries therefore breaks the tests even if every x stays the same.
const std::vector<Column> kAluColumns = {
    {595, F(regX.oeenab)}, {615, F(regA.oeenab)}, {630, F(regY.oeenab)}, {645, F(regR.oeenab)}, {665, F(regA.ldenab)},
    {680, F(regY.ldenab)}, {695, F(regT.ldenab)}, {710, F(regR.ldenab)}, {740, F(alu.f3)},      {755, F(alu.f2)},
    {770, F(alu.f1)},      {785, F(alu.f0)},      {805, F(mux.g0)},
};
// Both memory-capable tables end with mainmem.mw, and AWriteToAPortAddressReachesThePort relies on
// that by raising lever columns() - 1 as Memory W.
const std::vector<Column> kMemoryColumns = {
    {700, F(regX.oeenab)},  {720, F(regA.oeenab)}, {735, F(regR.oeenab)}, {770, F(regA.ldenab)}, {785, F(regT.ldenab)},
    {800, F(regTA.ldenab)}, {815, F(regR.ldenab)}, {850, F(alu.f3)},      {865, F(alu.f2)},      {880, F(alu.f1)},
    {895, F(alu.f0)},       {920, F(mux.g0)},      {940, F(mainmem.mr)},  {955, F(mainmem.mw)},
};
// Every table starts with regX.oeenab. The tests raise lever 0 to put Source on the bus without
// looking the column up.
const std::vector<Column> kFlagsColumns = {
    {760, F(regX.oeenab)}, {780, F(regA.oeenab)},  {795, F(regR.oeenab)}, {810, F(regCC.oeenab)}, {830, F(regA.ldenab)},
    {845, F(regT.ldenab)}, {860, F(regTA.ldenab)}, {875, F(regR.ldenab)}, {890, F(regCC.ldenab)}, {910, F(alu.f3)},
    {925, F(alu.f2)},      {940, F(alu.f1)},       {955, F(alu.f0)},      {975, F(mux.g9)},       {990, F(mux.g8)},
    {1005, F(mux.g7)},     {1020, F(mux.g6)},      {1035, F(mux.g5)},     {1050, F(mux.g4)},      {1065, F(mux.g3)},
    {1080, F(mux.g2)},     {1095, F(mux.g1)},      {1110, F(mux.g0)},     {1130, F(mainmem.mr)},  {1145, F(mainmem.mw)},
};

#undef F
// Redefined to the bare field id, since lamp entries carry no name.
#define F DP_FIELD

// Lamp order is free, because lamps are found by exact position in the painted view. Each (x, y)
// must be unique among the page's Colour marks, or lampAt returns the first match.
const std::vector<LampAt> kAluLamps = {
    {F(regX.oeenab), 449, 352}, {F(regA.oeenab), 76, 367},  {F(regY.oeenab), 176, 367}, {F(regR.oeenab), 342, 353},
    {F(regA.ldenab), 75, 107},  {F(regY.ldenab), 173, 107}, {F(regT.ldenab), 405, 107}, {F(regR.ldenab), 341, 303},
    {F(alu.f3), 253, 157},      {F(alu.f2), 253, 171},      {F(alu.f1), 253, 185},      {F(alu.f0), 253, 199},
    {F(mux.g0), 274, 213},
};
const std::vector<LampAt> kMemoryLamps = {
    {F(regX.oeenab), 517, 105}, {F(regA.oeenab), 92, 434},   {F(regR.oeenab), 261, 357}, {F(regA.ldenab), 91, 91},
    {F(regT.ldenab), 324, 91},  {F(regTA.ldenab), 516, 238}, {F(regR.ldenab), 261, 294}, {F(alu.f3), 174, 134},
    {F(alu.f2), 174, 148},      {F(alu.f1), 174, 162},       {F(alu.f0), 174, 176},      {F(mux.g0), 202, 190},
    {F(mainmem.mw), 494, 343},  {F(mainmem.mr), 494, 371},
};
const std::vector<LampAt> kFlagsLamps = {
    {F(regX.oeenab), 583, 105},  {F(regA.oeenab), 92, 434}, {F(regR.oeenab), 261, 357},  {F(regCC.oeenab), 422, 434},
    {F(regA.ldenab), 91, 91},    {F(regT.ldenab), 324, 91}, {F(regTA.ldenab), 584, 238}, {F(regR.ldenab), 261, 294},
    {F(regCC.ldenab), 422, 371}, {F(alu.f3), 174, 134},     {F(alu.f2), 174, 148},       {F(alu.f1), 174, 162},
    {F(alu.f0), 174, 176},       {F(mux.g1), 177, 280},     {F(mux.g0), 189, 280},       {F(mux.g9), 329, 269},
    {F(mux.g8), 355, 269},       {F(mux.g7), 329, 283},     {F(mux.g6), 355, 283},       {F(mux.g5), 329, 298},
    {F(mux.g4), 355, 298},       {F(mux.g3), 329, 313},     {F(mux.g2), 355, 313},       {F(mainmem.mw), 560, 343},
    {F(mainmem.mr), 560, 371},
};

#undef F

// columns and lamps bind to the namespace-scope vectors above, which are defined earlier in this
// file and so are initialised before kTables. Row lamp r is expected at (rowLampX, rowY0 + 30 *
// r).
struct PageTable {
    ControlKind kind;
    const std::vector<Column>& columns;
    const std::vector<LampAt>& lamps;
    int rowY0, rowLampX;
    std::vector<ValueAt> values;
};

// One entry per datapath page. Only Alu lists B; only Memory and Flags list TA and address; only
// Flags lists CC.
const PageTable kTables[] = {
    {ControlKind::Alu,
     kAluColumns,
     kAluLamps,
     115,
     528,
     {{"A", 94, 93},
      {"B", 192, 94},
      {"T", 423, 93},
      {"D", 293, 147},
      {"E", 412, 147},
      {"U", 352, 200},
      {"R", 360, 290},
      {"Source", 465, 289}}},
    {ControlKind::Memory,
     kMemoryColumns,
     kMemoryLamps,
     170,
     632,
     {{"A", 110, 77},
      {"T", 344, 77},
      {"D", 208, 132},
      {"E", 333, 132},
      {"U", 270, 187},
      {"R", 281, 280},
      {"TA", 534, 223},
      {"Source", 534, 41},
      {"address", 526, 290}}},
    {ControlKind::Flags,
     kFlagsColumns,
     kFlagsLamps,
     170,
     695,
     {{"A", 110, 77},
      {"T", 344, 77},
      {"D", 208, 132},
      {"E", 333, 132},
      {"U", 270, 187},
      {"R", 281, 280},
      {"CC", 442, 357},
      {"TA", 602, 224},
      {"Source", 602, 42},
      {"address", 595, 291}}},
};

// Every row's Source text is "00", so any row that drives Source puts zero on the bus. Levers keep
// whatever ControlRows starts them at.
ControlRows freshRows() {
    ControlRows r;
    r.source.fill("00");
    return r;
}

// Returns -1 when no Colour mark sits exactly at (x, y), so a misplaced lamp fails against both
// the 0 and the 1 expectation.
int lampAt(const DpView& v, int x, int y) {
    for (const Mark& m : v.lamps)
        if (m.x == x && m.y == y && m.kind == MarkKind::Colour) return m.value;
    return -1;
}

// -1 when no value text is drawn at (x, y), which no expected byte value equals.
int valueAt(const DpView& v, int x, int y) {
    for (const ValueText& t : v.values)
        if (t.x == x && t.y == y) return t.value;
    return -1;
}

// One lever on alone: its field is 1, every other column's field 0, and of
// the control lamps exactly the field's own is lit.
TEST(DpTables, EachColumnDrivesItsFieldAndLightsItsLamp) {
    for (const PageTable& t : kTables) {
        const DpPage& page = dpPage(t.kind);
        // ASSERT, not EXPECT: a count mismatch would make the columnX[c] and lever index loop
        // below meaningless.
        ASSERT_EQ(page.columns(), int(t.columns.size()));
        for (size_t c = 0; c < t.columns.size(); ++c) {
            SCOPED_TRACE(std::string(page.title) + " column " + std::to_string(c) + " " + t.columns[c].name);
            EXPECT_EQ(page.columnX[c], t.columns[c].x);
            // A new model for each column keeps one column's field from leaking into the next
            // check.
            DpModel m;
            ControlRows rows = freshRows();
            rows.lever[0][c] = 1;
            // Empty options, unlike the Clear and Clock calls in the tests below.
            const DpView v = m.paint(page, rows, {});
            // Only column c's field may read 1 from the record; every other listed field must read
            // 0, so each column drives exactly one field.
            for (const Column& other : t.columns)
                EXPECT_EQ(dpByte(m.dp, other.field), other.field == t.columns[c].field ? 1 : 0) << other.name;
            for (const LampAt& l : t.lamps)
                EXPECT_EQ(lampAt(v, l.x, l.y), l.field == t.columns[c].field ? 1 : 0) << l.x << "," << l.y;
        }
        // Row lamps: eleven, 30 px apart, 16 px across.
        DpModel m;
        // On a new model only row 0's lamp is lit. For the Alu page, row 2 is looked for at (528,
        // 115 + 60) = (528, 175).
        const DpView v = m.paint(page, freshRows(), {});
        for (int r = 0; r < kControlRows; ++r) {
            bool found = false;
            for (const Mark& k : v.lamps)
                if (k.kind == MarkKind::Diode && k.size == 1 && k.x == t.rowLampX && k.y == t.rowY0 + 30 * r) {
                    found = true;
                    EXPECT_EQ(k.value, r == 0 ? 1 : 0);
                }
            EXPECT_TRUE(found) << page.title << " row lamp " << r;
        }
        // The count match means the page draws no value that the table leaves unchecked.
        EXPECT_EQ(v.values.size(), t.values.size()) << page.title;
    }
}

TEST(DpTables, ValuesAreDrawnWhereTheTableSays) {
    for (const PageTable& t : kTables) {
        const DpPage& page = dpPage(t.kind);
        SCOPED_TRACE(page.title);
        DpModel m;
        // Distinct register contents make each drawn number identify where it came from.
        m.dp.regA.cval = 0x11;
        m.dp.regY.cval = 0x22;
        m.dp.regT.cval = 0x33;
        m.dp.regR.cval = 0x44;
        m.dp.regTA.cval = 0x66;
        m.dp.regCC.cval = 0x07;
        m.dp.mainmem.add = 0x88;
        ControlRows rows = freshRows();
        rows.source[0] = "55";
        rows.lever[0][0] = 1;  // Source drives the bus: D is 55
        // alu.f0 sits at a different column on each page, so it is found by field, not index.
        for (size_t c = 0; c < t.columns.size(); ++c)
            if (t.columns[c].field == DP_FIELD(alu.f0)) rows.lever[0][c] = 1;  // U is FD
        const DpView v = m.paint(page, rows, {});
        // Expected values by name. E shows T's 0x33, and D and Source both show the 0x55 typed
        // into row 0. Names a page does not list are simply not looked up.
        const std::pair<const char*, int> expected[] = {
            {"A", 0x11}, {"B", 0x22},  {"T", 0x33},  {"D", 0x55},      {"E", 0x33},       {"U", 0xFD},
            {"R", 0x44}, {"TA", 0x66}, {"CC", 0x07}, {"Source", 0x55}, {"address", 0x88},
        };
        // Matching by name lets one expected list serve all three pages.
        for (const ValueAt& at : t.values)
            for (const auto& e : expected)
                if (std::string(e.first) == at.name) {
                    EXPECT_EQ(valueAt(v, at.x, at.y), e.second) << at.name;
                }
    }
}

TEST(DpTables, ClearZeroesThePagesRegisters) {
    struct Case {
        ControlKind kind;
        const char* cleared;  // of A B T TA R CC Source, in that order
    };
    // Character i of `cleared` is 1 when register i of regs reads 0 after the Clear paint. Alu
    // "1110101" means A, B, T, R and Source were zeroed, while TA and CC kept 0x13 and 0x15.
    const Case cases[] = {
        {ControlKind::Alu, "1110101"},     // A, B, T, R, Source
        {ControlKind::Memory, "1011100"},  // A, T, TA, R
        {ControlKind::Flags, "1011110"},   // A, T, TA, R, CC
    };
    for (const Case& c : cases) {
        DpModel m;
        ControlRows rows = freshRows();
        rows.source[0] = "zz";  // does not parse: the Source register keeps what Clear left
        // regY stands in the B position and regX in the Source position of the cleared string.
        REGTYPE* regs[7] = {&m.dp.regA, &m.dp.regY, &m.dp.regT, &m.dp.regTA, &m.dp.regR, &m.dp.regCC, &m.dp.regX};
        // Seeds 0x10..0x16 are all nonzero, so a zero afterwards can only come from Clear.
        for (int i = 0; i < 7; ++i) regs[i]->cval = char(0x10 + i);
        // Clear flag set; paint performs the clear here.
        m.paint(dpPage(c.kind), rows, {false, false, true});
        std::string cleared;
        for (int i = 0; i < 7; ++i) cleared += regs[i]->cval == 0 ? '1' : '0';
        EXPECT_EQ(cleared, c.cleared) << dpPage(c.kind).title;
        // Clear also puts the current row back to 0.
        EXPECT_EQ(m.row, 0);
    }
}

// The viewer shows memory bytes, the datapath goes through the ports: a
// write to FB lands on the output port and leaves the byte alone.
TEST(DpTables, AWriteToAPortAddressReachesThePort) {
    // Only these two pages have Memory R/W levers; the Alu table has no mainmem column.
    for (ControlKind k : {ControlKind::Memory, ControlKind::Flags}) {
        const DpPage& page = dpPage(k);
        DpModel m;
        // TA holds the target address 0xFB of the write.
        m.dp.regTA.cval = char(0xFB);
        ControlRows rows = freshRows();
        rows.source[0] = "A7";
        rows.lever[0][0] = 1;                   // Output Enable S
        rows.lever[0][page.columns() - 1] = 1;  // Memory W
        // outFB is reset first, so 0xA7 afterwards can only have come from this write.
        outFB = 0;
        m.paint(page, rows, {});
        // A plain paint, then a Clock paint. The row counter reaching 1 shows the clock advanced
        // exactly one row.
        m.paint(page, rows, {false, true, false});  // Clock
        EXPECT_EQ(outFB, 0xA7) << page.title;
        // The viewer's memory byte at FB must stay untouched while the port receives the value.
        EXPECT_EQ(m.dp.mainmem.cont[0xFB], 0) << page.title;
        EXPECT_EQ(m.row, 1);
    }
}

}  // namespace
