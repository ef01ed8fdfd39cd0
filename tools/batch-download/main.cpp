// segmo-batch: the batch download tool. Installed beside Segmo also as
// QD_UDisk_PLC_V3.exe, which the toolbox starts with -build: the image is
// then the ledprj.hex that Segmo has just written.
#include "app/StartOptions.h"
#include "app/ToolCommands.h"
#include "serial/InterruptWatcher.h"
#include "settings/ProcessValues.h"
#include "tools/batch-download/BatchWindow.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char* argv[])
{
    StartOptions options(QStringLiteral("segmo-batch"),
                         QStringLiteral("Downloads one compiled panel image to every plugged-in "
                                        "cable, panel after panel."),
                         QStringLiteral("IMAGE"), QStringLiteral("A compiled image (ledprj.hex)."));
    options.addFlag(QStringLiteral("build"),
                    QStringLiteral("Take the image Segmo has just compiled."));
    if (const std::optional<int> exit = options.answer(argc, argv))
        return *exit;

    QApplication app(argc, argv);
    setProgramDir(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath());
    const QString image =
        options.isSet(QStringLiteral("build")) ? ToolCommands::imageFilePath() : options.path();
    BatchWindow window(image, programDir() + QStringLiteral("/segmo-cli"));
    // The window's end stops every download (each segmo-cli releases its port).
    InterruptWatcher interrupt([] { QCoreApplication::quit(); });
    window.show();
    return app.exec();
}
