/*
 * Reads typed values from parsed JSON objects and keeps only the first error. fail stores a
 * message only while none is held, and each reader does nothing once ok() is false, so a caller
 * can chain many reads and test ok() once. Messages name the key by a dotted path built from the
 * context stack that enter and leave maintain. The static scanners duplicateKey and largestArray
 * work on raw bytes instead, to find what parsing would hide or make costly.
 */
#include "tools/segmo-cli/JsonReader.h"

#include <QJsonDocument>
#include <QSet>
#include <cmath>
#include <limits>

bool JsonReader::fail(const QString& message)
{
    // Later failures are dropped so the message stays the first one; returning false lets callers
    // write return fail(...).
    if (m_error.isEmpty())
        m_error = message;
    return false;
}

QString JsonReader::path(const QString& name) const
{
    // For context {"pages[2]"} and name "title" this yields "pages[2].title", quoted.
    QStringList parts = m_context;
    parts.append(name);
    return QLatin1Char('"') + parts.join(QLatin1Char('.')) + QLatin1Char('"');
}

bool JsonReader::integer(const QJsonObject& o, const char* name, double min, double max,
                         double& out)
{
    const QJsonValue value = o.value(QString::fromLatin1(name));
    // A missing or non-number value fails the isDouble test, and the floor test rejects fractions
    // such as 2.5. Comparing in double is exact for every 32-bit bound.
    const double number = value.toDouble();
    if (!value.isDouble() || std::floor(number) != number || number < min || number > max)
        return fail(QStringLiteral("%1 must be an integer from %2 to %3")
                        .arg(path(name))
                        .arg(qint64(min))
                        .arg(qint64(max)));
    out = number;
    return true;
}

bool JsonReader::checkKeys(const QJsonObject& o, std::initializer_list<const char*> known)
{
    QStringList names;
    for (const char* name : known)
        names.append(QString::fromLatin1(name));
    return checkKeys(o, names);
}

bool JsonReader::checkKeys(const QJsonObject& o, const QStringList& known)
{
    // The loop also stops once an error exists, and the result is ok(), so an earlier failure
    // makes this return false even when every key is known.
    for (auto it = o.begin(); it != o.end() && ok(); ++it) {
        if (!known.contains(it.key()))
            return fail(QStringLiteral("%1 is not a key of a project; known keys here: %2")
                            .arg(path(it.key()), known.join(QStringLiteral(", "))));
    }
    return ok();
}

void JsonReader::readUnsigned(const QJsonObject& o, const char* name, quint32& target, quint32 min,
                              quint32 max)
{
    double value = 0;
    // Presence is tested first because integer() fails on an undefined value, so a missing key
    // leaves target unchanged; after the range check the cast is exact.
    if (ok() && o.contains(QString::fromLatin1(name)) && integer(o, name, min, max, value))
        target = quint32(value);
}

void JsonReader::readSigned(const QJsonObject& o, const char* name, qint32& target, qint32 min,
                            qint32 max)
{
    double value = 0;
    if (ok() && o.contains(QString::fromLatin1(name)) && integer(o, name, min, max, value))
        target = qint32(value);
}

void JsonReader::readBool(const QJsonObject& o, const char* name, bool& target)
{
    const QJsonValue value = o.value(QString::fromLatin1(name));
    // A key given as null is not undefined, so it fails as not a boolean instead of being skipped.
    if (!ok() || value.isUndefined())
        return;
    if (!value.isBool())
        fail(QStringLiteral("%1 must be true or false").arg(path(name)));
    else
        target = value.toBool();
}

void JsonReader::readText(const QJsonObject& o, const char* name, QString& target)
{
    const QJsonValue value = o.value(QString::fromLatin1(name));
    if (!ok() || value.isUndefined())
        return;
    if (!value.isString())
        fail(QStringLiteral("%1 must be a text").arg(path(name)));
    else
        target = value.toString();
}

void JsonReader::readTextList(const QJsonObject& o, const char* name, QStringList& target)
{
    const QJsonValue value = o.value(QString::fromLatin1(name));
    if (ok() && !value.isUndefined())
        target = stringList(value, name);
}

bool JsonReader::readIntArray(const QJsonObject& o, const char* name, int size,
                              QVector<qint32>& target)
{
    // Unlike the scalar readers, a missing key is an error here because array() fails on it.
    // values is then empty, the size test is skipped, target is cleared, and false is returned.
    const QJsonArray values = array(o, name);
    // Example: size 5 with [1, 2] fails with "must hold 5 integers".
    if (ok() && values.size() != size)
        return fail(QStringLiteral("%1 must hold %2 integers").arg(path(name)).arg(size));
    target.clear();
    for (const QJsonValue& value : values) {
        const double number = value.toDouble();
        // Elements must be integral, from -1 up to the qint32 maximum; the first bad one stops
        // reading, leaving target with the elements accepted before it.
        if (!value.isDouble() || std::floor(number) != number || number < -1 ||
            number > std::numeric_limits<qint32>::max())
            return fail(QStringLiteral("%1 must hold integers from -1").arg(path(name)));
        target.append(qint32(number));
    }
    return ok();
}

