// Runs segmo-cli on the hostile files that once crashed it, hung it or took
// minutes, and prints how long each command took against the one-second
// bound a user may expect of any command.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr qint64 kBoundMs = 1000;

struct Case
{
    const char* name;
    QStringList arguments;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// A project whose dynamic text options hold a million separators.
QByteArray crowdedDynamicText(const QString& cli, const QString& dir)
{
    const QByteArray bars = QByteArray("|").repeated(1000000);
    const QByteArray json = R"({"panelOptions": ["0", "", "4", "1", "1", "4000000", ")" + bars +
                            R"(", ")" + bars + R"(", "1", "1", "0", "1", "1", "5", "-"]})";
    writeFile(dir + QStringLiteral("/crowded.json"), json);
    QProcess::execute(cli, {QStringLiteral("import"), dir + QStringLiteral("/crowded.json"),
                            dir + QStringLiteral("/crowded.kavio")});
    return json;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/segmo-cli");
    QTemporaryDir dir;
    const QString d = dir.path();
    const int deep = 50000;
    writeFile(d + QStringLiteral("/deep.dll"), "<Root>" + QByteArray("<a>").repeated(deep) +
                                                   QByteArray("</a>").repeated(deep) + "</Root>");
    writeFile(d + QStringLiteral("/large.dll"),
              "<Root><V Id=\"0\"/><!--" + QByteArray(4 * 1024 * 1024, 'x') + "--></Root>");
    writeFile(d + QStringLiteral("/huge.kavio"), QByteArray(20 * 1024 * 1024, '\0'));
    crowdedDynamicText(cli, d);

    const Case cases[] = {
        {"catalog nested 50000 deep", {QStringLiteral("catalog"), d + QStringLiteral("/deep.dll")}},
        {"catalog of 4 MB", {QStringLiteral("catalog"), d + QStringLiteral("/large.dll")}},
        {"info of a 20 MB file", {QStringLiteral("info"), d + QStringLiteral("/huge.kavio")}},
        {"compile, a million separators",
         {QStringLiteral("compile"), d + QStringLiteral("/crowded.kavio"), QStringLiteral("-o"),
          d + QStringLiteral("/crowded.hex")}},
    };
    int slow = 0;
    for (const Case& c : cases) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        process.start(cli, c.arguments);
        process.waitForFinished(120000);
        const qint64 ms = timer.elapsed();
        process.readAllStandardOutput();
        slow += ms > kBoundMs ? 1 : 0;
        std::printf("%-32s %6lld ms  exit %d  %s\n", c.name, static_cast<long long>(ms),
                    process.exitCode(), ms > kBoundMs ? "SLOW" : "ok");
    }
    std::printf("hostile files: %d of %d commands over %lld ms\n", slow, int(std::size(cases)),
                static_cast<long long>(kBoundMs));
    return slow == 0 ? 0 : 1;
}
