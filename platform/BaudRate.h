#pragma once

#include <string>
#include <termios.h>

// The panel link's baud rate: 115200, or $ZTSERIAL_BAUD (for other panels and
// tests) when it names a rate that termios can set.
namespace BaudRate {

constexpr unsigned kPanel = 115200;

// The termios speed for a rate; false for a rate the system cannot set.
bool speedOf(unsigned baud, speed_t& speed);

// The rate to use; false (with the reason in error) when $ZTSERIAL_BAUD is
// set to anything but such a rate.
bool fromEnvironment(unsigned& baud, std::string& error);

} // namespace BaudRate
