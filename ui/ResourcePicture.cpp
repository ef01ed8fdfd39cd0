/*
 * Renders an SVG resource straight into a transparent image at the screen's device pixel ratio. A
 * missing resource, or one with an empty default size, gives a null pixmap.
 */
#include "ui/ResourcePicture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace ResourcePicture {

QPixmap pixmap(const QString& name)
{
    QSvgRenderer svg(name);
    if (!svg.isValid() || svg.defaultSize().isEmpty())
        return QPixmap();
    // Without a GUI application the ratio is 1; at ratio 2, a 16x16 picture is drawn into 32x32
    // pixels.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QImage image(svg.defaultSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    // Setting the ratio makes the pixmap report its logical size again, here 16x16.
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
}

} // namespace ResourcePicture
