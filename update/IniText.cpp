#include "update/IniText.h"

#include "update/LibraryLifetime.h"

#include <QFile>
#include <QTextStream>

namespace {

constexpr int kMaxValueBytes = 254;
constexpr qint64 kMaxHeadBytes = 64 * 1024;
constexpr qint64 kMaxLineLength = 1024;

QString unquoted(const QString& value)
{
    for (const QChar quote : {QLatin1Char('"'), QLatin1Char('\'')}) {
        if (value.size() >= 2 && value.startsWith(quote) && value.endsWith(quote))
            return value.mid(1, value.size() - 2);
    }
    return value;
}

// The first 254 bytes of the 8-bit text, cut before a character that would
// not fit whole.
QString limited(const QString& value)
{
    const QByteArray bytes = value.toUtf8();
    if (bytes.size() <= kMaxValueBytes)
        return value;
    int cut = kMaxValueBytes;
    while (cut > 0 && (quint8(bytes.at(cut)) & 0xC0) == 0x80)
        --cut;
    return QString::fromUtf8(bytes.left(cut));
}

} // namespace

QString readIniValue(const QString& path, const QString& section, const QString& key)
{
    // Only the head of the file is read, and each line only so far: the
    // document's version is read from the document itself, which may be
    // hundreds of megabytes of anything.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QByteArray head = file.read(kMaxHeadBytes);
    QTextStream in(head);
    in.setCodec("UTF-8");
    bool inSection = false;
    while (!in.atEnd() && !LibraryLifetime::stopping()) {
        const QString line = in.readLine(kMaxLineLength).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection =
                line.endsWith(QLatin1Char(']')) &&
                line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (!inSection || equals <= 0 ||
            line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        return limited(unquoted(line.mid(equals + 1).trimmed()));
    }
    return QString();
}

int leadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    int digits = 0;
    while (digits < trimmed.size() && digits < 9 && trimmed.at(digits).isDigit() &&
           trimmed.at(digits).unicode() < 128)
        ++digits;
    return trimmed.left(digits).toInt();
}
