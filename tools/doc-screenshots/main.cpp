// doc-screenshots: the README's pictures, taken the way a newcomer meets
// Segmo: the demo project open, one page selected, a download to the panel
// emulator through the progress dialog, the panel simulator offline and
// online with a Modbus PLC, then the Chinese interface. Run it
// on an X server (scripts/take-screenshots.sh starts an Xvfb for it).
#include "app/LanguageSetup.h"
#include "app/MainWindow.h"
#include "online/OnlineSimulation.h"
#include "project/CLedImageDecoder.h"
#include "project/CLedManager.h"
#include "resources/TranslationResources.h"
#include "settings/ProcessValues.h"
#include "settings/SettingsFiles.h"
#include "simulator/ImageSource.h"
#include "tools/segmo-simulator/OnlineLinkBar.h"
#include "tools/segmo-simulator/SimulatorWindow.h"
#include "ui/UserPrompt.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>

namespace {

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Lets the window paint and the queued work run for a while.
void settle(int ms)
{
    waitFor([] { return false; }, ms);
}

bool save(QWidget& widget, const QString& path)
{
    const QPixmap shot = widget.screen()->grabWindow(widget.winId());
    if (shot.isNull() || !shot.save(path))
        return false;
    std::printf("%s (%d x %d)\n", qPrintable(path), shot.width(), shot.height());
    return true;
}

// A program directory of its own, so that the settings files of the build stay untouched.
void prepareProgramDir(const QString& bin, const QTemporaryDir& dir)
{
    for (const char* file : {"Model.ini", "ZtFactory.dll", "ZtSerial.dll", "ZtVersion.dll"})
        QFile::copy(bin + QLatin1Char('/') + QLatin1String(file),
                    dir.filePath(QLatin1String(file)));
    setProgramDir(dir.path());
    QDir::setCurrent(dir.path());
    qputenv("ZTSERIAL_PORT_DIR", dir.filePath(QStringLiteral("ports")).toUtf8());
    qputenv("ZTVERSION_SERVER", "http://127.0.0.1:9"); // no update check leaves the machine
}

bool startEmulator(QProcess& emulator, const QString& bin, const QTemporaryDir& dir)
{
    emulator.start(bin + QStringLiteral("/panel-emulator"),
                   {QStringLiteral("--port-dir"), dir.filePath(QStringLiteral("ports")),
                    QStringLiteral("--com"), QStringLiteral("1"), QStringLiteral("--image"),
                    dir.filePath(QStringLiteral("panel.bin"))});
    return emulator.waitForReadyRead(10000) && emulator.readLine().startsWith("ready ");
}

void useLanguage(const char* country)
{
    saveLanguageSetting(QLatin1String(country));
    LanguageSetup::applyLanguage();
    settle(300);
}

// The two-row simulator on the demo's C1 page, with a value and a lamp.
bool saveSimulator(const QString& demo, const QString& path)
{
    CLedDecodedImage image;
    if (ImageSource::load(demo,
                          QCoreApplication::applicationDirPath() + QStringLiteral("/Model.ini"),
                          image, nullptr) != ImageSource::Loaded)
        return false;
    PanelSimulation panel(std::move(image), 2);
    panel.setRegister(*RegisterRef::parse(QStringLiteral("D102")), 1234);
    SimulatorWindow simulator(std::move(panel), QFileInfo(demo).fileName());
    simulator.resize(640, 600);
    simulator.show();
    simulator.pressKey(2);
    settle(300);
    return save(simulator, path);
}

// The demo on a Generic Modbus PLC (a pymodbus slave on the loopback, as the
// tests use): pages in holding registers, keys and lamps in coils, the one-row
// simulator online on P1 with its F1 and T1 lamps lit by the PLC.
bool saveOnlineSimulator(const QString& demo, const QString& path)
{
    CLedManager models;
    CLedProject project;
    if (!models.load(QCoreApplication::applicationDirPath() + QStringLiteral("/Model.ini")) ||
        project.load(demo, models) != 0)
        return false;
    project.plcVendorIndex = 4;
    project.plcModelIndex = 0;
    project.link.station = 1;
    for (int i = 0; i < project.pageCount(); ++i)
        project.setPageRegType(i, QStringLiteral("4X"));
    for (CLedRegister* reg : {&project.alarmRegister, &project.leftRegister, &project.rightRegister,
                              &project.extraRegisters[0]})
        reg->type = QStringLiteral("4X");
    project.keyRegister = CLedRegister::of(QStringLiteral("0X"), 200);
    project.keyLampRegister = CLedRegister::of(QStringLiteral("0X"), 210);
    project.tLampRegister = CLedRegister::of(QStringLiteral("0X"), 220);
    project.buzzerRegister = CLedRegister::of(QStringLiteral("0X"), 240);
    QProcess slave;
    slave.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(SEGMO_SOURCE_DIR "/tests/online/modbus_plc.py"),
                 QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--set"),
                 QStringLiteral("hr:100=856"), QStringLiteral("--set"),
                 QStringLiteral("hr:102=18240"), QStringLiteral("--set"),
                 QStringLiteral("hr:140=1"), QStringLiteral("--set"), QStringLiteral("co:220=1")});
    if (!slave.waitForReadyRead(30000))
        return false;
    const QByteArray ready = slave.readLine();
    CLedDecodedImage image;
    if (!ready.startsWith("ready ") ||
        CLedImageDecoder::decode(project.buildImage(), image) != CLedImageDecoder::Decoded)
        return false;
    SimulatorWindow simulator(PanelSimulation(std::move(image), 1), QFileInfo(demo).fileName());
    OnlineOptions options;
    options.target =
        QStringLiteral("tcp://127.0.0.1:") + QString::fromLatin1(ready.mid(6).trimmed());
    std::unique_ptr<OnlineSimulation> online = OnlineSimulation::make(
        simulator.panel(), std::optional<CLedProject>(std::move(project)), options, nullptr);
    if (!online)
        return false;
    simulator.goOnline(std::move(online), 200);
    simulator.resize(640, 640);
    simulator.show();
    simulator.pressKey(1);
    auto* state = simulator.findChild<QLabel*>(QStringLiteral("linkState"));
    const bool linked =
        waitFor([state] { return state->text().contains(QLatin1String("linked")); }, 10000);
    settle(500);
    const bool saved = linked && save(simulator, path);
    slave.kill();
    slave.waitForFinished(5000);
    return saved;
}

