/*
 * Drives the main window's tool, help, about and language commands through Qt Test, and checks
 * what each one starts, writes, stores and reports. Each test gets a fresh program directory and a
 * new main window, with prompts recorded by UserPrompt rather than shown. init loads the fake
 * library from that directory and clears its record, so lastCheck reads back the arguments of the
 * most recent update check. External tools are shell scripts from writeTool that record their
 * arguments beside themselves and block until a release file appears, so a test can see what the
 * window holds while a tool runs. cleanup removes the image, releases any waiting script, then
 * destroys the window before the directory.
 */
#include "FakeSysfs.h"
#include "ProgramDir.h"
#include "SegmoBuild.h"
#include "TestFiles.h"
#include "app/BuildTime.h"
#include "app/DlgOnlineSimulation.h"
#include "app/DlgPlcError.h"
#include "app/LanguageSetup.h"
#include "app/MainWindow.h"
#include "app/MainWindowActions.h"
#include "app/ToolCommands.h"
#include "app/WebSite.h"
#include "project/CLedManager.h"
#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"
#include "resources/TranslationResources.h"
#include "serial/SerialSleep.h"
#include "settings/SettingsFiles.h"
#include "tests/simulator/SimulatorFixture.h"
#include "ui/ReadableColour.h"
#include "ui/UserPrompt.h"

#include <QAction>
#include <QLabel>
#include <QLibrary>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

namespace {

// The stand-in ZtVersion.dll in the test's program directory, as Segmo loaded it.
struct FakeLibrary
{
    // Resolved from FakeZtSetStatus; the tests set through it the status that the next update
    // check reports.
    void (*setStatus)(int) = nullptr;
    // Writes the three arguments of the last recorded check into its out parameters, in the field
    // order of CheckCall.
    void (*lastCall)(int*, int*, int*) = nullptr;
    // Clears the recorded call; init calls it before building the window, so
    // startupCheckRunsQuietly reads showAlways as -1 until a check has run.
    void (*reset)() = nullptr;

    // Returns true only when all three entry points resolve. QLibrary's destructor does not unload
    // the library, so the resolved pointers stay usable after this local goes out of scope.
    bool load(const QString& path)
    {
        QLibrary library(path);
        setStatus = reinterpret_cast<void (*)(int)>(library.resolve("FakeZtSetStatus"));
        lastCall = reinterpret_cast<void (*)(int*, int*, int*)>(library.resolve("FakeZtLastCall"));
        reset = reinterpret_cast<void (*)()>(library.resolve("FakeZtReset"));
        return setStatus && lastCall && reset;
    }
};

// Arguments of one update check as the library recorded them. The tests compare showAlways with -1
// after a reset, and autoValue with -1 whenever auto update was not turned on.
struct CheckCall
{
    int showAlways;
    int chinese;
    int autoValue;
};

// A tool that records its arguments, then waits for "release" beside it
// before it ends (or for its folder to go, so that none outlives the test).
void writeTool(const QString& path, bool executable = true)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The script writes each argument on its own line to <path>.args, so the tests compare against
    // arguments that each end in a newline, e.g. "-build\n". The loop polls every 20 ms while the
    // script's folder exists and holds no release file.
    file.write("#!/bin/sh\n"
               "dir=$(dirname \"$0\")\n"
               "printf '%s\\n' \"$@\" > \"$0.args\"\n"
               "while [ -d \"$dir\" ] && [ ! -e \"$dir/release\" ]; do sleep 0.02; done\n");
    file.close();
    // Without the execute bit the file exists but cannot be started, which
    // aToolThatCannotStartIsCleanedUp relies on. Only the owner's execute bit is added.
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

} // namespace

// QTest runs each private slot between init and cleanup, and runs a slot once per row of its _data
// table. The helpers find actions, menus and labels by object name, so a renamed object gives a
// null pointer that is dereferenced at once, not a clean failure.
class TestToolCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startupCheckRunsQuietly();
    void manualCheckReportsTheLastStatus_data();
    void manualCheckReportsTheLastStatus();
    void manualCheckWithoutTheLibraryKeepsTheSession();
    void englishIsStoredAndPassedToTheNextCheck();
    void languageSwitchReachesEveryText_data();
    void languageSwitchReachesEveryText();
    void batchToolHoldsTheImageUntilItEnds();
    void simulatorsGetTheImagePath_data();
    void simulatorsGetTheImagePath();
    void onlineSimulationStartsTheSimulator_data();
    void onlineSimulationStartsTheSimulator();
    void onlineSimulationOnlyForModbusPlcs();
    void missingToolsAreReported_data();
    void missingToolsAreReported();
    void aToolThatCannotStartIsCleanedUp();
    void usbDriverInstaller();
    void cableBoxWithoutAnInstaller_data();
    void cableBoxWithoutAnInstaller();
    void manualsAndWebPages_data();
    void manualsAndWebPages();
    void openerStatusIsSeen_data();
    void openerStatusIsSeen();
    void aboutBoxShowsTheLibraryVersion();
    void aboutBoxWithoutTheLibraryKeepsItsTexts();
    void buildTime_data();
    void buildTime();
    void plcErrorHelp();
    void ioCheckHelpKeepsItsPosition();

