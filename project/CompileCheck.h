#pragma once

#include <QByteArray>
#include <QString>

class CLedProject;

// The checks an image passes before it is downloaded, simulated or written
// for the batch tool. The GUI shows the message in a box, segmo-cli on stderr.
constexpr int kImageCapacity = 4000;

enum class ImageCheck
{
    Ok,
    Empty,
    TooLarge,
    TooManyPages,
    // A value the image cannot carry: a count or number over its byte, a NUL
    // inside a text that the image ends with a NUL. The panel would misread
    // the rest of the image.
    NotDescribable
};

ImageCheck checkImage(const QByteArray& image);

// Why the project's image would not describe the project (English, for
// the message); empty when every value fits its place in the image.
QString undescribable(const CLedProject& project);

// The user's message for a refused image (Chinese source text, translated
// through the "CompileCheck" context); empty for Ok. `detail` is the reason
// of NotDescribable.
QString imageCheckMessage(ImageCheck check, const QString& detail = QString());

// Checks the project, builds its image into `out` and checks that; the
// reason of NotDescribable in `detail`.
ImageCheck compileImage(const CLedProject& project, QByteArray& out, QString* detail = nullptr);

// Whether a panel takes an image of `imageBytes` bytes and `pages` pages
// (TooLarge, TooManyPages or Ok), and why not as an English sentence for the
// tools (empty when it fits).
ImageCheck imageCapacityCheck(int imageBytes, int pages);
QString capacityBreach(int imageBytes, int pages);
