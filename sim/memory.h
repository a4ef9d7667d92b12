// memory: the core's memory access with the I/O ports, the interrupt request
// latch, the output-port latches and register access by number.
//
// Addresses 0xFB and 0xFC are ports for every record: reads and writes go
// through the I/O bus (iosim/iolinks.h) and never touch the memory bytes
// there.  A read of 0xFB asks an input device at 0xFB; a read of 0xFC asks an
// input device at 0xFC, else a device pair.  A write of 0xFB reaches an
// output device at 0xFB and a pair; a write of 0xFC an output device at 0xFC.
// Every getMemory call also polls an interrupt flip-flop pair into the latch,
// and pairs the terminal's reads of 0xFC (two per control state) to drop its
// key after the second; each machine of sim/machine.h counts its own reads,
// so a read by one machine does not shift the pairing of another.
#pragma once

#include "sim/datapath.h"
#include "sim/machine.h"

// Register numbers for the access functions.
enum TavroRegister {
    TAVRO_REG_PC = 1,
    TAVRO_REG_SP = 2,
    TAVRO_REG_X = 3,
    TAVRO_REG_CC = 4,  // a written value is masked with 0x1F
    TAVRO_REG_A = 5,
    TAVRO_REG_B = 6,
    TAVRO_REG_Y = 7,
};

// The shared I/O side of sim/machine.h under its C names.
extern int& statusTavroIrq;  // non-zero while an interrupt request waits
extern uint8_t& outFB;       // last byte written to 0xFB by any record
extern uint8_t& outFC;       // last byte written to 0xFC by any record

// The mask of a value written to CC by register number.
constexpr uint8_t TAVRO_CC_WRITE_MASK = 0x1F;

// Sets all 256 memory bytes of the record to 0; no port is written.
void clearMemory(DATAPATH* dp);
// outFB for 0xFB, outFC for 0xFC, else 0.
unsigned char getOutportValue(unsigned char port);
// Register `number` of tavro; 0 for numbers outside 1..7.
unsigned char getRegisterContents(int number);
// Sets register `number` of tavro; nothing for numbers outside 1..7.
void setRegisterContents(int number, unsigned char value);
// The same for any record.
void setRegVal(DATAPATH* dp, int number, unsigned char value);

void setTavroIrq();
void clearTavroIrq();
int isTavroIrq();