private:
    QAction* action(const char* name) const
    {
        return m_window->findChild<QAction*>(QLatin1String(name));
    }
    // Value-initialised, so any field the library leaves unwritten reads as zero.
    CheckCall lastCheck() const
    {
        CheckCall call{};
        m_fake.lastCall(&call.showAlways, &call.chinese, &call.autoValue);
        return call;
    }
    // On failure, QVERIFY returns only from this helper; the calling test goes on unless it checks
    // QTest::currentTestFailed.
    void openDemo() { QVERIFY(m_window->openProject(m_dir->demoProject(), false)); }
    // The line panel of the simulator's tests on a Generic Modbus RTU PLC.
    void openModbusProject()
    {
        // fillLinePanel supplies the pages. Vendor 4 with model 0 is the PLC that the online
        // simulation accepts, and onlineSimulationStartsTheSimulator checks the copied vendor
        // index against 4.
        CLedProject project;
        fillLinePanel(project);
        project.plcVendorIndex = 4;
        project.plcModelIndex = 0;
        // Saved inside the program directory, so openProject loads it from a file, just as the
        // demo project is loaded.
        const QString path = m_dir->path(QStringLiteral("modbus.kavio"));
        QVERIFY(project.save(path));
        QVERIFY(m_window->openProject(path, false));
    }
    QLabel* label(QDialog& dialog, const char* name)
    {
        return dialog.findChild<QLabel*>(QLatin1String(name));
    }

    // cleanup resets m_window before m_dir, so the window is destroyed before the directory it was
    // started in.
    std::unique_ptr<ProgramDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    // Reloaded in every init, because each test has a new program directory and with it a new
    // library path.
    FakeLibrary m_fake;
};

void TestToolCommands::initTestCase()
{
    // Runs once, before the first init.
    initTranslationResources();
}

void TestToolCommands::init()
{
    // Cleared and set unattended before anything can show a box, so each test starts with empty
    // messages() and no dialog blocks.
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    m_dir = std::make_unique<ProgramDir>();
    // Chinese is saved and applied before the window is built, which is why the expected texts are
    // Chinese unless a test switches the language.
    saveLanguageSetting(QStringLiteral("chinese"));
    LanguageSetup::applyLanguage();
    QVERIFY(m_fake.load(m_dir->path(QStringLiteral("ZtVersion.dll"))));
    m_fake.reset();
    m_window = std::make_unique<MainWindow>();
    // Building the window must end with exit code 0.
    QCOMPARE(m_window->startupExitCode(), 0);
}

void TestToolCommands::cleanup()
{
    // Removed here so a test that failed while its tool still ran leaves no image behind.
    QFile::remove(ToolCommands::imageFilePath());
    // Ends every script still polling in the program directory itself. USB2022 has its own release
    // file.
    QFile(m_dir->path(QStringLiteral("release"))).open(QIODevice::WriteOnly);
    m_window.reset();
    m_dir.reset();
}

// The check waits for the window: building it binds the library only.
void TestToolCommands::startupCheckRunsQuietly()
{
    SerialSleep::setScalePercent(2); // 1.5 s become 30 ms
    const auto restore = qScopeGuard([] { SerialSleep::setScalePercent(100); });
    // Before show the record still holds reset's -1.
    QCOMPARE(lastCheck().showAlways, -1);
    m_window->show();
    // showAlways 0 marks the quiet check. The 10 s timeout leaves room for the scaled delay and
    // event loop latency.
    QTRY_COMPARE_WITH_TIMEOUT(lastCheck().showAlways, 0, 10000);
    // chinese is 1 because init saved the Chinese setting.
    QCOMPARE(lastCheck().chinese, 1);
    QVERIFY(UserPrompt::messages().isEmpty());
}

void TestToolCommands::manualCheckReportsTheLastStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("autoValue");
    // Each row gives the status set in the library, the button queued for the prompt, the message
    // expected (empty means the window shows no box) and the expected autoValue. Only the auto-off
    // row answered with Yes passes 1.
    QTest::newRow("auto off, turned on")
        << 0 << int(QMessageBox::Yes) << QStringLiteral("你已经关闭自动更新，是否立即打开？") << 1;
    QTest::newRow("auto off, left off")
        << 0 << int(QMessageBox::No) << QStringLiteral("你已经关闭自动更新，是否立即打开？") << -1;
    QTest::newRow("network error")
        << 1 << int(QMessageBox::Ok) << QStringLiteral("网络错误连接失败，请检查本机是否联网！")
        << -1;
    QTest::newRow("up to date") << 2 << int(QMessageBox::Ok)
                                << QStringLiteral("当前已经是最新版本了！") << -1;
    QTest::newRow("previous check not finished")
        << 4 << int(QMessageBox::Ok) << QStringLiteral("上一次检查更新还没有结束，请稍后再试！")
        << -1;
    // For status 3 and for an unknown 7 the window shows no box of its own.
    QTest::newRow("newer version: the library's own dialog")
        << 3 << int(QMessageBox::Ok) << QString() << -1;
    QTest::newRow("unknown status") << 7 << int(QMessageBox::Ok) << QString() << -1;
}

