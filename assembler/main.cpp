/*
 * Program entry: passes the arguments to mornasm_main and returns its status.
 */
#include "assembler/mornasm.h"

int main(int argc, char** argv) { return mornasm_main(argc, argv); }