// The pictures show the project's path: a fixed example path, the same on
// every machine, never the folder of the developer who took them.
QString exampleCopy(const QString& demo)
{
    QDir folder(QStringLiteral("/tmp/segmo-example"));
    folder.removeRecursively();
    const QString copy = folder.filePath(QStringLiteral("demo.kavio"));
    return QDir().mkpath(folder.path()) && QFile::copy(demo, copy) ? copy : QString();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: doc-screenshots DEMO_PROJECT OUTPUT_DIR\n");
        return 1;
    }
    const QString demo = exampleCopy(QString::fromLocal8Bit(argv[1]));
    if (demo.isEmpty()) {
        std::fprintf(stderr, "cannot copy the demo to /tmp/segmo-example\n");
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const QString bin = QCoreApplication::applicationDirPath();
    QTemporaryDir dir;
    prepareProgramDir(bin, dir);
    QProcess emulator;
    if (!startEmulator(emulator, bin, dir)) {
        std::fprintf(stderr, "the panel emulator did not start\n");
        return 2;
    }
    initTranslationResources();
    useLanguage("english");
    UserPrompt::setUnattended(true);

    MainWindow window;
    window.show();
    if (!window.openProject(demo, false))
        return 3;
    window.findChild<QTableWidget*>(QStringLiteral("tableWidget"))->setCurrentCell(1, 1);
    settle(800);
    bool ok = save(window, out.filePath(QStringLiteral("main-window.png")));

    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        dialog.show();
        settle(300);
        auto* download = dialog.findChild<QPushButton*>(QStringLiteral("mBtnDown"));
        download->click();
        ok = waitFor([download] { return download->isEnabled(); }, 60000) && ok;
        settle(300);
        ok = save(dialog, out.filePath(QStringLiteral("download-progress.png"))) && ok;
        return int(QDialog::Accepted);
    });
    window.findChild<QAction*>(QStringLiteral("action_compile_build"))->trigger();

    ok = saveSimulator(demo, out.filePath(QStringLiteral("simulator.png"))) && ok;
    ok = saveOnlineSimulator(demo, out.filePath(QStringLiteral("simulator-online.png"))) && ok;

    useLanguage("chinese");
    ok = save(window, out.filePath(QStringLiteral("main-window-zh.png"))) && ok;
    emulator.terminate();
    emulator.waitForFinished(5000);
    QDir(QFileInfo(demo).absolutePath()).removeRecursively();
    return ok ? 0 : 4;
}