void TestToolCommands::manualCheckReportsTheLastStatus()
{
    QFETCH(int, status);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(int, autoValue);
    m_fake.setStatus(status);
    UserPrompt::queueAnswer(QMessageBox::StandardButton(answer));
    action("action_about_update")->trigger();
    QCOMPARE(UserPrompt::messages(), message.isEmpty() ? QStringList() : QStringList{message});
    const CheckCall call = lastCheck();
    // A manual check passes showAlways 1, unlike the startup check's 0.
    QCOMPARE(call.showAlways, 1);
    QCOMPARE(call.autoValue, autoValue);
}

void TestToolCommands::manualCheckWithoutTheLibraryKeepsTheSession()
{
    openDemo();
    // The modified flag shows afterwards whether the error path closed or reset the project.
    m_window->setModified(true);
    // The library stays loaded in the process after the file goes. The expected message shows that
    // the command still notices the missing file.
    QVERIFY(QFile::remove(m_dir->path(QStringLiteral("ZtVersion.dll"))));
    // An application exit would end this loop with its code instead of 0.
    QEventLoop loop;
    // Triggering inside the running loop lets any exit the command asks for end loop.exec with its
    // own code.
    QTimer::singleShot(0, this, [this, &loop] {
        action("action_about_update")->trigger();
        // Queued behind an exit the command would have asked for.
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.exit(0); }, Qt::QueuedConnection);
    });
    // 0 shows that no exit came first, since the queued exit(0) is posted after anything the
    // trigger queued.
    QCOMPARE(loop.exec(), 0);
    QCOMPARE(UserPrompt::messages(),
             QStringList{QStringLiteral("[10001] 文件丢失，请去Morvane官网重新下载安装软件！")});
    QVERIFY(m_window->currentProject()->isModified);
}

void TestToolCommands::englishIsStoredAndPassedToTheNextCheck()
{
    action("action_english")->trigger();
    // The choice is written at once to the INI file under /language/country.
    QCOMPARE(QSettings(QStringLiteral("Segmo.ini"), QSettings::IniFormat)
                 .value(QStringLiteral("/language/country"))
                 .toString(),
             QStringLiteral("english"));
    QVERIFY(action("action_english")->isChecked());
    QVERIFY(!action("action_chinese")->isChecked());
    // Exactly one box: the notice to reopen the software.
    QCOMPARE(UserPrompt::messages().size(), 1);
    QVERIFY(UserPrompt::messages().first().contains(
        QStringLiteral("After setting, please reopen the software to take effect!")));
    // The window speaks English at once.
    QTRY_COMPARE(MainWindowActions::plainText(action("action_about_update")),
                 QStringLiteral("Software upgrade"));

    action("action_about_update")->trigger();
    // The stored language reaches the next check: chinese becomes 0. With the status left by
    // reset, the check's reply appears in English.
    QCOMPARE(lastCheck().chinese, 0);
    QCOMPARE(UserPrompt::messages().last(),
             QStringLiteral("The current version is already the latest!"));

    // Switching back restores the checked pair and passes chinese 1 again.
    action("action_chinese")->trigger();
    QVERIFY(action("action_chinese")->isChecked());
    QVERIFY(!action("action_english")->isChecked());
    action("action_about_update")->trigger();
    QCOMPARE(lastCheck().chinese, 1);
}

void TestToolCommands::languageSwitchReachesEveryText_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("fileMenu");
    QTest::addColumn<QString>("siteLink");
    QTest::addColumn<QString>("lampTip");
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<QString>("projectFilter");
    QTest::addColumn<QString>("keyNote");
    // The Chinese row switches to English and back. It shows that texts return after a round trip,
    // not only that they keep their starting values.
    QTest::newRow("Chinese") << QStringList{"action_english", "action_chinese"}
                             << QString::fromUtf8("是(&Y)") << QString::fromUtf8("否(&N)")
                             << QString::fromUtf8("文件(&F)") << QString::fromUtf8("主页")
                             << QString::fromUtf8("T灯地址") << QString::fromUtf8("另存为...")
                             << QString::fromUtf8("Kavio 工程 (*.kavio);;所有文件 (*)")
                             << QString::fromUtf8("调出本画面");
    QTest::newRow("English") << QStringList{"action_english"} << QStringLiteral("&Yes")
                             << QStringLiteral("&No") << QStringLiteral("&File")
                             << QStringLiteral("home page") << QStringLiteral("T lamp")
                             << QStringLiteral("Save As...")
                             << QStringLiteral("Kavio Project (*.kavio);;All files (*)")
                             << QStringLiteral("calls up this page");
}

