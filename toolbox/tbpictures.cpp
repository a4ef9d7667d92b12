/*
 * Decodes the toolbox's embedded PNG pictures and looks them up by symbol name. kEntries pairs
 * each name with two PNG blobs, the plain picture and its blurred form; LoadToolboxPictures
 * decodes every entry into g_pictures and g_blurs at the entry's table index. ToolboxPicture
 * searches the table by name and returns a reference into one of those static arrays. Before the
 * first load the arrays hold default-constructed bitmaps, which DisplayComp's IsOk checks skip.
 */
#include "toolbox/tbpictures.h"

#include <cstddef>

#include "appface/embeddedpicture.h"
#include "embedded/toolbox_png.h"

namespace {

// One table row: a symbol name, then the size and address of its plain PNG and of its blurred PNG.
struct Entry {
    const char* name;
    const unsigned char* png;
    std::size_t size;
    const unsigned char* blurPng;
    std::size_t blurSize;
};

// The names are the strings DisplayComp passes: a kind's picture name, or tb_switch_up /
// tb_switch_down for a Switch. 33 rows give 66 bitmaps.
const Entry kEntries[] = {
    {"inverter", tb_inverter_png, tb_inverter_png_size, tb_inverter_blur_png, tb_inverter_blur_png_size},
    {"and2", tb_and2_png, tb_and2_png_size, tb_and2_blur_png, tb_and2_blur_png_size},
    {"and3", tb_and3_png, tb_and3_png_size, tb_and3_blur_png, tb_and3_blur_png_size},
    {"and4", tb_and4_png, tb_and4_png_size, tb_and4_blur_png, tb_and4_blur_png_size},
    {"nand2", tb_nand2_png, tb_nand2_png_size, tb_nand2_blur_png, tb_nand2_blur_png_size},
    {"nand3", tb_nand3_png, tb_nand3_png_size, tb_nand3_blur_png, tb_nand3_blur_png_size},
    {"nand4", tb_nand4_png, tb_nand4_png_size, tb_nand4_blur_png, tb_nand4_blur_png_size},
    {"or2", tb_or2_png, tb_or2_png_size, tb_or2_blur_png, tb_or2_blur_png_size},
    {"or4", tb_or4_png, tb_or4_png_size, tb_or4_blur_png, tb_or4_blur_png_size},
    {"nor2", tb_nor2_png, tb_nor2_png_size, tb_nor2_blur_png, tb_nor2_blur_png_size},
    {"nor4", tb_nor4_png, tb_nor4_png_size, tb_nor4_blur_png, tb_nor4_blur_png_size},
    {"xor", tb_xor_png, tb_xor_png_size, tb_xor_blur_png, tb_xor_blur_png_size},
    {"nxor", tb_nxor_png, tb_nxor_png_size, tb_nxor_blur_png, tb_nxor_blur_png_size},
    {"oe_gate", tb_oe_gate_png, tb_oe_gate_png_size, tb_oe_gate_blur_png, tb_oe_gate_blur_png_size},
    {"bus", tb_bus_png, tb_bus_png_size, tb_bus_blur_png, tb_bus_blur_png_size},
    {"adder", tb_adder_png, tb_adder_png_size, tb_adder_blur_png, tb_adder_blur_png_size},
    {"2mux", tb_2mux_png, tb_2mux_png_size, tb_2mux_blur_png, tb_2mux_blur_png_size},
    {"4mux", tb_4mux_png, tb_4mux_png_size, tb_4mux_blur_png, tb_4mux_blur_png_size},
    {"8mux", tb_8bmux_png, tb_8bmux_png_size, tb_8bmux_blur_png, tb_8bmux_blur_png_size},
    {"demux2", tb_demux2_png, tb_demux2_png_size, tb_demux2_blur_png, tb_demux2_blur_png_size},
    {"demux3", tb_demux3_png, tb_demux3_png_size, tb_demux3_blur_png, tb_demux3_blur_png_size},
    {"demux4", tb_demux4_png, tb_demux4_png_size, tb_demux4_blur_png, tb_demux4_blur_png_size},
    {"srflipflop", tb_srflipflop_png, tb_srflipflop_png_size, tb_srflipflop_blur_png, tb_srflipflop_blur_png_size},
    {"srflipflop_pos", tb_srflipflop_pos_png, tb_srflipflop_pos_png_size, tb_srflipflop_pos_blur_png,
     tb_srflipflop_pos_blur_png_size},
    {"dflipflop", tb_dflipflop_png, tb_dflipflop_png_size, tb_dflipflop_blur_png, tb_dflipflop_blur_png_size},
    {"dflipflop_gate", tb_dflipflop_gate_png, tb_dflipflop_gate_png_size, tb_dflipflop_gate_blur_png,
     tb_dflipflop_gate_blur_png_size},
    {"dflipflop_sr", tb_dflipflop_sr_png, tb_dflipflop_sr_png_size, tb_dflipflop_sr_blur_png,
     tb_dflipflop_sr_blur_png_size},
    {"tflipflop", tb_tflipflop_png, tb_tflipflop_png_size, tb_tflipflop_blur_png, tb_tflipflop_blur_png_size},
    {"jkflipflop", tb_jkflipflop_png, tb_jkflipflop_png_size, tb_jkflipflop_blur_png, tb_jkflipflop_blur_png_size},
    {"jkflipflop_sr", tb_jkflipflop_sr_png, tb_jkflipflop_sr_png_size, tb_jkflipflop_sr_blur_png,
     tb_jkflipflop_sr_blur_png_size},
    {"display", tb_display_png, tb_display_png_size, tb_display_blur_png, tb_display_blur_png_size},
    {"tb_switch_up", tb_switch_up_png, tb_switch_up_png_size, tb_switch_up_blur_png, tb_switch_up_blur_png_size},
    {"tb_switch_down", tb_switch_down_png, tb_switch_down_png_size, tb_switch_down_blur_png,
     tb_switch_down_blur_png_size},
};

// Taken from the table itself, so a new row also enlarges both bitmap arrays.
constexpr std::size_t kCount = sizeof kEntries / sizeof *kEntries;

// The decoded pictures, in table order.
wxBitmap g_pictures[kCount];
// Blurred pictures, at the same index as their plain twin in g_pictures.
wxBitmap g_blurs[kCount];

}  // namespace

// Each call reassigns every slot, so a second load replaces the bitmaps in place and earlier
// references still point at valid storage.
void LoadToolboxPictures() {
    for (std::size_t i = 0; i < kCount; ++i) {
        g_pictures[i] = EmbeddedPicture(kEntries[i].png, kEntries[i].size);
        g_blurs[i] = EmbeddedPicture(kEntries[i].blurPng, kEntries[i].blurSize);
    }
}

// A linear search by string comparison; with a duplicate name the first row wins, and an unknown
// name gives wxNullBitmap.
const wxBitmap& ToolboxPicture(const std::string& name, bool blur) {
    for (std::size_t i = 0; i < kCount; ++i)
        if (name == kEntries[i].name) return blur ? g_blurs[i] : g_pictures[i];
    return wxNullBitmap;
}
