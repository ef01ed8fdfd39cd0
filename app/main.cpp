// Segmo: the LED text-monitor panel programmer.
#include "SegmoBuild.h"
#include "app/ApplicationIdentity.h"
#include "app/LanguageSetup.h"
#include "app/MainWindow.h"
#include "app/StartOptions.h"
#include "platform/ProgramFolder.h"
#include "resources/TranslationResources.h"
#include "serial/InterruptWatcher.h"
#include "settings/ProcessValues.h"
#include "ui/UserPrompt.h"
#include "ui/WindowStyle.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <future>

int main(int argc, char* argv[])
{
    // Read before anything changes folders and before Qt needs a display.
    StartOptions options(QStringLiteral("Segmo"),
                         QStringLiteral("Designs, compiles and downloads the pages of LED "
                                        "text-monitor panels."),
                         QStringLiteral("PROJECT"), QStringLiteral("A .kavio project to open."));
    if (!SEGMO_MAKERS_UPDATE_KEY)
        options.setVersionNote(QStringLiteral(
            "updates cannot be verified in this build (no maker's key: a throw-away one)"));
    if (const std::optional<int> exit = options.answer(argc, argv))
        return *exit;

    // argv[0] may be a bare name found through PATH or a link: the program's
    // real location is where its files lie.
    setProgramDir(
        programDirFromArgument(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()));
    QDir::setCurrent(programDir());

    // Reading the system's serial ports walks its devices: it runs while Qt
    // starts and the window is built.
    std::future<QList<SystemPort>> ports = std::async(std::launch::async, systemPorts);
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // Segmo draws with the raster engine only: loading the OpenGL driver
    // (Mesa's software renderer on a machine without a GPU) would cost the
    // start more than everything else the window does.
    QApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    QApplication::setStyle(new WindowStyle);
    ApplicationIdentity::set();
    initTranslationResources();
    LanguageSetup::applyLanguage();

    // A run without a user (scripts, tests) answers every box at once.
    UserPrompt::takeUnattendedFromEnvironment();
    MainWindow window(nullptr, std::move(ports));
    if (window.startupExitCode() != 0)
        return window.startupExitCode();
    if (ProgramFolder::keepsFiles(QFile::encodeName(programDir()).toStdString()))
        QDir().mkpath(QStringLiteral("%1/%2/").arg(programDir(), QStringLiteral("Firm")));
    if (!options.path().isEmpty())
        window.setStartupProject(options.path());
    InterruptWatcher interrupt([&window] { window.endOnSignal(); });
    window.show();
    // The start-up benchmark measures up to the first idle moment; the window
    // is closed as a user closes it (its geometry is stored).
    if (qEnvironmentVariableIsSet("SEGMO_QUIT_WHEN_IDLE"))
        QTimer::singleShot(0, &window, &QWidget::close);
    return app.exec();
}