// Qt's own buttons, the menus with their Alt letters, the status bar's link
// and the lamp range tips all follow the chosen language at once.
void TestToolCommands::languageSwitchReachesEveryText()
{
    QFETCH(QStringList, switches);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    QFETCH(QString, fileMenu);
    QFETCH(QString, siteLink);
    QFETCH(QString, lampTip);
    QFETCH(QString, saveAs);
    QFETCH(QString, projectFilter);
    QFETCH(QString, keyNote);
    openDemo();
    for (const QString& name : switches)
        m_window->findChild<QAction*>(name)->trigger();
    // The window hears of the new language through a posted event.
    QTRY_COMPARE(m_window->findChild<QMenu*>(QStringLiteral("menu_file"))->title(), fileMenu);
    // A fresh QMessageBox shows whether Qt's own translations followed the switch too.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
    QCOMPARE(box.button(QMessageBox::No)->text(), no);
    // Every status bar label's text is collected, so a failure prints them joined by '|'.
    QStringList links;
    for (QLabel* label : m_window->statusBar()->findChildren<QLabel*>())
        links << label->text();
    QVERIFY2(!links.filter(siteLink).isEmpty(), qPrintable(links.join(QLatin1Char('|'))));
    QVERIFY2(m_window->findChild<QWidget*>(QStringLiteral("m_TLight"))->toolTip().contains(lampTip),
             qPrintable(m_window->findChild<QWidget*>(QStringLiteral("m_TLight"))->toolTip()));
    QCOMPARE(MainWindowActions::plainText(action("action_file_saveas")), saveAs);
    // The tool bar's System Setting button is named as the dialog it opens.
    QCOMPARE(action("actionDlgTextmonitor")->iconText(),
             QCoreApplication::translate("DlgTextmonitor", "参数设置"));
    // The note beside the Key list says what the key does (it said "Trigger").
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("label_5"))->text(), keyNote);
    action("action_file_open")->trigger(); // unattended: the dialog answers ""
    // The filter offered by the open dialog is also retranslated.
    QCOMPARE(UserPrompt::lastFileRequest().filter, projectFilter);
    // Found in any language: one title that every user reads.
    QCOMPARE(m_window->findChild<QMenu*>(QStringLiteral("menu_language"))->title(),
             QStringLiteral("&Language"));
}

void TestToolCommands::batchToolHoldsTheImageUntilItEnds()
{
    // The batch command runs a file of this name from the program directory.
    const QString tool = m_dir->path(QStringLiteral("QD_UDisk_PLC_V3.exe"));
    writeTool(tool);
    openDemo();
    QAction* batch = action("action_compile_zip");
    QVERIFY(batch->isEnabled());
    batch->trigger();
    // Disabled while the tool runs, so a second trigger cannot rewrite the image in use.
    QVERIFY(!batch->isEnabled());
    // The image is written before the tool starts and matches the size of the project's build
    // image.
    QCOMPARE(readAll(ToolCommands::imageFilePath()).size(),
             m_window->currentProject()->buildImage().size());
    // -build is the only argument.
    QTRY_COMPARE(readAll(tool + QStringLiteral(".args")), QByteArray("-build\n"));
    // A read-only plc.hex made while the tool runs must still be removed when it ends.
    QFile plc(m_dir->path(QStringLiteral("plc.hex")));
    QVERIFY(plc.open(QIODevice::WriteOnly));
    plc.close();
    QVERIFY(plc.setPermissions(QFile::ReadOwner));

    // Releasing ends the script. The command then enables itself again and removes the image and
    // plc.hex.
    QFile(m_dir->path(QStringLiteral("release"))).open(QIODevice::WriteOnly);
    QTRY_VERIFY_WITH_TIMEOUT(batch->isEnabled(), 10000);
    QVERIFY(!QFile::exists(ToolCommands::imageFilePath()));
    QVERIFY(!plc.exists());
    QVERIFY(UserPrompt::messages().isEmpty());
}

void TestToolCommands::simulatorsGetTheImagePath_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("program");
    QTest::newRow("single row") << "action_compile_moniter"
                                << "KavioMoniter.exe";
    QTest::newRow("double row") << "action_compile_moniter2"
                                << "KavioMoniter2.exe";
}

void TestToolCommands::simulatorsGetTheImagePath()
{
    QFETCH(QString, actionName);
    QFETCH(QString, program);
    const QString tool = m_dir->path(program);
    writeTool(tool);
    openDemo();
    // The temporary QByteArray lives until the end of the full expression, so constData stays
    // valid for the call.
    action(actionName.toLatin1().constData())->trigger();
    // The simulator's only argument is the image path.
    QTRY_COMPARE(QString::fromUtf8(readAll(tool + QStringLiteral(".args"))),
                 ToolCommands::imageFilePath() + '\n');
    QFile image(ToolCommands::imageFilePath());
    QVERIFY(image.open(QIODevice::ReadOnly));
    QCOMPARE(image.readAll(), m_window->currentProject()->buildImage());
    image.close();
    // A running simulator does not disable the batch command.
    QVERIFY(action("action_compile_zip")->isEnabled());

    // A second start while the first runs would overwrite its image.
    action(actionName.toLatin1().constData())->trigger();
    // The second start only adds a box.
    QCOMPARE(UserPrompt::messages().size(), 1);

    QFile(m_dir->path(QStringLiteral("release"))).open(QIODevice::WriteOnly);
    // The image is removed once the simulator ends.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(ToolCommands::imageFilePath()), 10000);
}