QJsonObject JsonReader::object(const QJsonObject& o, const char* name)
{
    const QJsonValue value = o.value(QString::fromLatin1(name));
    // On a wrong type the error is recorded, but toObject() still gives an empty object, so the
    // caller can go on and simply find no keys.
    if (ok() && !value.isObject())
        fail(QStringLiteral("%1 must be an object").arg(path(name)));
    return value.toObject();
}

QJsonArray JsonReader::array(const QJsonObject& o, const char* name)
{
    const QJsonValue value = o.value(QString::fromLatin1(name));
    if (ok() && !value.isArray())
        fail(QStringLiteral("%1 must be an array").arg(path(name)));
    return value.toArray();
}

QJsonObject JsonReader::element(const QJsonArray& array, const char* name, int index)
{
    // An index past the end gives an undefined value, which fails like a non-object.
    const QJsonValue value = array.at(index);
    if (ok() && !value.isObject())
        fail(QStringLiteral("%1[%2] must be an object").arg(path(name)).arg(index));
    return value.toObject();
}

QStringList JsonReader::stringList(const QJsonValue& value, const char* name)
{
    QStringList list;
    const QJsonArray array = value.toArray();
    bool valid = value.isArray();
    for (const QJsonValue& item : array) {
        // Every item is still appended, a non-text as an empty string, and a single message covers
        // the whole array.
        valid = valid && item.isString();
        list.append(item.toString());
    }
    if (!valid)
        fail(QStringLiteral("%1 must be an array of texts").arg(path(name)));
    return list;
}

namespace {

// The JSON string token starting at the quote `at`; `end` gets the offset
// after its closing quote.
QString stringToken(const QByteArray& json, int at, int& end)
{
    // Only whether any backslash occurred is tracked; the byte after a backslash is skipped so an
    // escaped quote does not end the token.
    bool escaped = false;
    int i = at + 1;
    for (; i < json.size(); ++i) {
        if (json.at(i) == '\\') {
            escaped = true;
            ++i;
        } else if (json.at(i) == '"') {
            break;
        }
    }
    end = i + 1;
    const QByteArray token = json.mid(at, end - at);
    if (!escaped)
        return QString::fromUtf8(token.mid(1, token.size() - 2));
    // Escapes ("\u0061" is "a") are decoded as the parser decodes them.
    return QJsonDocument::fromJson("[" + token + "]").array().at(0).toString();
}

} // namespace

QString JsonReader::duplicateKey(const QByteArray& json)
{
    // One Level per open bracket: object tells braces from brackets, expectKey says whether the
    // next string is a key, and keys holds the names seen in that object.
    struct Level
    {
        bool object = false;
        bool expectKey = false;
        QSet<QString> keys;
    };
    QVector<Level> levels;
    for (int i = 0; i < json.size();) {
        const char c = json.at(i);
        if (c == '{' || c == '[') {
            // An object starts out expecting a key; an array never does.
            levels.append({c == '{', c == '{', {}});
        } else if ((c == '}' || c == ']') && !levels.isEmpty()) {
            // Closing drops the level with its key set, so the same key in two sibling objects is
            // not a duplicate.
            levels.removeLast();
        } else if (c == ',' && !levels.isEmpty()) {
            // A comma inside an object makes the next string a key again; inside an array it
            // leaves expectKey false.
            levels.last().expectKey = levels.last().object;
        } else if (c == '"') {
            int end = i;
            const QString text = stringToken(json, i, end);
            if (!levels.isEmpty() && levels.last().expectKey) {
                Level& level = levels.last();
                level.expectKey = false;
                if (level.keys.contains(text))
                    return text;
                level.keys.insert(text);
            }
            // stringToken consumed the whole string, so braces, commas and quotes inside it never
            // reach the bracket logic.
            i = end;
            continue;
        }
        ++i;
    }
    return QString();
}

int JsonReader::largestArray(const QByteArray& json)
{
    // Per open bracket: whether it is an array, and its elements so far.
    QVector<QPair<bool, int>> levels;
    // Example: for [1,2,3] the count becomes 1 at the digit 1, then 2 and 3 at the commas, so the
    // result is 3. [] stays 0 because whitespace does not count.
    int largest = 0;
    bool inString = false;
    for (int i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        const bool opensValue = c == '"' || c == '{' || c == '[';
        // An element that starts with a quote or bracket never reaches the counting branch below,
        // so it marks the array as holding one element here.
        if (opensValue && !levels.isEmpty() && levels.last().first && levels.last().second == 0)
            levels.last().second = 1;
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            levels.append({c == '[', 0});
        } else if (c == '}' || c == ']') {
            if (!levels.isEmpty())
                levels.removeLast();
        } else if (!levels.isEmpty() && levels.last().first) {
            QPair<bool, int>& array = levels.last();
            if (c == ',')
                ++array.second;
            else if (array.second == 0 && c != ' ' && c != '\n' && c != '\r' && c != '\t')
                array.second = 1;
            // largest is updated at each counted byte, so a count survives even if the text ends
            // before its closing bracket.
            largest = qMax(largest, array.second);
        }
    }
    return largest;
}
