// Writes the report of a 100-page project with segmo-cli, as PDF, HTML and
// CSV, and prints how long each took against the one-second bound a user
// may expect of any command; then the PDF of the largest project import
// takes, 100 pages each with a description of 32,767 characters (the
// editor's limit, one unbroken word), against a bound of ten seconds, with
// the memory it took.
#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr qint64 kBoundMs = 1000;
constexpr qint64 kLongBoundMs = 10000;

// 100 pages on D100..D199, every fifth one settable with limits; with
// `description` on every page.
QByteArray fullProject(const QString& description = QString())
{
    CLedProject project(QStringLiteral("DX-PANEL-9A"), 0, 0, 0);
    while (project.pageCount() < CLedProject::kMaxPages)
        project.addPage();
    for (int i = 0; i < project.pageCount(); ++i) {
        project.setPageAddress(i, quint32(100 + i));
        project.setPageSettable(i, i % 5 == 0);
        project.setPageLimited(i, i % 5 == 0);
        project.setPageDescription(i, description);
    }
    return CLedProjectFile::toBytes(project);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/segmo-cli");
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("full.kavio"));
    QFile file(project);
    if (!file.open(QIODevice::WriteOnly) || file.write(fullProject()) <= 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(project));
        return 2;
    }
    file.close();
    int slow = 0;
    const QString longProject = dir.filePath(QStringLiteral("long.kavio"));
    QFile longFile(longProject);
    if (!longFile.open(QIODevice::WriteOnly) ||
        longFile.write(fullProject(QString(32767, QLatin1Char('x')))) <= 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(longProject));
        return 2;
    }
    longFile.close();
    {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        // The peak memory of the run, as the kernel counts it: time(1)'s
        // last line on stderr.
        process.start(QStringLiteral("/usr/bin/time"),
                      {QStringLiteral("-f"), QStringLiteral("%M"), cli, QStringLiteral("report"),
                       longProject, QStringLiteral("-o"),
                       dir.filePath(QStringLiteral("long.pdf"))});
        process.waitForFinished(300000);
        const qint64 ms = timer.elapsed();
        slow += ms > kLongBoundMs || process.exitCode() != 0 ? 1 : 0;
        std::printf("PDF of 100 pages with 32,767-character descriptions %6lld ms  peak %s KB  "
                    "exit %d  %s\n",
                    static_cast<long long>(ms),
                    process.readAllStandardError().trimmed().split('\n').last().constData(),
                    process.exitCode(), ms > kLongBoundMs ? "SLOW" : "ok");
    }
    for (const char* format : {"pdf", "html", "csv"}) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        process.start(cli, {QStringLiteral("report"), project, QStringLiteral("-o"),
                            dir.filePath(QStringLiteral("report.") + QLatin1String(format))});
        process.waitForFinished(120000);
        const qint64 ms = timer.elapsed();
        slow += ms > kBoundMs || process.exitCode() != 0 ? 1 : 0;
        std::printf("report of 100 pages as %-4s %6lld ms  exit %d  %s\n", format,
                    static_cast<long long>(ms), process.exitCode(), ms > kBoundMs ? "SLOW" : "ok");
    }
    return slow == 0 ? 0 : 1;
}
