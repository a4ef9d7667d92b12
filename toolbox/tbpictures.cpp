#include "toolbox/tbpictures.h"

#include <map>

#include <wx/image.h>
#include <wx/mstream.h>

#include "embedded/toolbox_png.h"

wxBitmap bm_inverter, bm_inverter_blur;
wxBitmap bm_and2, bm_and2_blur;
wxBitmap bm_and3, bm_and3_blur;
wxBitmap bm_and4, bm_and4_blur;
wxBitmap bm_nand2, bm_nand2_blur;
wxBitmap bm_nand3, bm_nand3_blur;
wxBitmap bm_nand4, bm_nand4_blur;
wxBitmap bm_or2, bm_or2_blur;
wxBitmap bm_or4, bm_or4_blur;
wxBitmap bm_nor2, bm_nor2_blur;
wxBitmap bm_nor4, bm_nor4_blur;
wxBitmap bm_xor, bm_xor_blur;
wxBitmap bm_nxor, bm_nxor_blur;
wxBitmap bm_oe_gate, bm_oe_gate_blur;
wxBitmap bm_bus, bm_bus_blur;
wxBitmap bm_adder, bm_adder_blur;
wxBitmap bm_2mux, bm_2mux_blur;
wxBitmap bm_4mux, bm_4mux_blur;
wxBitmap bm_8mux, bm_8mux_blur;
wxBitmap bm_demux2, bm_demux2_blur;
wxBitmap bm_demux3, bm_demux3_blur;
wxBitmap bm_demux4, bm_demux4_blur;
wxBitmap bm_srflipflop, bm_srflipflop_blur;
wxBitmap bm_srflipflop_pos, bm_srflipflop_pos_blur;
wxBitmap bm_dflipflop, bm_dflipflop_blur;
wxBitmap bm_dflipflop_gate, bm_dflipflop_gate_blur;
wxBitmap bm_dflipflop_sr, bm_dflipflop_sr_blur;
wxBitmap bm_tflipflop, bm_tflipflop_blur;
wxBitmap bm_jkflipflop, bm_jkflipflop_blur;
wxBitmap bm_jkflipflop_sr, bm_jkflipflop_sr_blur;
wxBitmap bm_display, bm_display_blur;
wxBitmap bm_tb_switch_up, bm_tb_switch_up_blur;
wxBitmap bm_tb_switch_down, bm_tb_switch_down_blur;

