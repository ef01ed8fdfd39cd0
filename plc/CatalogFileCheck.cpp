#include "plc/CatalogFileCheck.h"

#include <QXmlStreamReader>

namespace CatalogFileCheck {

bool isSafe(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > kMaxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
            if (!reader.entityDeclarations().isEmpty())
                return false;
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}

} // namespace CatalogFileCheck
