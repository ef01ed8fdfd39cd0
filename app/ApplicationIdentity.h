#pragma once

// Who Segmo is to the desktop: the name a screen reader announces and the
// task bar shows, the desktop entry, and the organisation whose folders the
// framework's own paths use.
namespace ApplicationIdentity {

// Before the first window: X11 takes the window class from the name, and
// nothing renames the program afterwards.
void set();

} // namespace ApplicationIdentity