void TestToolCommands::onlineSimulationStartsTheSimulator_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("program");
    QTest::newRow("one row") << 1 << "KavioMoniter.exe";
    QTest::newRow("two rows") << 2 << "KavioMoniter2.exe";
}

void TestToolCommands::onlineSimulationStartsTheSimulator()
{
    QFETCH(int, rows);
    QFETCH(QString, program);
    const QString tool = m_dir->path(program);
    writeTool(tool);
    openModbusProject();
    // A TCP target that the dialog accepts. plc7 below is one it refuses.
    const QString target = QStringLiteral("tcp://127.0.0.1:1502");
    QString refusal;
    // The queued action runs while the dialog is open, and its return value becomes the dialog's
    // result.
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        auto& ask = dynamic_cast<DlgOnlineSimulation&>(dialog);
        // A target the link cannot take keeps the dialog open and says why.
        ask.setTarget(QStringLiteral("plc7"));
        ask.accept();
        // If plc7 were accepted, the action would return at once and the refusal check below would
        // fail on an empty text.
        if (ask.result() == QDialog::Accepted)
            return int(QDialog::Accepted);
        refusal = dialog.findChild<QLabel*>(QStringLiteral("targetProblem"))->text();
        ask.setTarget(target);
        ask.setRows(rows);
        ask.accept();
        return ask.result();
    });
    action("action_compile_online")->trigger();
    QVERIFY2(refusal.contains(QLatin1String("tcp://")), qPrintable(refusal));
    // The arguments are --plc, the target, then the path of a copy of the open project.
    QTRY_COMPARE(QString::fromUtf8(readAll(tool + QStringLiteral(".args"))),
                 QStringLiteral("--plc\n%1\n%2\n").arg(target, ToolCommands::onlineProjectPath()));
    // The simulator reads the open project as it is, saved or not.
    CLedManager models;
    QVERIFY(models.load(m_dir->path(QStringLiteral("Model.ini"))));
    CLedProject copy;
    // The copy loads with the model list from the program directory. It must carry the window's
    // pages and vendor index 4.
    QCOMPARE(CLedProjectFile::load(copy, ToolCommands::onlineProjectPath(), models),
             CLedProjectFile::Loaded);
    QCOMPARE(copy.pages(), m_window->currentProject()->pages());
    QCOMPARE(copy.plcVendorIndex, 4u);
    // The target is also kept as a setting for the next dialog.
    QCOMPARE(onlinePlcSetting(), target);

    QFile(m_dir->path(QStringLiteral("release"))).open(QIODevice::WriteOnly);
    // The copy is deleted once the simulator ends.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(ToolCommands::onlineProjectPath()), 10000);
    // The next time the last target comes first.
    QString offered;
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        offered = dynamic_cast<DlgOnlineSimulation&>(dialog).target();
        // Rejecting after reading the target starts nothing.
        return int(QDialog::Rejected);
    });
    action("action_compile_online")->trigger();
    QCOMPARE(offered, target);
}

void TestToolCommands::onlineSimulationOnlyForModbusPlcs()
{
    writeTool(m_dir->path(QStringLiteral("KavioMoniter.exe")));
    // The demo project's PLC is not accepted, so the command stops with one box. It neither writes
    // the copy nor starts the tool.
    openDemo();
    action("action_compile_online")->trigger();
    QCOMPARE(UserPrompt::messages().size(), 1);
    QVERIFY2(UserPrompt::messages().first().contains(QLatin1String("Generic Modbus")),
             qPrintable(UserPrompt::messages().first()));
    QVERIFY(!QFile::exists(ToolCommands::onlineProjectPath()));
    QVERIFY(!QFile::exists(m_dir->path(QStringLiteral("KavioMoniter.exe.args"))));
}

void TestToolCommands::missingToolsAreReported_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("message");
    QTest::newRow("single row") << "action_compile_moniter"
                                << QStringLiteral("[3001] 仿真文件丢失,请重新安装软件！");
    QTest::newRow("double row") << "action_compile_moniter2"
                                << QStringLiteral("[3001] 仿真文件丢失,请重新安装软件！");
    QTest::newRow("batch tool") << "action_compile_zip"
                                << QStringLiteral("[3001] 文件丢失,请重新安装软件！");
}

void TestToolCommands::missingToolsAreReported()
{
    QFETCH(QString, actionName);
    QFETCH(QString, message);
    openDemo();
    // No tool file exists. Each command shows its error message, writes no image and leaves the
    // batch command enabled.
    action(actionName.toLatin1().constData())->trigger();
    QCOMPARE(UserPrompt::messages(), QStringList{message});
    QVERIFY(!QFile::exists(ToolCommands::imageFilePath()));
    QVERIFY(action("action_compile_zip")->isEnabled());
}

