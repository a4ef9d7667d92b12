// The 66 component pictures of the switch-net toolbox: for every symbol the
// picture of a placed component (bm_NAME) and its grey twin drawn while the
// component follows the mouse (bm_NAME_blur).  Shared by all toolbox pages;
// every page construction decodes them again (LoadToolboxPictures).
#pragma once

#include <string>

#include <wx/bitmap.h>

void LoadToolboxPictures();

// The picture of a symbol by name ("and2", "tb_switch_up"), blurred or not;
// the null bitmap for an unknown name.
const wxBitmap& ToolboxPicture(const std::string& name, bool blur);

extern wxBitmap bm_inverter, bm_inverter_blur;
extern wxBitmap bm_and2, bm_and2_blur;
extern wxBitmap bm_and3, bm_and3_blur;
extern wxBitmap bm_and4, bm_and4_blur;
extern wxBitmap bm_nand2, bm_nand2_blur;
extern wxBitmap bm_nand3, bm_nand3_blur;
extern wxBitmap bm_nand4, bm_nand4_blur;
extern wxBitmap bm_or2, bm_or2_blur;
extern wxBitmap bm_or4, bm_or4_blur;
extern wxBitmap bm_nor2, bm_nor2_blur;
extern wxBitmap bm_nor4, bm_nor4_blur;
extern wxBitmap bm_xor, bm_xor_blur;
extern wxBitmap bm_nxor, bm_nxor_blur;
extern wxBitmap bm_oe_gate, bm_oe_gate_blur;
extern wxBitmap bm_bus, bm_bus_blur;
extern wxBitmap bm_adder, bm_adder_blur;
extern wxBitmap bm_2mux, bm_2mux_blur;
extern wxBitmap bm_4mux, bm_4mux_blur;
extern wxBitmap bm_8mux, bm_8mux_blur;
extern wxBitmap bm_demux2, bm_demux2_blur;
extern wxBitmap bm_demux3, bm_demux3_blur;
extern wxBitmap bm_demux4, bm_demux4_blur;
extern wxBitmap bm_srflipflop, bm_srflipflop_blur;
extern wxBitmap bm_srflipflop_pos, bm_srflipflop_pos_blur;
extern wxBitmap bm_dflipflop, bm_dflipflop_blur;
extern wxBitmap bm_dflipflop_gate, bm_dflipflop_gate_blur;
extern wxBitmap bm_dflipflop_sr, bm_dflipflop_sr_blur;
extern wxBitmap bm_tflipflop, bm_tflipflop_blur;
extern wxBitmap bm_jkflipflop, bm_jkflipflop_blur;
extern wxBitmap bm_jkflipflop_sr, bm_jkflipflop_sr_blur;
extern wxBitmap bm_display, bm_display_blur;
extern wxBitmap bm_tb_switch_up, bm_tb_switch_up_blur;
extern wxBitmap bm_tb_switch_down, bm_tb_switch_down_blur;
