#include "plc/CatalogFileCheck.h"

#include <QVector>
#include <QXmlStreamReader>

namespace CatalogFileCheck {

namespace {

// Counts the "=" outside quoted values of every tag, before any XML reader
// meets an element of thousands of attributes; comments, CDATA and
// processing instructions are skipped whole.
bool attributesBounded(const QByteArray& xml)
{
    const char* const data = xml.constData();
    const int size = xml.size();
    for (int i = 0; i < size; ++i) {
        if (data[i] != '<')
            continue;
        const char* end = nullptr;
        if (xml.mid(i, 4) == "<!--")
            end = "-->";
        else if (xml.mid(i, 9) == "<![CDATA[")
            end = "]]>";
        else if (xml.mid(i, 2) == "<?")
            end = "?>";
        if (end) {
            const int close = xml.indexOf(end, i);
            if (close < 0)
                return true; // unclosed: the stream reader refuses it
            i = close;
            continue;
        }
        int attributes = 0;
        char quote = 0;
        for (++i; i < size && (quote || data[i] != '>'); ++i) {
            if (quote) {
                quote = data[i] == quote ? 0 : quote;
            } else if (data[i] == '"' || data[i] == '\'') {
                quote = data[i];
            } else if (data[i] == '=' && ++attributes > kMaxAttributes) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool isSafe(const QByteArray& xml)
{
    if (!attributesBounded(xml))
        return false;
    QXmlStreamReader reader(xml);
    // The children counted so far at each open level.
    QVector<int> children{0};
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++children.last() > kMaxChildren || ++elements > kMaxElements ||
                children.size() > kMaxDepth)
                return false;
            children.append(0);
            break;
        case QXmlStreamReader::EndElement:
            children.removeLast();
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