void TestToolCommands::aToolThatCannotStartIsCleanedUp()
{
    // The script lacks its execute bit, so the process fails to start. The command must still
    // enable itself again, delete the image and name the program in its one box.
    writeTool(m_dir->path(QStringLiteral("QD_UDisk_PLC_V3.exe")), false);
    openDemo();
    action("action_compile_zip")->trigger();
    QTRY_VERIFY(action("action_compile_zip")->isEnabled());
    QVERIFY(!QFile::exists(ToolCommands::imageFilePath()));
    QCOMPARE(UserPrompt::messages().size(), 1);
    QVERIFY(UserPrompt::messages().first().contains(QStringLiteral("QD_UDisk_PLC_V3.exe")));
}

void TestToolCommands::usbDriverInstaller()
{
    // The installer's folder is USB2022, so its script polls for a release file there. Creating
    // that file first lets it end right after recording its arguments.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("USB2022")));
    const QString installer = m_dir->path(QStringLiteral("USB2022/ZirArovez_setup.exe"));
    writeTool(installer);
    QFile(m_dir->path(QStringLiteral("USB2022/release"))).open(QIODevice::WriteOnly);
    action("action_set_usb_driver")->trigger();
    // Only the existence of the .args file is checked, not the arguments themselves.
    QTRY_VERIFY(QFile::exists(installer + QStringLiteral(".args")));
    QVERIFY(UserPrompt::messages().isEmpty());
}

void TestToolCommands::cableBoxWithoutAnInstaller_data()
{
    QTest::addColumn<QString>("tty");      // the cable's tty in the fake sysfs; empty: no cable
    QTest::addColumn<QString>("portLink"); // a port-folder entry COM34 to this device
    QTest::addColumn<bool>("ruleInstalled");
    QTest::addColumn<QStringList>("lines");
    // Every listed fragment must appear in the single box of the row.
    QTest::newRow("no cable, no rule")
        << QString() << QString() << false
        << QStringList{"未连接",
                       "udev 规则未安装：安装 Segmo 软件包后会安装它（60-segmo-cable.rules）"};
    // /dev/ptmx opens as a terminal, as a cable's tty does (/dev/null is none).
    QTest::newRow("a cable that can be opened, the rule installed")
        << "ptmx"
        << "/dev/ptmx" << true
        << QStringList{"已连接：COM34（", "可以打开该串口", "udev 规则已安装："};
    // ttyUSB9 exists only in the fake sysfs, not under /dev, so opening it fails. With no COM34
    // link the box names another port.
    QTest::newRow("a cable without its device")
        << "ttyUSB9" << QString() << false
        << QStringList{"已连接：COM42（/dev/ttyUSB9）", "不能打开该串口：", "/dev/ttyUSB9"};
}

// Linux brings the driver: the entry tells whether the cable is there, on
// which port, whether it can be opened and whether the udev rule is in place.
void TestToolCommands::cableBoxWithoutAnInstaller()
{
    QFETCH(QString, tty);
    QFETCH(QString, portLink);
    QFETCH(bool, ruleInstalled);
    QFETCH(QStringList, lines);
    const QString sysfs = m_dir->path(QStringLiteral("sysfs"));
    QVERIFY(QDir().mkpath(sysfs));
    if (!tty.isEmpty())
        QVERIFY(makeUsbTty(sysfs, tty, "05ac", "6666"));
    const QString ports = m_dir->path(QStringLiteral("ports"));
    QVERIFY(QDir().mkpath(ports));
    if (!portLink.isEmpty())
        QVERIFY(QFile::link(portLink, ports + QStringLiteral("/COM34")));
    const QString rules = m_dir->path(QStringLiteral("rules.d"));
    QVERIFY(QDir().mkpath(rules));
    if (ruleInstalled)
        QVERIFY(QFile(rules + QStringLiteral("/60-segmo-cable.rules")).open(QIODevice::WriteOnly));
    // These variables point the serial and udev lookups at the test's folders. The scope guard
    // unsets them even when a later check returns early.
    qputenv("ZTSERIAL_SYSFS_ROOT", sysfs.toUtf8());
    qputenv("ZTSERIAL_PORT_DIR", ports.toUtf8());
    qputenv("SEGMO_UDEV_RULES_PATH", rules.toUtf8());
    auto restore = qScopeGuard([] {
        qunsetenv("ZTSERIAL_SYSFS_ROOT");
        qunsetenv("ZTSERIAL_PORT_DIR");
        qunsetenv("SEGMO_UDEV_RULES_PATH");
    });
    action("action_set_usb_driver")->trigger();
    QCOMPARE(UserPrompt::messages().size(), 1);
    const QString box = UserPrompt::messages().first();
    // This phrase is required in the box of every row, whatever the state of the cable and the
    // rule.
    QVERIFY2(box.contains(QString::fromUtf8("无需安装")), qPrintable(box));
    for (const QString& line : lines)
        QVERIFY2(box.contains(line), qPrintable(box));
}

