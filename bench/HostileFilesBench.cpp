// Runs segmo-cli on the hostile files that once crashed it, hung it or took
// minutes, and prints how long each command took against the one-second
// bound a user may expect of any command.
#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The bound is measured on wall time from process start to finish, so start-up of segmo-cli counts
// too. Any case over it is printed as SLOW and makes the bench exit with 1.
constexpr qint64 kBoundMs = 1000;

// One segmo-cli run: name labels the printed line (padded to 32 columns), and arguments are passed
// unchanged.
struct Case
{
    const char* name;
    QStringList arguments;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed write is only reported; the case still runs against whatever file exists.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Project files made past the editors: dynamic text options of a million
// separators, a million option texts, link and spare lists of a million
// entries.
void writeCrowdedProjects(const QString& dir)
{
    CLedProject crowded;
    crowded.modelName = QStringLiteral("DX-PANEL-9A");
    crowded.addPage();
    // The same 1,000,000 '|' characters serve as both the values and the contents below.
    const QString bars = QString(1000000, QLatin1Char('|'));
    crowded.options().setDynTextRows(4000000);
    crowded.options().setDynTextValues(bars);
    crowded.options().setDynTextContents(bars);
    writeFile(dir + QStringLiteral("/crowded.kavio"), CLedProjectFile::toBytes(crowded));

    QStringList million;
    million.reserve(1000000);
    for (int i = 0; i < 1000000; ++i)
        million.append(QStringLiteral("x"));
    CLedProject options;
    options.modelName = crowded.modelName;
    options.addPage();
    // Appends to the texts the project already has, so the count is the existing texts plus
    // 1,000,000.
    options.replaceOptions(options.options().texts() + million);
    writeFile(dir + QStringLiteral("/options.kavio"), CLedProjectFile::toBytes(options));

    CLedProject lists;
    lists.modelName = crowded.modelName;
    lists.addPage();
    // The same million-entry list fills both the link list and the first spare list.
    lists.link.linkList = million;
    lists.spareLists[0] = million;
    writeFile(dir + QStringLiteral("/lists.kavio"), CLedProjectFile::toBytes(lists));

    // Two million "x", entries followed by one more without a comma: 2,000,001 strings in a valid
    // JSON array with no trailing comma.
    const QByteArray entries = QByteArray("\"x\",").repeated(2000000) + "\"x\"";
    writeFile(dir + QStringLiteral("/options.json"), "{\"panelOptions\": [" + entries + "]}");
    writeFile(dir + QStringLiteral("/lists.json"), "{\"link\": {\"linkList\": [" + entries + "]}}");
}

// A catalogue element of 4 MB of attributes, and one of 14 MB of vendors.
void writeWideCatalogues(const QString& dir)
{
    QByteArray attributes;
    // Each attribute name is distinct (i=0 gives ` a0="x"`, i=1 ` a1="x"`), and the loop stops
    // once the text reaches 4 MiB.
    for (int i = 0; attributes.size() < 4 * 1024 * 1024; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"x\"";
    writeFile(dir + QStringLiteral("/wide.dll"), "<Root><V Id=\"0\"" + attributes + "/></Root>");
    // Each element is 20 bytes, so 700,000 of them make the 14,000,000 bytes the label calls 14
    // MB.
    writeFile(dir + QStringLiteral("/vendors.dll"),
              "<Root>" + QByteArray("<V Id=\"0\" Name=\"v\"/>").repeated(700000) + "</Root>");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/segmo-cli");
    QTemporaryDir dir;
    const QString d = dir.path();
    // Tests depth, not size: 50,000 × 3 opening bytes plus 50,000 × 4 closing bytes is about 350
    // KB.
    const int deep = 50000;
    writeFile(d + QStringLiteral("/deep.dll"), "<Root>" + QByteArray("<a>").repeated(deep) +
                                                   QByteArray("</a>").repeated(deep) + "</Root>");
    // A single valid element, followed by a 4 MiB comment the parser must skip.
    writeFile(d + QStringLiteral("/large.dll"),
              "<Root><V Id=\"0\"/><!--" + QByteArray(4 * 1024 * 1024, 'x') + "--></Root>");
    // 20 MiB of zero bytes given a project file name.
    writeFile(d + QStringLiteral("/huge.kavio"), QByteArray(20 * 1024 * 1024, '\0'));
    writeCrowdedProjects(d);
    writeWideCatalogues(d);

    const Case cases[] = {
        {"catalog nested 50000 deep", {QStringLiteral("catalog"), d + QStringLiteral("/deep.dll")}},
        {"catalog of 4 MB", {QStringLiteral("catalog"), d + QStringLiteral("/large.dll")}},
        {"info of a 20 MB file", {QStringLiteral("info"), d + QStringLiteral("/huge.kavio")}},
        {"compile, a million separators",
         {QStringLiteral("compile"), d + QStringLiteral("/crowded.kavio"), QStringLiteral("-o"),
          d + QStringLiteral("/crowded.hex")}},
        {"info, a million option texts",
         {QStringLiteral("info"), d + QStringLiteral("/options.kavio")}},
        {"info, lists of a million", {QStringLiteral("info"), d + QStringLiteral("/lists.kavio")}},
        {"import, 2 million option texts",
         {QStringLiteral("import"), d + QStringLiteral("/options.json"), d + QStringLiteral("/o")}},
        {"import, a link list of 2 million",
         {QStringLiteral("import"), d + QStringLiteral("/lists.json"), d + QStringLiteral("/l")}},
        {"catalog, 4 MB of attributes",
         {QStringLiteral("catalog"), d + QStringLiteral("/wide.dll")}},
        {"catalog, 14 MB of vendors",
         {QStringLiteral("catalog"), d + QStringLiteral("/vendors.dll")}},
    };
    int slow = 0;
    for (const Case& c : cases) {
        QProcess process;
        // stderr goes straight to the bench's stderr. stdout is captured and thrown away further
        // down, so only the timing line shows per case.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        process.start(cli, c.arguments);
        // Waits at most 120 s; a command that runs that long is far over the bound and is marked
        // SLOW.
        process.waitForFinished(120000);
        const qint64 ms = timer.elapsed();
        process.readAllStandardOutput();
        // The exit code is printed but never judged: only the time decides SLOW and the bench's
        // result.
        slow += ms > kBoundMs ? 1 : 0;
        std::printf("%-32s %6lld ms  exit %d  %s\n", c.name, static_cast<long long>(ms),
                    process.exitCode(), ms > kBoundMs ? "SLOW" : "ok");
    }
    std::printf("hostile files: %d of %d commands over %lld ms\n", slow, int(std::size(cases)),
                static_cast<long long>(kBoundMs));
    return slow == 0 ? 0 : 1;
}
