#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVector>
#include <initializer_list>
#include <limits>

// Reads typed values out of JSON objects and keeps the first error, with the
// path of the key that caused it. A missing key leaves the target unchanged.
class JsonReader
{
public:
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    bool fail(const QString& message);

    // Names the object being read, for messages ("pages[2]").
    void enter(const QString& context) { m_context.append(context); }
    void leave() { m_context.removeLast(); }

    // Fails, naming it, on the first key of `o` that `known` does not hold.
    bool checkKeys(const QJsonObject& o, std::initializer_list<const char*> known);
    bool checkKeys(const QJsonObject& o, const QStringList& known);

    void readUnsigned(const QJsonObject& o, const char* name, quint32& target, quint32 min = 0,
                      quint32 max = std::numeric_limits<quint32>::max());
    void readSigned(const QJsonObject& o, const char* name, qint32& target,
                    qint32 min = std::numeric_limits<qint32>::min(),
                    qint32 max = std::numeric_limits<qint32>::max());
    void readBool(const QJsonObject& o, const char* name, bool& target);
    void readText(const QJsonObject& o, const char* name, QString& target);
    void readTextList(const QJsonObject& o, const char* name, QStringList& target);
    bool readIntArray(const QJsonObject& o, const char* name, int size, QVector<qint32>& target);

    // The first key that occurs twice in one object of a JSON text that
    // parses (QJsonDocument keeps one of them silently); empty when none does.
    static QString duplicateKey(const QByteArray& json);
    // The element count of the largest array of a JSON text, read without
    // parsing it (a parse of millions of entries costs seconds); texts may
    // be malformed, the parser refuses those.
    static int largestArray(const QByteArray& json);

    QJsonObject object(const QJsonObject& o, const char* name);
    QJsonArray array(const QJsonObject& o, const char* name);
    QJsonObject element(const QJsonArray& array, const char* name, int index);
    QStringList stringList(const QJsonValue& value, const char* name);

private:
    QString path(const char* name) const { return path(QString::fromLatin1(name)); }
    QString path(const QString& name) const;
    // An integral JSON number within [min, max].
    bool integer(const QJsonObject& o, const char* name, double min, double max, double& out);

    QString m_error;
    QStringList m_context;
};
