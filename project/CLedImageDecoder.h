#pragma once

#include "project/CLedProject.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <array>

// What a compiled panel image holds, read back: the inverse of the compiler.
// The project holds every field that the image carries (descriptions, names
// and the port are not in an image); compiling it gives the same bytes again.
struct CLedDecodedImage
{
    CLedProject project;
    // The key block's arrays as the image holds them, before any page index
    // that the image does not hold is dropped from the project's copy.
    std::array<QVector<qint32>, CLedProject::kAssignmentKinds> keyBlock;
    quint16 storedChecksum = 0;
    quint16 computedChecksum = 0;
    int size = 0;
};

namespace CLedImageDecoder {

enum Result
{
    Decoded,
    NotAnImage,       // the unscrambled image does not start with "QD"
    Truncated,        // shorter than its header and page count say, or a row runs off
    ChecksumMismatch, // the page area does not match the header's CRC
    BadRegisterType   // a register in use names a type byte that is neither "M" nor "D"
};

// Unscrambles and reads a compiled image. On ChecksumMismatch `out` is still
// filled, so that a user can see what the broken image holds.
Result decode(const QByteArray& image, CLedDecodedImage& out, QString* error = nullptr);

} // namespace CLedImageDecoder
