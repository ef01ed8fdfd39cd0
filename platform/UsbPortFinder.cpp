/*
 * Finds the serial ports of a USB device by vendor and product id through sysfs. ttyNamesOf()
 * lists every entry of sys/class/tty under the root, sorted by a set, and keeps those whose
 * resolved device link has an ancestor folder whose idVendor and idProduct match. The other
 * functions build on it: one takes the first name, and the others turn names into COM numbers with
 * ComPortNames::comNumber on /dev/<name>.
 */
#include "platform/UsbPortFinder.h"

#include "platform/ComPortNames.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace UsbPortFinder {

namespace {

fs::path sysfsRoot()
{
    // An empty variable counts as unset.
    const char* root = std::getenv("ZTSERIAL_SYSFS_ROOT");
    return root && *root ? fs::path(root) : fs::path("/");
}

int readHexId(const fs::path& file)
{
    std::ifstream in(file);
    std::string text;
    if (!(in >> text))
        return -1;
    char* end = nullptr;
    // Sysfs ids are hex text, so "00ff" gives 255; any text left after the digits gives -1.
    const long value = std::strtol(text.c_str(), &end, 16);
    return end && *end == '\0' ? int(value) : -1;
}

// Walks from the tty's device up to the first folder with both ids.
bool belongsTo(const fs::path& device, int vendorId, int productId, const fs::path& root)
{
    std::error_code ec;
    fs::path dir = fs::canonical(device, ec);
    if (ec)
        return false;
    // The walk stops at the root, so a moved sysfs root is never left.
    const fs::path top = fs::canonical(root, ec);
    for (int depth = 0; depth < 16 && !dir.empty() && dir != top && dir != dir.root_path();
         ++depth, dir = dir.parent_path()) {
        // The first folder with both ids decides; a mismatch ends the search rather than looking
        // higher.
        if (fs::exists(dir / "idVendor", ec) && fs::exists(dir / "idProduct", ec))
            return readHexId(dir / "idVendor") == vendorId &&
                   readHexId(dir / "idProduct") == productId;
    }
    return false;
}

} // namespace

std::vector<std::string> ttyNamesOf(int vendorId, int productId)
{
    const fs::path root = sysfsRoot();
    std::error_code ec;
    std::set<std::string> names;
    // The error-code form gives no names for a missing folder instead of throwing; the set yields
    // name order, ttyACM0 before ttyUSB0.
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "sys/class/tty", ec))
        names.insert(entry.path().filename().string());
    std::vector<std::string> found;
    for (const std::string& name : names) {
        const fs::path device = root / "sys/class/tty" / name / "device";
        // Ttys without a device link are skipped.
        if (fs::exists(device, ec) && belongsTo(device, vendorId, productId, root))
            found.push_back(name);
    }
    return found;
}

std::string ttyNameOf(int vendorId, int productId)
{
    const std::vector<std::string> names = ttyNamesOf(vendorId, productId);
    return names.empty() ? std::string() : names.front();
}

std::vector<int> comNumbersOf(int vendorId, int productId)
{
    std::vector<int> numbers;
    for (const std::string& name : ttyNamesOf(vendorId, productId)) {
        const int number = ComPortNames::comNumber("/dev/" + name);
        // Names without a COM number are dropped, so this list can be shorter than the names.
        if (number >= 0)
            numbers.push_back(number);
    }
    return numbers;
}

int comNumberOf(int vendorId, int productId)
{
    const std::string name = ttyNameOf(vendorId, productId);
    // Only the first name is tried; when it has no COM number the result is -1, even if a later
    // name has one.
    return name.empty() ? -1 : ComPortNames::comNumber("/dev/" + name);
}

} // namespace UsbPortFinder
