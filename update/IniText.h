#pragma once

#include <QString>

// Reads one value of an INI file the way the descriptor is read: section and
// key matched case-insensitively, the value trimmed, surrounding double or
// single quotes removed, at most 254 bytes of 8-bit text (never cutting a
// character). Only the first 64 KB of the file are read, lines cut at 1024
// characters. Empty when the file or key is missing.
QString readIniValue(const QString& path, const QString& section, const QString& key);

// A number as the descriptor and the preference file mean it: the leading
// decimal digits ("1 ;note" and "1abc" are 1); 0 without any.
int leadingNumber(const QString& text);
