#pragma once

// How many bits the keys and lamps take from their register's address: the
// one rule of the simulator, the register map and the dialogs' ranges.
namespace StatusBits {

// F1 to F10 at +0 to +9, for the key bits and for the F lamps alike.
constexpr int kKeyBits = 10;
// T1 to T8 at +0 to +7, the clock point at +8, T9 and T10 at +9 and +10.
constexpr int kTLampBits = 11;
constexpr int kClockPoint = 8;

} // namespace StatusBits