namespace {

struct Entry {
    const char* name;
    wxBitmap* picture;
    wxBitmap* blur;
    const unsigned char* png;
    std::size_t size;
    const unsigned char* blurPng;
    std::size_t blurSize;
};

const Entry kEntries[] = {
    {"inverter", &bm_inverter, &bm_inverter_blur, tb_inverter_png, tb_inverter_png_size, tb_inverter_blur_png,
     tb_inverter_blur_png_size},
    {"and2", &bm_and2, &bm_and2_blur, tb_and2_png, tb_and2_png_size, tb_and2_blur_png, tb_and2_blur_png_size},
    {"and3", &bm_and3, &bm_and3_blur, tb_and3_png, tb_and3_png_size, tb_and3_blur_png, tb_and3_blur_png_size},
    {"and4", &bm_and4, &bm_and4_blur, tb_and4_png, tb_and4_png_size, tb_and4_blur_png, tb_and4_blur_png_size},
    {"nand2", &bm_nand2, &bm_nand2_blur, tb_nand2_png, tb_nand2_png_size, tb_nand2_blur_png, tb_nand2_blur_png_size},
    {"nand3", &bm_nand3, &bm_nand3_blur, tb_nand3_png, tb_nand3_png_size, tb_nand3_blur_png, tb_nand3_blur_png_size},
    {"nand4", &bm_nand4, &bm_nand4_blur, tb_nand4_png, tb_nand4_png_size, tb_nand4_blur_png, tb_nand4_blur_png_size},
    {"or2", &bm_or2, &bm_or2_blur, tb_or2_png, tb_or2_png_size, tb_or2_blur_png, tb_or2_blur_png_size},
    {"or4", &bm_or4, &bm_or4_blur, tb_or4_png, tb_or4_png_size, tb_or4_blur_png, tb_or4_blur_png_size},
    {"nor2", &bm_nor2, &bm_nor2_blur, tb_nor2_png, tb_nor2_png_size, tb_nor2_blur_png, tb_nor2_blur_png_size},
    {"nor4", &bm_nor4, &bm_nor4_blur, tb_nor4_png, tb_nor4_png_size, tb_nor4_blur_png, tb_nor4_blur_png_size},
    {"xor", &bm_xor, &bm_xor_blur, tb_xor_png, tb_xor_png_size, tb_xor_blur_png, tb_xor_blur_png_size},
    {"nxor", &bm_nxor, &bm_nxor_blur, tb_nxor_png, tb_nxor_png_size, tb_nxor_blur_png, tb_nxor_blur_png_size},
    {"oe_gate", &bm_oe_gate, &bm_oe_gate_blur, tb_oe_gate_png, tb_oe_gate_png_size, tb_oe_gate_blur_png,
     tb_oe_gate_blur_png_size},
    {"bus", &bm_bus, &bm_bus_blur, tb_bus_png, tb_bus_png_size, tb_bus_blur_png, tb_bus_blur_png_size},
    {"adder", &bm_adder, &bm_adder_blur, tb_adder_png, tb_adder_png_size, tb_adder_blur_png, tb_adder_blur_png_size},
    {"2mux", &bm_2mux, &bm_2mux_blur, tb_2mux_png, tb_2mux_png_size, tb_2mux_blur_png, tb_2mux_blur_png_size},
    {"4mux", &bm_4mux, &bm_4mux_blur, tb_4mux_png, tb_4mux_png_size, tb_4mux_blur_png, tb_4mux_blur_png_size},
    {"8mux", &bm_8mux, &bm_8mux_blur, tb_8bmux_png, tb_8bmux_png_size, tb_8bmux_blur_png, tb_8bmux_blur_png_size},
    {"demux2", &bm_demux2, &bm_demux2_blur, tb_demux2_png, tb_demux2_png_size, tb_demux2_blur_png,
     tb_demux2_blur_png_size},
    {"demux3", &bm_demux3, &bm_demux3_blur, tb_demux3_png, tb_demux3_png_size, tb_demux3_blur_png,
     tb_demux3_blur_png_size},
    {"demux4", &bm_demux4, &bm_demux4_blur, tb_demux4_png, tb_demux4_png_size, tb_demux4_blur_png,
     tb_demux4_blur_png_size},
    {"srflipflop", &bm_srflipflop, &bm_srflipflop_blur, tb_srflipflop_png, tb_srflipflop_png_size,
     tb_srflipflop_blur_png, tb_srflipflop_blur_png_size},
    {"srflipflop_pos", &bm_srflipflop_pos, &bm_srflipflop_pos_blur, tb_srflipflop_pos_png, tb_srflipflop_pos_png_size,
     tb_srflipflop_pos_blur_png, tb_srflipflop_pos_blur_png_size},
    {"dflipflop", &bm_dflipflop, &bm_dflipflop_blur, tb_dflipflop_png, tb_dflipflop_png_size, tb_dflipflop_blur_png,
     tb_dflipflop_blur_png_size},
    {"dflipflop_gate", &bm_dflipflop_gate, &bm_dflipflop_gate_blur, tb_dflipflop_gate_png, tb_dflipflop_gate_png_size,
     tb_dflipflop_gate_blur_png, tb_dflipflop_gate_blur_png_size},
    {"dflipflop_sr", &bm_dflipflop_sr, &bm_dflipflop_sr_blur, tb_dflipflop_sr_png, tb_dflipflop_sr_png_size,
     tb_dflipflop_sr_blur_png, tb_dflipflop_sr_blur_png_size},
    {"tflipflop", &bm_tflipflop, &bm_tflipflop_blur, tb_tflipflop_png, tb_tflipflop_png_size, tb_tflipflop_blur_png,
     tb_tflipflop_blur_png_size},
    {"jkflipflop", &bm_jkflipflop, &bm_jkflipflop_blur, tb_jkflipflop_png, tb_jkflipflop_png_size,
     tb_jkflipflop_blur_png, tb_jkflipflop_blur_png_size},
    {"jkflipflop_sr", &bm_jkflipflop_sr, &bm_jkflipflop_sr_blur, tb_jkflipflop_sr_png, tb_jkflipflop_sr_png_size,
     tb_jkflipflop_sr_blur_png, tb_jkflipflop_sr_blur_png_size},
    {"display", &bm_display, &bm_display_blur, tb_display_png, tb_display_png_size, tb_display_blur_png,
     tb_display_blur_png_size},
    {"tb_switch_up", &bm_tb_switch_up, &bm_tb_switch_up_blur, tb_switch_up_png, tb_switch_up_png_size,
     tb_switch_up_blur_png, tb_switch_up_blur_png_size},
    {"tb_switch_down", &bm_tb_switch_down, &bm_tb_switch_down_blur, tb_switch_down_png, tb_switch_down_png_size,
     tb_switch_down_blur_png, tb_switch_down_blur_png_size},
};

wxBitmap decode(const unsigned char* data, std::size_t size) {
    wxMemoryInputStream in(data, size);
    wxImage image(in, wxBITMAP_TYPE_PNG);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

}  // namespace

void LoadToolboxPictures() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    for (const Entry& e : kEntries) {
        *e.picture = decode(e.png, e.size);
        *e.blur = decode(e.blurPng, e.blurSize);
    }
}

const wxBitmap& ToolboxPicture(const std::string& name, bool blur) {
    for (const Entry& e : kEntries)
        if (name == e.name) return blur ? *e.blur : *e.picture;
    return wxNullBitmap;
}
