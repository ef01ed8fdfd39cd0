// segmo-simulator: plays a compiled panel image (or a project) as a panel
// would. Installed beside Segmo also as KavioMoniter.exe (one row) and
// KavioMoniter2.exe (two rows), the names the toolbox starts.
#include "app/StartOptions.h"
#include "serial/InterruptWatcher.h"
#include "simulator/ImageSource.h"
#include "tools/segmo-simulator/OnlineCli.h"
#include "tools/segmo-simulator/SimulatorCli.h"
#include "tools/segmo-simulator/SimulatorWindow.h"
#include "ui/UserPrompt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

namespace {

int runWindow(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // As in Segmo: scripts and tests get each message on stderr, not a box.
    UserPrompt::takeUnattendedFromEnvironment();
    QCommandLineParser parser;
    SimulatorCli::describe(parser);
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        UserPrompt::warning(
            nullptr, QStringLiteral("Segmo"),
            QStringLiteral("Usage: segmo-simulator [--rows 1|2] [--plc TARGET] IMAGE\n"
                           "       segmo-simulator --print ... IMAGE"));
        return SimulatorCli::BadArguments;
    }
    int rows = SimulatorCli::rowsForProgram(QString::fromLocal8Bit(argv[0]));
    if (parser.isSet(QStringLiteral("rows")))
        rows = parser.value(QStringLiteral("rows")) == QLatin1String("2") ? 2 : 1;
    const QString path = parser.positionalArguments().first();
    CLedDecodedImage image;
    std::optional<CLedProject> source;
    QString why;
    if (ImageSource::load(path, SimulatorCli::modelListFile(), image, &why, &source) !=
        ImageSource::Loaded) {
        UserPrompt::warning(nullptr, QStringLiteral("Segmo"),
                            QStringLiteral("%1:\n%2").arg(path, why));
        return SimulatorCli::BrokenImage;
    }
    SimulatorWindow window(PanelSimulation(std::move(image), rows), QFileInfo(path).fileName());
    if (parser.isSet(QStringLiteral("plc"))) {
        OnlineOptions options;
        int intervalMs = 0;
        int count = 0;
        if (!OnlineCli::readOptions(parser, options, intervalMs, count, &why)) {
            UserPrompt::warning(nullptr, QStringLiteral("Segmo"), why);
            return SimulatorCli::BadArguments;
        }
        std::unique_ptr<OnlineSimulation> online =
            OnlineSimulation::make(window.panel(), source, options, &why);
        if (!online) {
            UserPrompt::warning(nullptr, QStringLiteral("Segmo"),
                                QStringLiteral("%1:\n%2").arg(path, why));
            return SimulatorCli::BrokenImage;
        }
        window.goOnline(std::move(online), intervalMs);
    }
    InterruptWatcher interrupt([] { QCoreApplication::quit(); });
    window.show();
    return app.exec();
}

} // namespace

// Help, version, printing and bad arguments need no display: they are
// answered before a window's application object is made.
int main(int argc, char* argv[])
{
    if (SimulatorCli::runsWithoutWindow(StartOptions::argumentsOf(argc, argv))) {
        QCoreApplication app(argc, argv);
        return SimulatorCli::run(app.arguments());
    }
    return runWindow(argc, argv);
}
