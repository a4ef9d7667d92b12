/* The exported header's record, measured where it is compiled: the link test
   compares it with the core's DATAPATH. */
#include <stddef.h>

#include "cu.h"

const size_t exp_layout[] = {sizeof(DATAPATH),         offsetof(DATAPATH, Qstate),      offsetof(DATAPATH, Istate),
                             offsetof(DATAPATH, regA), offsetof(DATAPATH, regTA),       offsetof(DATAPATH, alu),
                             offsetof(DATAPATH, mux),  offsetof(DATAPATH, mainmem.cont)};
