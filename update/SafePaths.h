#pragma once

#include <QString>

// Paths the library writes to, made from what the server says and from
// folders under the user's home that another program could have replaced.
namespace SafePaths {

// A text from the server made safe as part of a file name: only letters,
// digits, ".", "-" and "_" (others become "_"), no "..", at most 32
// characters; "update" when nothing is left.
QString safeFileNamePart(const QString& text);

// Makes the folder (0700) where it is missing, and true only when it and
// every folder between the user's home and it is a real folder (not a link)
// that the user owns: the library writes into and empties only those.
bool makeOwnFolder(const QString& folder);

// Removes whatever is at the path (a link itself, never its target) and
// creates a new file there without following a link placed meanwhile; the
// open descriptor, or -1 with errno set (EISDIR for a folder in the way).
int createNewFile(const QString& path);

} // namespace SafePaths
