#pragma once

#include "project/CLedImageDecoder.h"

#include <QString>

// What a panel simulator runs: a compiled image (scrambled, as ledprj.hex
// holds it) or a project file, which is compiled first.
namespace ImageSource {

enum Result
{
    Loaded,
    CannotRead, // missing, unreadable or too large
    Broken      // neither a project nor an image the panel would accept (broken, or
                // over the panel's capacity of bytes or pages)
};

Result load(const QString& path, CLedDecodedImage& out, QString* error);

} // namespace ImageSource
