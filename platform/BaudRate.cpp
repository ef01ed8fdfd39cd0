/*
 * Maps baud rates to termios speed constants and picks the panel link's rate from the environment.
 * Both go through one table, so a rate taken from ZTSERIAL_BAUD is always one speedOf can set.
 */
#include "platform/BaudRate.h"

#include <cstdlib>

namespace BaudRate {

namespace {

struct Rate
{
    unsigned baud;
    speed_t speed;
};

// Only these rates are accepted; any other number makes speedOf return false.
constexpr Rate kRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

} // namespace

bool speedOf(unsigned baud, speed_t& speed)
{
    for (const Rate& rate : kRates) {
        if (rate.baud == baud) {
            speed = rate.speed;
            return true;
        }
    }
    return false;
}

bool fromEnvironment(unsigned& baud, std::string& error)
{
    const char* text = std::getenv("ZTSERIAL_BAUD");
    // Unset or empty falls back to kPanel.
    if (!text || !*text) {
        baud = kPanel;
        return true;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    speed_t speed = 0;
    // A leading digit refuses the sign and spaces strtoul would skip, end must reach the string's
    // end, and the bound stops a huge value wrapping into a table rate when cast.
    if (*text >= '0' && *text <= '9' && *end == '\0' && value <= 4000000 &&
        speedOf(unsigned(value), speed)) {
        baud = unsigned(value);
        return true;
    }
    error = std::string("ZTSERIAL_BAUD=") + text + " is not a baud rate this system can set";
    return false;
}

} // namespace BaudRate
