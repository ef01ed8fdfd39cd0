// Imports a page sheet of 100 pages, in-process (read, check and apply, the
// median of many runs) and as `segmo-cli pages --import` (load, import,
// save), and prints the times against the bounds: a tenth of a second for
// the import itself, the one second a user may expect of any command.
#include "plc/CPlcManager.h"
#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"
#include "project/DataFiles.h"
#include "project/PageSheet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// 100,000 µs, a tenth of a second, for read plus apply in process.
constexpr qint64 kImportBoundUs = 100000;
constexpr qint64 kCommandBoundMs = 1000;
// An odd count gives a single middle sample: index 25 of 51 after sorting.
constexpr int kRuns = 51;

// 100 pages with long, quoted descriptions, every lamp and key in use.
void fillProject(CLedProject& project)
{
    while (project.pageCount() < CLedProject::kMaxPages)
        project.addPage();
    for (int i = 0; i < project.pageCount(); ++i) {
        project.setPageRegType(i, QStringLiteral("D"));
        // Addresses step by 2 (i=3 is D106) and counts alternate 1 and 2, so a two-word page ends
        // just before the next page starts.
        project.setPageAddress(i, quint32(100 + 2 * i));
        project.setPageCount(i, 1 + quint32(i % 2));
        // Each description has a comma, double quotes, a leading '=' and a non-ASCII degree sign,
        // which puts the sheet's quoting and text encoding to work.
        project.setPageDescription(
            i, QStringLiteral("Line %1, \"station\" %2: =temperature of zone %1 (0.1 °C)")
                   .arg(i)
                   .arg(i % 7));
        // Pages 0, 5, …, 95 (twenty pages) are settable and limited, so those columns carry both
        // values.
        project.setPageSettable(i, i % 5 == 0);
        project.setPageLimited(i, i % 5 == 0);
    }
    for (int n = 1; n <= 10; ++n) {
        project.assignTLamp(n * 9, n);
        project.assignFLamp(n * 9 + 1, n);
        project.assignFKey(n * 9 + 2, n);
    }
}

qint64 medianImportUs(const QByteArray& sheet, const CPlcModel& plc, CLedProject& project)
{
    std::vector<qint64> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        QVector<PageSheet::Row> rows;
        // Any message from read counts as failure: -1 is returned, and the check further down
        // treats it as not ok.
        if (!PageSheet::read(sheet, plc, rows).isEmpty())
            return -1;
        // Each run applies the rows to the project they were written from, so every run does the
        // same work.
        PageSheet::apply(rows, project);
        times.push_back(timer.nsecsElapsed() / 1000);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    DataFiles data;
    const DataFiles::Loaded loaded = data.load(QCoreApplication::applicationDirPath());
    // Exit 2 separates a missing data file or a failed write from a slow result, which exits with
    // 1.
    if (!loaded.models || !loaded.catalogue) {
        std::fprintf(stderr, "cannot read Model.ini and the PLC catalogue beside the bench\n");
        return 2;
    }
    CLedProject project(QStringLiteral("DX-PANEL-9A"), 0, 0, 0);
    fillProject(project);
    const QByteArray sheet = PageSheet::write(project);
    // The catalogue's vendor 0, model 0 matches the indices the project was built with above.
    const qint64 importUs = medianImportUs(sheet, *data.catalogue.findModel(0, 0), project);

    QTemporaryDir dir;
    const QString projectFile = dir.filePath(QStringLiteral("full.kavio"));
    const QString sheetFile = dir.filePath(QStringLiteral("pages.csv"));
    if (!writeFile(projectFile, CLedProjectFile::toBytes(project)) ||
        !writeFile(sheetFile, sheet)) {
        std::fprintf(stderr, "cannot write in %s\n", qPrintable(dir.path()));
        return 2;
    }
    QProcess process;
    // segmo-cli's stdout goes to the bench's output; its stderr stays captured and is never read.
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/segmo-cli"),
                  {QStringLiteral("pages"), projectFile, QStringLiteral("--import"), sheetFile});
    process.waitForFinished(60000);
    // The time includes starting segmo-cli, loading the project, importing the sheet and saving.
    const qint64 commandMs = timer.elapsed();

    const bool importOk = importUs >= 0 && importUs <= kImportBoundUs;
    // The command passes only with exit code 0 and a finish within 1000 ms.
    const bool commandOk = process.exitCode() == 0 && commandMs <= kCommandBoundMs;
    std::printf("page sheet of 100 pages (%lld bytes): import %lld us (median of %d)  %s\n",
                static_cast<long long>(sheet.size()), static_cast<long long>(importUs), kRuns,
                importOk ? "ok" : "SLOW");
    std::printf("segmo-cli pages --import of 100 pages %6lld ms  exit %d  %s\n",
                static_cast<long long>(commandMs), process.exitCode(), commandOk ? "ok" : "SLOW");
    // The bench exits with 0 only when both the in-process import and the command meet their
    // bounds.
    return importOk && commandOk ? 0 : 1;
}
