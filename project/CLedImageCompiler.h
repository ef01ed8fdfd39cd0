#pragma once

#include <QByteArray>

class CLedProject;

// Turns a project into the panel's binary image: a 128-byte header, one
// 32-byte record per page, the parameter block and the 34-byte key block,
// with a CRC over the page records, every byte XOR 0x59.
namespace CLedImageCompiler {

constexpr int kHeaderSize = 128;
constexpr int kPageRecordSize = 32;
constexpr int kParameterBlockFixedSize = 48;
constexpr int kKeyBlockSize = 34;
constexpr char kScramble = 0x59;
// Register records name their type by one byte: "M", or "D" for any other type.
constexpr char kTypeM = 0x4D;
constexpr char kTypeD = 0x44;
// The parameter block's boot text entry starts with "Z".
constexpr char kBootTextMark = 0x5A;
constexpr int kScreenSaverTextBytes = 24;

// The image before scrambling.
QByteArray buildPlainImage(const CLedProject& project);

// XOR 0x59 over every byte (the same call unscrambles).
QByteArray scramble(QByteArray image);

} // namespace CLedImageCompiler