void TestToolCommands::manualsAndWebPages_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("file");    // created beside the program; empty: none
    QTest::addColumn<bool>("opener");     // the desktop has a program for it
    QTest::addColumn<QString>("opened");  // the address handed to the desktop
    QTest::addColumn<QString>("message"); // part of the box shown; empty: none
    const QString help = QStringLiteral("Kavio.pdf");
    const QString product = QStringLiteral("KavioProductV1.pdf");
    // The opened address is matched as the end of the URL, so only the file name is given.
    QTest::newRow("help manual") << "action_about_help" << help << true << help << QString();
    QTest::newRow("product sheet")
        << "action_about_product" << product << true << product << QString();
    // No file is created, so nothing reaches the desktop and only the not-found box appears.
    QTest::newRow("a missing manual")
        << "action_about_help" << QString() << true << QString() << QString::fromUtf8("找不到文件");
    QTest::newRow("no PDF viewer") << "action_about_product" << product << false << product
                                   << QString::fromUtf8("没有可以打开");
    QTest::newRow("web site") << "action_about_web" << QString() << true << kWebSite << QString();
    QTest::newRow("no browser") << "action_about_web" << QString() << false << kWebSite
                                << QString::fromLatin1(kWebSite);
    QTest::newRow("no software centre: its download page")
        << "action_Hubrix" << QString() << true << kDownloadPage << QString();
}

void TestToolCommands::manualsAndWebPages()
{
    QFETCH(QString, actionName);
    QFETCH(QString, file);
    QFETCH(bool, opener);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    if (!file.isEmpty())
        QVERIFY(QFile(m_dir->path(file)).open(QIODevice::WriteOnly));
    // The queued result decides whether the desktop's open succeeds for this trigger.
    UserPrompt::queueOpenResult(opener);
    m_window->findChild<QAction*>(actionName)->trigger();
    const QList<QUrl> urls = UserPrompt::openedUrls();
    // Zero URLs when the row expects none, otherwise exactly one.
    QCOMPARE(urls.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QVERIFY2(urls.first().toString().endsWith(opened), qPrintable(urls.first().toString()));
    QCOMPARE(UserPrompt::messages().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY2(UserPrompt::messages().first().contains(message),
                 qPrintable(UserPrompt::messages().first()));
}

void TestToolCommands::openerStatusIsSeen_data()
{
    QTest::addColumn<int>("status"); // of the xdg-open on the PATH
    QTest::addColumn<bool>("box");
    QTest::newRow("a browser took it") << 0 << false;
    QTest::newRow("no program for it") << 3 << true;
}

// The desktop's opener is run so that its exit status is seen: xdg-open
// present but without a program for web pages shows the box.
void TestToolCommands::openerStatusIsSeen()
{
    QFETCH(int, status);
    QFETCH(bool, box);
    // A script named xdg-open, placed first on PATH, exits with the row's status.
    QTemporaryDir bin;
    QFile opener(bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(status).toLatin1());
    opener.close();
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    // With unattended mode off, the queued Ok answers the box that the status-3 row raises.
    UserPrompt::setUnattended(false);
    UserPrompt::queueAnswer(QMessageBox::Ok); // the box, when it comes
    QObject* tools = m_window->toolCommands();
    // The count of QProcess children before the trigger. The wait ends when the opener's process
    // is gone again.
    const int processes = tools->findChildren<QProcess*>().size();
    m_window->findChild<QAction*>(QStringLiteral("action_about_web"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(tools->findChildren<QProcess*>().size(), processes, 30000);
    // PATH and unattended mode are restored before the checks, since a failed QCOMPARE returns
    // from the test.
    qputenv("PATH", path);
    UserPrompt::setUnattended(true);
    QCOMPARE(UserPrompt::messages().size(), box ? 1 : 0);
    if (box)
        QVERIFY(UserPrompt::messages().first().contains(QString::fromLatin1(kWebSite)));
}

void TestToolCommands::aboutBoxShowsTheLibraryVersion()
{
    bool shown = false;
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        shown = true;
        // The immediately called lambda lets a failing QCOMPARE return from it alone. The outer
        // action still returns Accepted, so the dialog closes.
        [&] {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("关于我们"));
            // The form's size, or what its texts need at this font.
            QCOMPARE(dialog.size(), QSize(347, 127).expandedTo(dialog.sizeHint()));
            const QString product = label(dialog, "mLabProduct")->text();
            // The version text comes from the loaded library. Without it the next test expects a
            // shorter text.
            QVERIFY(product.contains(QStringLiteral(">Kavio Tool V3.0.179</a>")));
            // The maker's red, as it reads on the dialog's window colour.
            const QColor red =
                ReadableColour::on(Qt::red, dialog.palette().color(QPalette::Window));
            QVERIFY(product.contains(QStringLiteral("color:%1").arg(red.name())));
            QVERIFY(product.contains(QStringLiteral("text-decoration:none")));
            QVERIFY(
                label(dialog, "mLabWeb")->text().contains(QStringLiteral(">官方网站 https://")));
            // Only the product link opens externally; the label does not open the build link
            // itself.
            QVERIFY(label(dialog, "mLabProduct")->openExternalLinks());
            QVERIFY(!label(dialog, "mLabBuild")->openExternalLinks());
            QCOMPARE(label(dialog, "mLabWeb")->toolTip(),
                     QStringLiteral("点击即可访问官方网站，查看最新软件与产品资讯！"));
            // The build time is shown as YYYY-MM-DD HH:MM:SS inside a link, the format
            // buildTimeText produces.
            const QRegularExpression built(
                QStringLiteral(">\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d</a>"));
            QVERIFY(built.match(label(dialog, "mLabBuild")->text()).hasMatch());
            QCOMPARE(label(dialog, "mLabBuild")->toolTip(), QStringLiteral("Segmo " SEGMO_VERSION));
            // A build with a throw-away update key says so.
            QCOMPARE(label(dialog, "mLabWarning")
                         ->text()
                         .contains(QString::fromUtf8("此版本无法验证软件更新")),
                     !SEGMO_MAKERS_UPDATE_KEY);
        }();
        return int(QDialog::Accepted);
    });
    action("action_about_us")->trigger();
    QVERIFY(shown);
}

void TestToolCommands::aboutBoxWithoutTheLibraryKeepsItsTexts()
{
    // With the file gone, the product label keeps its form text and no error box appears.
    QVERIFY(QFile::remove(m_dir->path(QStringLiteral("ZtVersion.dll"))));
    QString product;
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        product = label(dialog, "mLabProduct")->text();
        return int(QDialog::Accepted);
    });
    action("action_about_us")->trigger();
    QCOMPARE(product, QStringLiteral("Kavio Tool V3.0.1"));
    QVERIFY(UserPrompt::messages().isEmpty());
}

