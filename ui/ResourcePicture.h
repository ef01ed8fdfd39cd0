#pragma once

#include <QPixmap>

// The program's pictures are SVG files among its resources, named without a
// suffix. The windows shown at start draw them here with the SVG renderer
// itself: through QPixmap, Qt first loads every image format plugin to ask
// which of them reads the file.
namespace ResourcePicture {

// The picture `name` (":/images/…", ":/bitmap/…") at its own size, sharp at
// the screen's pixel ratio; null when there is no such picture.
QPixmap pixmap(const QString& name);

} // namespace ResourcePicture
