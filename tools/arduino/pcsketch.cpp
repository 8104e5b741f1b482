// pcsketch.cpp - an Arduino sketch on the PC port, for the board tests'
// reference screens: main runs setup(); the Arduino calls do nothing but
// end the program.
#include <cstdlib>

#include "VL_ARDUINO.h"

void setup();

extern "C" void VL_ArduinoBegin(UINT8, UINT8, UINT8) {}

extern "C" void VL_ArduinoSerialInput(void) {}

extern "C" void VL_ArduinoTerminalInput(void) {}

extern "C" void VL_ArduinoEnd(void) { std::exit(0); }

int main() {
    setup();
    return 0;
}
