// Writes the report of a 100-page project with segmo-cli, as PDF, HTML and
// CSV, and prints how long each took against the one-second bound a user
// may expect of any command.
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

// 100 pages on D100..D199, every fifth one settable with limits.
QByteArray fullProject()
{
    CLedProject project(QStringLiteral("DX-PANEL-9A"), 0, 0, 0);
    while (project.pageCount() < CLedProject::kMaxPages)
        project.addPage();
    for (int i = 0; i < project.pageCount(); ++i) {
        project.setPageAddress(i, quint32(100 + i));
        project.setPageSettable(i, i % 5 == 0);
        project.setPageLimited(i, i % 5 == 0);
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
