#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>

// The fuzzer's bytes, and a file holding them for readers that take a path.
// Each input gets a file name of its own: QSettings keeps what it read of a
// file by name.
inline QByteArray fuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

class FuzzFile
{
public:
    explicit FuzzFile(const QByteArray& bytes, const char* suffix = ".in")
    {
        static int counter = 0;
        m_path = QDir::tempPath() + QStringLiteral("/segmo-fuzz-%1-%2%3")
                                        .arg(QCoreApplication::applicationPid())
                                        .arg(++counter)
                                        .arg(QLatin1String(suffix));
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    ~FuzzFile() { QFile::remove(m_path); }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;
    const QString& path() const { return m_path; }

private:
    QString m_path;
};
