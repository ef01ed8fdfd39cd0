#pragma once

#include "project/CLedImageDecoder.h"

#include <QString>
#include <optional>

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

// A project is compiled for its panel model's position in the model list
// `modelListFile`; a project whose model the list does not hold (or a list
// that cannot be read) is Broken, since its image would be another panel's.
// `source`, when given, gets the project itself when `path` is one (its
// register types, which the image reduces to bits and words).
Result load(const QString& path, const QString& modelListFile, CLedDecodedImage& out,
            QString* error, std::optional<CLedProject>* source = nullptr);

} // namespace ImageSource
