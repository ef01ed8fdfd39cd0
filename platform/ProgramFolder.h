#pragma once

#include <string>
#include <unistd.h>

// Whether the programs keep their settings, downloads and compiled images in
// their own folder. A build folder or a copied portable folder does, while
// the user may write there. A folder that a package installed holds the
// file "installed" and never does, whoever runs the program (root too):
// everything then goes to the user's own folders.
namespace ProgramFolder {

inline const char* const kInstalledMarker = "installed";

inline bool isInstalled(const std::string& folder)
{
    return ::access((folder + '/' + kInstalledMarker).c_str(), F_OK) == 0;
}

inline bool keepsFiles(const std::string& folder)
{
    return !isInstalled(folder) && ::access(folder.c_str(), W_OK) == 0;
}

} // namespace ProgramFolder