void TestToolCommands::buildTime_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("expected");
    // The inputs follow the layout of __DATE__ and __TIME__: month abbreviation, day padded with a
    // space, then year.
    QTest::newRow("two-digit day") << "Nov 17 2025"
                                   << "10:24:45"
                                   << "2025-11-17 10:24:45";
    // "Mar  7" has two spaces; the output pads the day with a zero to 07.
    QTest::newRow("one-digit day, space padded") << "Mar  7 2026"
                                                 << "09:05:01"
                                                 << "2026-03-07 09:05:01";
    // An unknown month gives an empty string.
    QTest::newRow("not a date") << "??? 17 2025"
                                << "10:24:45"
                                << "";
}

void TestToolCommands::buildTime()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, expected);
    QCOMPARE(buildTimeText(date, time), expected);
}

void TestToolCommands::plcErrorHelp()
{
    // Both actions must open the same help dialog with the same text.
    for (const char* name : {"action_err_plce0", "action_err_plcee"}) {
        QString html;
        QString title;
        UserPrompt::queueDialogAction([&](QDialog& dialog) {
            title = dialog.windowTitle();
            html = dialog.findChild<QTextBrowser*>()->toHtml();
            return int(QDialog::Accepted);
        });
        action(name)->trigger();
        QCOMPARE(title, QStringLiteral("常见问题"));
        QVERIFY(html.contains(QStringLiteral("PLC E0")));
        QVERIFY(html.contains(QStringLiteral("DC24V/2A")));
    }
    // Nine paragraphs; the first and the sixth are the black headings.
    const QStringList paragraphs =
        DlgPlcError::helpHtml().split(QStringLiteral("<p "), Qt::SkipEmptyParts);
    QCOMPARE(paragraphs.size(), 9);
    for (int i = 0; i < paragraphs.size(); ++i)
        QCOMPARE(paragraphs[i].startsWith(QStringLiteral("style='color:black; font-weight:bold;'")),
                 i == 0 || i == 5);
    QVERIFY(paragraphs[5].contains(QStringLiteral(" EE xxxx ")));
}

void TestToolCommands::ioCheckHelpKeepsItsPosition()
{
    // The stored x is zero, so the dialog must ignore this position.
    storeWindowGeometry(QStringLiteral("DlgIOCheck"), QPoint(0, 200), QSize(300, 300));
    QPoint pos;
    QSize size;
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        pos = dialog.pos();
        size = dialog.size();
        // A place where the whole dialog fits on the test's 800x600 screen.
        dialog.move(150, 4);
        // Closing after the move makes the dialog store its new position.
        dialog.close();
        return int(QDialog::Rejected);
    });
    action("action_io_check")->trigger();
    QVERIFY(pos != QPoint(0, 200));  // a zero coordinate is not a stored position
    QCOMPARE(size, QSize(494, 555)); // the stored size is never applied
    // The moved position is saved under the dialog's name.
    QCOMPARE(storedWindowPos(QStringLiteral("DlgIOCheck")), QPoint(150, 4));

    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        pos = dialog.pos();
        return int(QDialog::Rejected);
    });
    // The second open starts at the stored position, since neither of its coordinates is zero.
    action("action_io_check")->trigger();
    QCOMPARE(pos, QPoint(150, 4));
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot.
QTEST_MAIN(TestToolCommands)
#include "TestToolCommands.moc"
