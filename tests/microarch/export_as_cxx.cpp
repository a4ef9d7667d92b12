// The exported C compiled as C++: its header gives the functions C linkage,
// so they link under their (renamed) plain names.
#include "cu.c"
