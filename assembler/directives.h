// The six directives: ORG, EQU, END, FCB, RMB, FCS.
#pragma once

namespace mornasm {

enum DirectiveCode { D_ORG = 7, D_EQU = 8, D_END = 10, D_FCB = 11, D_RMB = 16, D_FCS = 20 };

// Passes 1 and 2: runs the directive at g.Col_Ptr; 0 when the word is none.
int PseudoOp();
// Pass 0: is the word at g.Col_Ptr EQU?
int isPseudoEqu();
void DoOrg();
void DoEqu();
void DoEnd();
void do_define_data();
void do_reserve_memory();
void do_define_characters();

}  // namespace mornasm
