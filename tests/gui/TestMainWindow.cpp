#include "FocusFrameCheck.h"
#include "ProgramDir.h"
#include "TestFiles.h"
#include "app/ApplicationIdentity.h"
#include "app/MainWindow.h"
#include "app/ToolCommands.h"
#include "app/WebSite.h"
#include "editor/ParamText.h"
#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"
#include "project/ProjectLock.h"
#include "resources/TranslationResources.h"
#include "serial/QSerialThread.h"
#include "settings/ProcessValues.h"
#include "ui/UserPrompt.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPaintEvent>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QSysInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

class TestMainWindow;
// One change to the open project, made as a user makes it.
using ProjectChange = std::function<void(TestMainWindow&)>;
Q_DECLARE_METATYPE(ProjectChange)

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void titleAndSaveAction();
    void moveActionsAtTheEnds();
    void pageLimitAndLastPage();
    void englishPageLimitAndOneLanguage();
    void recentMenu();
    void cancelInSavePromptKeepsEverything();
    void newKeepsTheProjectUntilTheNewOneIsMade_data();
    void openingAProjectOpenElsewhere_data();
    void openingAProjectOpenElsewhere();
    void savingAProjectChangedOnDisk_data();
    void savingAProjectChangedOnDisk();
    void newKeepsTheProjectUntilTheNewOneIsMade();
    void drops();
    void lampAndKeyRangesInTheTips();
    void conflictsFollowSystemSetting();
    void conflictsOfThePageShowBesideItsLamps_data();
    void conflictsOfThePageShowBesideItsLamps();
    void takeOverQuestion_data();
    void takeOverQuestion();
    void steppingAsksOnceOnLeaving_data();
    void steppingAsksOnceOnLeaving();
    void totalDigitsClampDecimals();
    void pageSwitchShowsStoredDecimals();
    void exitGoesThroughTheSavePrompt_data();
    void exitGoesThroughTheSavePrompt();
    void uploadIsUnavailable();
    void standardShortcuts_data();
    void standardShortcuts();
    void deleteKeyRemovesAPageOnlyFromTheTable_data();
    void deleteKeyRemovesAPageOnlyFromTheTable();
    void viewMenuBringsThePanelsBack();
    void everyMenuHasItsOwnAltLetter();
    void menuItemsHaveAltLettersAndShortcuts_data();
    void menuItemsHaveAltLettersAndShortcuts();
    void fileDialogsStartInAFolder_data();
    void fileDialogsStartInAFolder();
    void editedTextRepaintsItsCell_data();
    void editedTextRepaintsItsCell();
    void preview_data();
    void preview();
    void paramTextIsUpperCasedAndFiltered();
    void sessionComesBack();
    void statusBarWithoutProject();
    void downloadProgressBelongsToItsProject();
    void screenReaderNamesThePanel();
    void screenReaderNamesTheApplication();
    void statusBarFollowsTheDesktop();
    void deletedRecentFileIsHidden();
    void failedOpenKeepsTheOpenProject_data();
    void failedOpenKeepsTheOpenProject();
    void geometryOffScreenIsCentred();
    void portListReadAtStartIsTakenWhenShown();
    void undoAndRedo_data();
    void undoAndRedo();
    void undoStepsOfOneField();
    void newPagesStoreTheTypeTheyShow_data();
    void newPagesStoreTheTypeTheyShow();
    void plcSwitchRefreshesTheTypeList();
    void tabWalksTheWindowInReadingOrder();
    void pageTableShowsItsFocus();
    void fitsASmallScreen_data();
    void fitsASmallScreen();

private:
    QAction* action(const char* name) const
    {
        return m_window->findChild<QAction*>(QLatin1String(name));
    }
    template <typename T> T* widget(const char* name) const
    {
        return m_window->findChild<T*>(QLatin1String(name));
    }
    // File New with PLC vendor `vendor` (its first model).
    void newProject(int vendor = 0)
    {
        UserPrompt::queueDialogAction([vendor](QDialog& dialog) {
            dialog.findChild<QComboBox*>(QStringLiteral("mPlcType"))->setCurrentIndex(vendor);
            dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return dialog.result();
        });
        action("action_file_new")->trigger();
    }
    // Setting > Model, choosing PLC vendor `vendor` and accepting.
    void choosePlcVendor(int vendor)
    {
        UserPrompt::queueDialogAction([vendor](QDialog& dialog) {
            dialog.findChild<QComboBox*>(QStringLiteral("mPlcType"))->setCurrentIndex(vendor);
            dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            return dialog.result();
        });
        action("action_set_project")->trigger();
    }
    // The project's bytes, without the page that happens to be selected.
    QByteArray projectState() const
    {
        return CLedProjectFile::toBytes(*m_window->currentProject(), CLedProjectFile::Leave::Place);
    }
    // The fields show what the project holds for the selected page.
    void verifyFieldsShowTheProject()
    {
        const CLedProject* project = m_window->currentProject();
        const int page = widget<QTableWidget>("tableWidget")->currentRow();
        QCOMPARE(widget<QTableWidget>("tableWidget")->rowCount(), project->pageCount());
        QVERIFY(project->isValidPage(page));
        QCOMPARE(widget<QSpinBox>("m_SpinPoint")->value(), int(project->pageDecimals(page)));
        QCOMPARE(widget<QLineEdit>("m_Describe")->text(), project->pageDescription(page));
        QCOMPARE(widget<QComboBox>("m_TLight")->currentIndex(),
                 qMax(0, project->tLampOfPage(page)));
        QCOMPARE(widget<QComboBox>("m_RegType")->currentText(), project->pageRegType(page));
    }

    void selectRow(int row)
    {
        auto* table = widget<QTableWidget>("tableWidget");
        table->setCurrentCell(row, 1);
    }

    std::unique_ptr<ProgramDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindow::init()
{
    UserPrompt::clear();
    UserPrompt::setUnattended(true); // no box may wait for a user here
    m_dir = std::make_unique<ProgramDir>();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(UserPrompt::messages().isEmpty()); // the data files were found
}

void TestMainWindow::cleanup()
{
    if (m_window && m_window->currentProject())
        m_window->currentProject()->isModified = false;
    m_window.reset();
    m_dir.reset();
}

void TestMainWindow::titleAndSaveAction()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Segmo"));
    newProject();
    QCOMPARE(m_window->windowTitle(), QString::fromUtf8("Segmo  * [未保存]"));
    QVERIFY(action("action_file_save")->isEnabled());

    const QString chosen = m_dir->path(QStringLiteral("Line-A"));
    UserPrompt::queueFileName(chosen);
    action("action_file_save")->trigger();
    const QString saved = chosen + QStringLiteral(".kavio");
    QVERIFY(QFile::exists(saved)); // the case of the chosen name is kept
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Segmo  [%1]").arg(saved));
    QVERIFY(!action("action_file_save")->isEnabled());

    widget<QLineEdit>("m_Describe")->setText(QStringLiteral("speed"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Segmo  * [%1]").arg(saved));
    QVERIFY(action("action_file_save")->isEnabled());
}

void TestMainWindow::moveActionsAtTheEnds()
{
    newProject();
    action("action_frame_add")->trigger();
    action("action_frame_add")->trigger();
    selectRow(0);
    QVERIFY(!action("action_frame_move_up")->isEnabled());
    QVERIFY(!action("action_frame_move_topall")->isEnabled());
    QVERIFY(action("action_frame_move_down")->isEnabled());
    selectRow(2);
    QVERIFY(action("action_frame_move_up")->isEnabled());
    QVERIFY(!action("action_frame_move_down")->isEnabled());
    QVERIFY(!action("action_frame_move_downall")->isEnabled());

    action("action_frame_move_topall")->trigger();
    QCOMPARE(m_window->currentProject()->pageParamText(0), QStringLiteral("02"));
    QCOMPARE(widget<QTableWidget>("tableWidget")->item(0, 1)->text(), QStringLiteral("02"));
}

// In English the page limit speaks English; the two language items are one
// exclusive choice.
void TestMainWindow::englishPageLimitAndOneLanguage()
{
    initTranslationResources();
    m_window->toolCommands()->switchLanguage(ProcessValues::English);
    newProject();
    for (int i = 1; i <= CLedProject::kMaxPages; ++i)
        action("action_frame_add")->trigger();
    QCOMPARE(UserPrompt::messages().last(),
             QStringLiteral("A project cannot have more than 100 pages!"));
    QActionGroup* languages = action("action_english")->actionGroup();
    QVERIFY(languages && languages->isExclusive());
    QCOMPARE(action("action_chinese")->actionGroup(), languages);
    action("action_english")->trigger();
    QVERIFY(action("action_english")->isChecked());
    QVERIFY(!action("action_chinese")->isChecked());
    m_window->currentProject()->isModified = false;
    m_window->toolCommands()->switchLanguage(ProcessValues::Chinese);
}

void TestMainWindow::pageLimitAndLastPage()
{
    newProject();
    action("action_frame_del")->trigger();
    QCOMPARE(UserPrompt::messages().last(), QString::fromUtf8("最后一个画面不允许删除！"));
    QCOMPARE(m_window->currentProject()->pageCount(), 1);
    for (int i = 1; i < CLedProject::kMaxPages; ++i)
        action("action_frame_add")->trigger();
    QCOMPARE(m_window->currentProject()->pageCount(), 100);
    action("action_frame_add")->trigger();
    action("action_frame_copy")->trigger();
    QCOMPARE(m_window->currentProject()->pageCount(), 100);
    QCOMPARE(UserPrompt::messages().last(), QString::fromUtf8("页面数量不能超过 100 个！"));
}

void TestMainWindow::recentMenu()
{
    auto visibleRecent = [this] {
        QStringList texts;
        for (QAction* a : m_window->findChild<QMenu*>(QStringLiteral("menu_file"))->actions()) {
            if (a->isVisible() && a->text().startsWith(QLatin1Char('&')))
                texts.append(a->text());
        }
        return texts;
    };
    QVERIFY(visibleRecent().isEmpty());
    newProject();
    const QString path = m_dir->path(QStringLiteral("first.kavio"));
    UserPrompt::queueFileName(path);
    action("action_file_saveas")->trigger();
    QCOMPARE(visibleRecent(), QStringList{QStringLiteral("&1 ") + QDir::toNativeSeparators(path)});

    // A file that is no longer a project is removed when its entry is chosen.
    QFile broken(path);
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a project");
    broken.close();
    QVERIFY(m_window->openProject(path, false) == false);
    QVERIFY(visibleRecent().isEmpty());
    // The project that was open stays open.
    QVERIFY(m_window->currentProject() && m_window->currentProject()->isOpen);
    QCOMPARE(UserPrompt::messages().last(),
             QString::fromUtf8("[101] 打开工程失败：无效的文件格式！"));
}

void TestMainWindow::cancelInSavePromptKeepsEverything()
{
    newProject();
    UserPrompt::queueAnswer(QMessageBox::Cancel);
    QVERIFY(!m_window->close());
    QVERIFY(m_window->currentProject());
    QVERIFY(m_window->currentProject()->isModified);
    QSettings positions(m_dir->path(QStringLiteral("LedPos.ini")), QSettings::IniFormat);
    QVERIFY(positions.contains(QStringLiteral("MainWindow/size")));
    QVERIFY(positions.contains(QStringLiteral("MainWindow/col1")));

    UserPrompt::queueAnswer(QMessageBox::No);
    QVERIFY(m_window->close());
    QVERIFY(!m_window->currentProject());
}

void TestMainWindow::newKeepsTheProjectUntilTheNewOneIsMade_data()
{
    QTest::addColumn<int>("answer");       // to "save the current project?"
    QTest::addColumn<QString>("fileName"); // for the save's file dialog ("" cancels it)
    QTest::addColumn<bool>("accept");      // the new project's dialog
    QTest::addColumn<bool>("dialogShown");
    QTest::addColumn<QString>("projectAfter"); // "old", "old saved" or "new"
    QTest::newRow("No, then Cancel in the dialog")
        << int(QMessageBox::No) << "" << false << true << "old";
    QTest::newRow("Yes, then Cancel in the dialog")
        << int(QMessageBox::Yes) << "kept.kavio" << false << true << "old saved";
    QTest::newRow("Cancel: no dialog") << int(QMessageBox::Cancel) << "" << true << false << "old";
    // A save that does not happen keeps the changes: nothing is replaced.
    QTest::newRow("Yes, but no file chosen")
        << int(QMessageBox::Yes) << "" << true << false << "old";
    QTest::newRow("No, then OK") << int(QMessageBox::No) << "" << true << true << "new";
}

// File > New asks about a modified project, but closes it only once the new
// one is made: a Cancel anywhere keeps it open with its changes.
void TestMainWindow::newKeepsTheProjectUntilTheNewOneIsMade()
{
    QFETCH(int, answer);
    QFETCH(QString, fileName);
    QFETCH(bool, accept);
    QFETCH(bool, dialogShown);
    QFETCH(QString, projectAfter);
    newProject();
    action("action_frame_add")->trigger(); // a second page, unsaved
    CLedProject* old = m_window->currentProject();
    QVERIFY(old->isModified);
    QCOMPARE(old->pageCount(), 2);
    UserPrompt::queueAnswer(QMessageBox::StandardButton(answer));
    if (answer == QMessageBox::Yes)
        UserPrompt::queueFileName(fileName.isEmpty() ? QString() : m_dir->path(fileName));
    bool shown = false;
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        shown = true;
        dialog
            .findChild<QPushButton*>(accept ? QStringLiteral("btnOK") : QStringLiteral("btnClose"))
            ->click();
        return dialog.result();
    });
    action("action_file_new")->trigger();
    QCOMPARE(shown, dialogShown);
    if (!dialogShown)
        UserPrompt::clear(); // the unused dialog action
    const CLedProject* after = m_window->currentProject();
    QVERIFY(after);
    if (projectAfter == QLatin1String("new")) {
        QCOMPARE(after->pageCount(), 1);
        return;
    }
    QCOMPARE(after->pageCount(), 2);
    QCOMPARE(after->isModified, projectAfter == QLatin1String("old"));
    if (projectAfter == QLatin1String("old saved"))
        QVERIFY(QFileInfo::exists(m_dir->path(fileName)));
}

void TestMainWindow::openingAProjectOpenElsewhere_data()
{
    QTest::addColumn<QString>("holder"); // whose lock lies beside the project
    QTest::addColumn<int>("answer");     // to "open it anyway?"
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("opened");
    QTest::newRow("a live Segmo here, No") << "live" << int(QMessageBox::No) << true << false;
    QTest::newRow("a live Segmo here, Yes") << "live" << int(QMessageBox::Yes) << true << true;
    QTest::newRow("a Segmo on another host (cannot be checked)")
        << "other host" << int(QMessageBox::No) << true << false;
    QTest::newRow("a Segmo that has gone: stale") << "gone" << -1 << false << true;
    QTest::newRow("no lock") << "" << -1 << false << true;
}

// A project that another Segmo has open is not opened unawares: its lock
// names user, host and process, and the question defaults to No. The window
// that opens it holds the lock until it closes the project.
void TestMainWindow::openingAProjectOpenElsewhere()
{
    QFETCH(QString, holder);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, opened);
    const QString project = m_dir->demoProject();
    const QString lock = ProjectLock::lockFileOf(project);
    QProcess other;
    if (!holder.isEmpty()) {
        qint64 pid = 999999999;
        if (holder != QLatin1String("gone")) {
            other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(other.waitForStarted());
            pid = other.processId();
        }
        const QString host = holder == QLatin1String("other host")
                                 ? QStringLiteral("bench-elsewhere")
                                 : QSysInfo::machineHostName();
        writeAll(lock, QStringLiteral("user=alice\nhost=%1\npid=%2\n").arg(host).arg(pid).toUtf8());
    }
    if (answer >= 0)
        UserPrompt::queueAnswer(QMessageBox::StandardButton(answer));
    const bool result = m_window->openProject(project, false);
    other.kill();
    other.waitForFinished();
    const QStringList messages = UserPrompt::messages();
    QCOMPARE(result, opened);
    QCOMPARE(messages.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY2(messages.first().contains(QStringLiteral("alice on ")),
                 qPrintable(messages.first()));
    if (!opened) {
        QVERIFY(!m_window->currentProject());
        return;
    }
    QVERIFY(
        readAll(lock).contains("pid=" + QByteArray::number(QCoreApplication::applicationPid())));
    QVERIFY(m_window->close());
    QVERIFY(!QFileInfo::exists(lock));
}

void TestMainWindow::savingAProjectChangedOnDisk_data()
{
    QTest::addColumn<bool>("changedOnDisk");
    QTest::addColumn<int>("answer");        // Yes overwrites, No saves under another name
    QTest::addColumn<QString>("fileAfter"); // "ours" or "theirs"
    QTest::newRow("unchanged: saved without a question") << false << -1 << "ours";
    QTest::newRow("changed, Cancel") << true << int(QMessageBox::Cancel) << "theirs";
    QTest::newRow("changed, Yes: overwritten") << true << int(QMessageBox::Yes) << "ours";
    QTest::newRow("changed, No: saved under another name")
        << true << int(QMessageBox::No) << "theirs";
}

// Saving a project that another program wrote since it was opened asks
// first: two windows on one file never lose one's work silently.
void TestMainWindow::savingAProjectChangedOnDisk()
{
    QFETCH(bool, changedOnDisk);
    QFETCH(int, answer);
    QFETCH(QString, fileAfter);
    const QString project = m_dir->demoProject();
    QVERIFY(m_window->openProject(project, false));
    action("action_frame_add")->trigger();
    const QByteArray ours = CLedProjectFile::toBytes(*m_window->currentProject());
    QByteArray theirs = readAll(project);
    if (changedOnDisk) {
        CLedProject other; // what the other window saved
        other.isOpen = true;
        other.modelName = QStringLiteral("DX-PANEL-9A");
        for (int page = 0; page < 3; ++page)
            other.addPage();
        theirs = CLedProjectFile::toBytes(other);
        writeAll(project, theirs);
    }
    if (answer >= 0)
        UserPrompt::queueAnswer(QMessageBox::StandardButton(answer));
    const QString elsewhere = m_dir->path(QStringLiteral("elsewhere.kavio"));
    if (answer == QMessageBox::No)
        UserPrompt::queueFileName(elsewhere);
    action("action_file_save")->trigger();
    QCOMPARE(UserPrompt::messages().size(), changedOnDisk ? 1 : 0);
    QCOMPARE(readAll(project), fileAfter == QLatin1String("ours") ? ours : theirs);
    if (answer == QMessageBox::No)
        QCOMPARE(readAll(elsewhere), CLedProjectFile::toBytes(*m_window->currentProject()));
    // A second save of what is now on disk asks nothing.
    if (answer != QMessageBox::Cancel) {
        UserPrompt::clear();
        action("action_file_save")->trigger();
        QCOMPARE(UserPrompt::messages(), QStringList());
    }
}

void TestMainWindow::drops()
{
    const QString demo = m_dir->demoProject();
    QMimeData text;
    text.setText(demo);
    QVERIFY(!m_window->openDropped(&text));
    QVERIFY(!m_window->currentProject());

    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(demo)});
    QVERIFY(m_window->openDropped(&file));
    QVERIFY(m_window->currentProject());
    QCOMPARE(m_window->currentProject()->pageCount(), 5);
    QCOMPARE(widget<QTableWidget>("tableWidget")->rowCount(), 5);
    QVERIFY(!m_window->currentProject()->isModified);
}

void TestMainWindow::takeOverQuestion_data()
{
    QTest::addColumn<QString>("list");    // the page's T lamp, F lamp or key list
    QTest::addColumn<QString>("flicker"); // its flicker box; empty for keys
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    // Each number named as its list names it.
    const QString tLamp = QString::fromUtf8("T3灯 已经被 02 使用,是否继续操作？");
    const QString fLamp = QString::fromUtf8("F3灯 已经被 02 使用,是否继续操作？");
    const QString key = QString::fromUtf8("F3键 已经被 02 使用,是否继续操作？");
    QTest::newRow("Yes moves the T lamp") << "m_TLight"
                                          << "m_TFlicker" << true << tLamp;
    QTest::newRow("No leaves the T lamp") << "m_TLight"
                                          << "m_TFlicker" << false << tLamp;
    QTest::newRow("Yes moves the F lamp") << "m_KLight"
                                          << "m_KFlicker" << true << fLamp;
    QTest::newRow("No leaves the F lamp") << "m_KLight"
                                          << "m_KFlicker" << false << fLamp;
    QTest::newRow("Yes moves the key") << "m_KeyTouch"
                                       << "" << true << key;
    QTest::newRow("No leaves the key") << "m_KeyTouch"
                                       << "" << false << key;
}

// Taking a number another page holds asks first; No changes nothing.
// The lists' tips name the bits the panel takes, as the register map counts
// them: ten for the keys and F lamps, eleven for the T lamps.
void TestMainWindow::lampAndKeyRangesInTheTips()
{
    QVERIFY(m_window->openProject(m_dir->demoProject(), false));
    selectRow(0);
    QVERIFY2(widget<QComboBox>("m_TLight")
                 ->toolTip()
                 .endsWith(QString::fromUtf8("范围: M20 - M30, 其中M28为时钟点")),
             qPrintable(widget<QComboBox>("m_TLight")->toolTip()));
    QVERIFY(
        widget<QComboBox>("m_KLight")->toolTip().endsWith(QString::fromUtf8("范围: M10 - M19")));
    QVERIFY(
        widget<QComboBox>("m_KeyTouch")->toolTip().endsWith(QString::fromUtf8("范围: M0 - M9")));
}

// A buzzer moved in System Setting onto the page's T1 lamp (M20) shows
// beside the page's lists as the dialog closes.
void TestMainWindow::conflictsFollowSystemSetting()
{
    QVERIFY(m_window->openProject(m_dir->demoProject(), false));
    selectRow(0); // the demo's page 0 holds the T1 lamp
    auto* note = widget<QLabel>("pageConflicts");
    QVERIFY(note->isHidden());
    UserPrompt::queueDialogAction([](QDialog& dialog) {
        dialog.findChild<QSpinBox*>(QStringLiteral("mValBuzzer"))->setValue(20);
        dialog.findChild<QPushButton*>(QStringLiteral("mBtnOK"))->click();
        return dialog.result();
    });
    action("actionDlgTextmonitor")->trigger();
    QCOMPARE(m_window->currentProject()->buzzerRegister.address, 20u);
    QCOMPARE(note->text(),
             QString::fromUtf8("寄存器 M20：一个位有多个用途：T1 指示灯位、蜂鸣器位"));
    QVERIFY(note->isVisibleTo(m_window.get()));
}

void TestMainWindow::conflictsOfThePageShowBesideItsLamps_data()
{
    QTest::addColumn<int>("tLamp");   // chosen for page 3 of the demo; 0 keeps none
    QTest::addColumn<int>("address"); // page 3's register, read as 32 bits; -1 keeps it
    QTest::addColumn<QStringList>("shown");
    // The demo's buzzer is M30, the T10 lamp's bit; the T lamps start at M20.
    QTest::newRow("the T10 lamp, the buzzer's bit")
        << 10 << -1
        << QStringList{QString::fromUtf8("寄存器 M30：一个位有多个用途：T10 指示灯位、蜂鸣器位")};
    QTest::newRow("the T9 lamp, a bit of its own") << 9 << -1 << QStringList();
    QTest::newRow("no lamp") << 0 << -1 << QStringList();
    QTest::newRow("32 bits on the custom areas' D0 and D1")
        << 0 << 0
        << QStringList{
               QString::fromUtf8("寄存器 D0：既按 16 位又按 32 位读取"),
               QString::fromUtf8("寄存器 D1：32 位寄存器的高字另有用途：右自定义区、D0 的高字")};
}

// What the register map finds wrong with the page shows beside its lamp and
// key lists as it is set, and only on that page.
void TestMainWindow::conflictsOfThePageShowBesideItsLamps()
{
    QFETCH(int, tLamp);
    QFETCH(int, address);
    QFETCH(QStringList, shown);
    QVERIFY(m_window->openProject(m_dir->demoProject(), false));
    selectRow(3);
    widget<QComboBox>("m_TLight")->setCurrentIndex(tLamp);
    if (address >= 0) {
        widget<QSpinBox>("m_RegCnt")->setValue(2);
        widget<QSpinBox>("m_RegAddress")->setValue(address);
    }
    auto* note = widget<QLabel>("pageConflicts");
    QCOMPARE(note->text(), shown.join(QLatin1Char('\n')));
    QCOMPARE(note->isVisibleTo(m_window.get()), !shown.isEmpty());
    selectRow(0);
    QVERIFY(note->isHidden());
}

void TestMainWindow::takeOverQuestion()
{
    QFETCH(QString, list);
    QFETCH(QString, flicker);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    newProject();
    action("action_frame_add")->trigger();
    action("action_frame_add")->trigger();
    CLedProject* project = m_window->currentProject();
    auto holder = [&] {
        return list == QLatin1String("m_TLight")   ? project->pageOfTLamp(3)
               : list == QLatin1String("m_KLight") ? project->pageOfFLamp(3)
                                                   : project->pageOfFKey(3);
    };
    auto* numbers = m_window->findChild<QComboBox*>(list);
    selectRow(2);
    numbers->setCurrentIndex(3);
    QCOMPARE(holder(), 2);

    UserPrompt::queueFileName(m_dir->path(QStringLiteral("lamps.kavio")));
    action("action_file_save")->trigger();
    selectRow(1);
    UserPrompt::queueAnswer(yes ? QMessageBox::Yes : QMessageBox::No);
    numbers->setCurrentIndex(3);
    QCOMPARE(UserPrompt::messages().last(), question);
    QCOMPARE(holder(), yes ? 1 : 2);
    QCOMPARE(numbers->currentIndex(), yes ? 3 : 0);
    QCOMPARE(project->isModified, yes);
    // A new project's lamp does not flicker until its box is ticked.
    if (yes && !flicker.isEmpty())
        QVERIFY(!m_window->findChild<QCheckBox*>(flicker)->isChecked());
}

void TestMainWindow::steppingAsksOnceOnLeaving_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("T lamps") << "m_TLight";
    QTest::newRow("F lamps") << "m_KLight";
    QTest::newRow("keys") << "m_KeyTouch";
}

// Stepping with the arrows past a number another page holds asks nothing;
// leaving the list on such a number asks once, naming the page by its label.
void TestMainWindow::steppingAsksOnceOnLeaving()
{
    QFETCH(QString, list);
    newProject();
    action("action_frame_add")->trigger();
    action("action_frame_add")->trigger();
    CLedProject* project = m_window->currentProject();
    auto* numbers = m_window->findChild<QComboBox*>(list);
    selectRow(2);
    numbers->setCurrentIndex(1);
    selectRow(1);
    QApplication::setActiveWindow(m_window.get());
    numbers->setFocus();
    QTRY_VERIFY(numbers->hasFocus());
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
        QTest::keyClick(numbers, key);
    QCOMPARE(numbers->currentIndex(), 1);
    QCOMPARE(UserPrompt::messages(), QStringList());

    UserPrompt::queueAnswer(QMessageBox::Yes);
    widget<QLineEdit>("m_Param")->setFocus();
    QTRY_VERIFY(!numbers->hasFocus());
    QCOMPARE(UserPrompt::messages().size(), 1);
    QVERIFY2(UserPrompt::messages().first().contains(QStringLiteral(" 02 ")),
             qPrintable(UserPrompt::messages().first()));
    const int holder = list == QLatin1String("m_TLight")   ? project->pageOfTLamp(1)
                       : list == QLatin1String("m_KLight") ? project->pageOfFLamp(1)
                                                           : project->pageOfFKey(1);
    QCOMPARE(holder, 1);
}

void TestMainWindow::totalDigitsClampDecimals()
{
    newProject();
    widget<QSpinBox>("m_SpinPoint")->setValue(3);
    widget<QSpinBox>("m_SpinTotal")->setValue(2);
    QCOMPARE(widget<QSpinBox>("m_SpinPoint")->value(), 1);
    QCOMPARE(widget<QSpinBox>("m_SpinPoint")->maximum(), 1);
    QCOMPARE(m_window->currentProject()->pageDecimals(0), 1u);
    QCOMPARE(m_window->currentProject()->pageTotalDigits(0), 2u);
}

// A page with more decimals than the previous page allows shows its own
// value, not the previous page's maximum.
void TestMainWindow::pageSwitchShowsStoredDecimals()
{
    newProject();
    action("action_frame_add")->trigger();
    CLedProject* project = m_window->currentProject();
    selectRow(0);
    widget<QSpinBox>("m_SpinTotal")->setValue(4);
    widget<QSpinBox>("m_SpinPoint")->setValue(3);
    selectRow(1);
    widget<QSpinBox>("m_SpinTotal")->setValue(2);
    QCOMPARE(project->pageDecimals(0), 3u);
    selectRow(0);
    QCOMPARE(widget<QSpinBox>("m_SpinPoint")->value(), 3);
    QCOMPARE(project->pageDecimals(0), 3u);
}

void TestMainWindow::exitGoesThroughTheSavePrompt_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Cancel keeps the window") << int(QMessageBox::Cancel) << false;
    QTest::newRow("No closes it") << int(QMessageBox::No) << true;
}

void TestMainWindow::exitGoesThroughTheSavePrompt()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    newProject();
    m_window->setModified(true);
    UserPrompt::queueAnswer(QMessageBox::StandardButton(answer));
    action("action_file_exit")->trigger();
    QCOMPARE(UserPrompt::messages().size(), 1); // the save question
    QCOMPARE(!m_window->isVisible(), closed);
}

void TestMainWindow::uploadIsUnavailable()
{
    QVERIFY(!action("action_compile_upload")->isEnabled());
    newProject();
    QVERIFY(!action("action_compile_upload")->isEnabled());
    QVERIFY(!action("action_compile_upload")->toolTip().isEmpty());
}

void TestMainWindow::standardShortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("new") << "action_file_new" << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("open") << "action_file_open" << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("save") << "action_file_save" << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("save as") << "action_file_saveas"
                             << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QTest::newRow("close") << "action_file_close" << QKeySequence(Qt::CTRL | Qt::Key_W);
    QTest::newRow("exit") << "action_file_exit" << QKeySequence(Qt::CTRL | Qt::Key_Q);
    QTest::newRow("manual") << "action_about_help" << QKeySequence(Qt::Key_F1);
    QTest::newRow("delete page") << "action_frame_del" << QKeySequence(Qt::Key_Delete);
    QTest::newRow("undo") << "action_edit_undo" << QKeySequence(Qt::CTRL | Qt::Key_Z);
    QTest::newRow("redo") << "action_edit_redo" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

void TestMainWindow::standardShortcuts()
{
    QFETCH(QString, name);
    QFETCH(QKeySequence, keys);
    QCOMPARE(m_window->findChild<QAction*>(name)->shortcut(), keys);
}

void TestMainWindow::deleteKeyRemovesAPageOnlyFromTheTable_data()
{
    QTest::addColumn<QString>("focus"); // the widget that has the keyboard
    QTest::addColumn<bool>("removed");
    QTest::newRow("the page table") << "tableWidget" << true;
    QTest::newRow("a check box of the page") << "m_CheckZero" << false;
    QTest::newRow("the register type list") << "m_RegType" << false;
    QTest::newRow("the T lamp list") << "m_TLight" << false;
    QTest::newRow("the description field") << "m_Describe" << false;
}

// Delete in the page table removes the current page; in any field of the
// page editor it never does.
void TestMainWindow::deleteKeyRemovesAPageOnlyFromTheTable()
{
    QFETCH(QString, focus);
    QFETCH(bool, removed);
    newProject();
    action("action_frame_add")->trigger();
    QCOMPARE(m_window->currentProject()->pageCount(), 2);
    QApplication::setActiveWindow(m_window.get());
    auto* target = m_window->findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QTest::keyClick(target, Qt::Key_Delete);
    QCOMPARE(m_window->currentProject()->pageCount(), removed ? 1 : 2);
}

// Tab from the page table walks every field of the property panel in
// reading order and comes back to the table; Shift+Tab leaves the table
// backwards. The arrows, not Tab, move between the table's cells.
void TestMainWindow::tabWalksTheWindowInReadingOrder()
{
    newProject();
    QApplication::setActiveWindow(m_window.get());
    auto* table = widget<QTableWidget>("tableWidget");
    table->setFocus();
    QTRY_VERIFY(table->hasFocus());
    QStringList visited{table->objectName()};
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == table)
            break;
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(QApplication::focusWidget(), table);
    QStringList fields;
    for (const char* name :
         {"tableWidget",     "m_Param",     "m_Describe",     "m_SpinTotal",  "m_SpinPoint",
          "m_CheckUnsigned", "m_CheckZero", "m_RegStation",   "m_RegType",    "m_RegAddress",
          "m_RegCnt",        "m_CheckSet",  "m_CheckEncrypt", "m_CheckLimit", "m_RegMin",
          "m_RegMax",        "m_TLight",    "m_TFlicker",     "m_KLight",     "m_KFlicker",
          "m_KeyTouch"}) {
        auto* field = widget<QWidget>(name);
        if (field->isVisible() && field->isEnabled())
            fields << QLatin1String(name);
    }
    QStringList inOrder;
    for (const QString& name : visited) {
        if (fields.contains(name))
            inOrder << name;
    }
    QCOMPARE(inOrder, fields);
    // No stop where nothing shows the focus (the editor's scroll area was one).
    QCOMPARE(visited, inOrder);

    QTest::keyClick(table, Qt::Key_Backtab);
    QVERIFY(QApplication::focusWidget() != table);
}

// The page table shows where the keyboard is: a frame of the highlight
// colour, two pixels wide on each side, while it has the focus (the style
// drew a one-pixel edge), and none once Tab has moved on.
void TestMainWindow::pageTableShowsItsFocus()
{
    newProject();
    QApplication::setActiveWindow(m_window.get());
    auto* table = widget<QTableWidget>("tableWidget");
    table->setFocus();
    QTRY_VERIFY(table->hasFocus());
    QVERIFY(showsFocusFrame(table));
    QTest::keyClick(table, Qt::Key_Tab);
    QTRY_VERIFY(!table->hasFocus());
    QVERIFY(!showsFocusFrame(table));
}

void TestMainWindow::everyMenuHasItsOwnAltLetter()
{
    QSet<QChar> letters;
    for (QAction* menu : m_window->menuBar()->actions()) {
        const QString title = menu->text();
        const int at = title.indexOf(QLatin1Char('&'));
        QVERIFY2(at >= 0 && at + 1 < title.size(), qPrintable(title));
        const QChar letter = title.at(at + 1).toUpper();
        QVERIFY2(!letters.contains(letter), qPrintable(title));
        letters.insert(letter);
    }
    QVERIFY(letters.size() >= 9);
}

void TestMainWindow::menuItemsHaveAltLettersAndShortcuts_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(ProcessValues::English);
    QTest::newRow("Chinese") << int(ProcessValues::Chinese);
}

// Every item inside a menu has an Alt letter, none twice in one menu, in
// both languages; the page and download commands have shortcuts.
void TestMainWindow::menuItemsHaveAltLettersAndShortcuts()
{
    QFETCH(int, language);
    m_window->toolCommands()->switchLanguage(language);
    for (QMenu* menu : m_window->menuBar()->findChildren<QMenu*>()) {
        emit menu->aboutToShow();
        QSet<QChar> letters;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || item->menu())
                continue;
            const QString text = item->text();
            const int at = text.indexOf(QLatin1Char('&'));
            QVERIFY2(at >= 0 && at + 1 < text.size(), qPrintable(text));
            const QChar letter = text.at(at + 1).toUpper();
            QVERIFY2(!letters.contains(letter),
                     qPrintable(menu->objectName() + QLatin1Char(' ') + text));
            letters.insert(letter);
        }
    }
    QVERIFY(action("action_edit_redo")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    for (const char* name : {"action_frame_add", "action_frame_copy", "action_compile_build"})
        QVERIFY2(!action(name)->shortcut().isEmpty(), name);
    m_window->toolCommands()->switchLanguage(ProcessValues::Chinese);
}

// A closed page dock or tool bar comes back through the View menu.
void TestMainWindow::viewMenuBringsThePanelsBack()
{
    auto* view = m_window->findChild<QMenu*>(QStringLiteral("menu_view"));
    QVERIFY(view);
    for (QWidget* panel : {static_cast<QWidget*>(m_window->findChild<QDockWidget*>()),
                           static_cast<QWidget*>(m_window->findChild<QToolBar*>())}) {
        panel->close();
        QVERIFY(!panel->isVisible());
        QAction* toggle = nullptr;
        for (QAction* entry : view->actions()) {
            if (entry->text() == panel->windowTitle())
                toggle = entry;
        }
        QVERIFY2(toggle, qPrintable(panel->windowTitle()));
        toggle->trigger();
        QVERIFY(panel->isVisible());
    }
}

void TestMainWindow::fileDialogsStartInAFolder_data()
{
    QTest::addColumn<QStringList>("folders"); // made in the fake home
    QTest::addColumn<QString>("expected");    // relative to the fake home
    QTest::newRow("desktop") << QStringList{"Desktop", "Documents"} << "Desktop";
    QTest::newRow("no desktop: documents") << QStringList{"Documents"} << "Documents";
    QTest::newRow("neither: home") << QStringList() << "";
}

// Open and Save As list projects (a wildcard filter, and all files), start
// in an existing folder, and then in the folder used last.
void TestMainWindow::fileDialogsStartInAFolder()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    QTemporaryDir home;
    for (const QString& folder : folders)
        QVERIFY(QDir(home.path()).mkpath(folder));
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    action("action_file_open")->trigger(); // unattended: answers ""
    const UserPrompt::FileRequest open = UserPrompt::lastFileRequest();
    newProject();
    const QString saved = home.filePath(QStringLiteral("lines/line-a"));
    QVERIFY(QDir().mkpath(QFileInfo(saved).absolutePath()));
    UserPrompt::queueFileName(saved);
    action("action_file_saveas")->trigger();
    const UserPrompt::FileRequest save = UserPrompt::lastFileRequest();
    action("action_file_open")->trigger();
    const UserPrompt::FileRequest again = UserPrompt::lastFileRequest();
    qputenv("HOME", oldHome);
    const QString start = expected.isEmpty() ? home.path() : home.filePath(expected);
    QCOMPARE(open.dir, start);
    QCOMPARE(save.dir, start);
    QCOMPARE(open.filter, QString::fromUtf8("Kavio 工程 (*.kavio);;所有文件 (*)"));
    QCOMPARE(save.filter, open.filter);
    QCOMPARE(again.dir, home.filePath(QStringLiteral("lines")));
    QVERIFY(QFileInfo::exists(saved + QStringLiteral(".kavio")));
    // Save As of a project that has a file starts beside it, wherever Open
    // was used last.
    const QString elsewhere = m_dir->demoProject();
    QVERIFY(m_window->openProject(elsewhere, false));
    action("action_file_saveas")->trigger(); // unattended: answers ""
    QCOMPARE(UserPrompt::lastFileRequest().dir, QFileInfo(elsewhere).absolutePath());
}

// Typing in Parameter or Description repaints the page table's cell at once.
void TestMainWindow::editedTextRepaintsItsCell_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("column");
    QTest::newRow("Parameter") << "m_Param" << 1;
    QTest::newRow("Description") << "m_Describe" << 2;
}

void TestMainWindow::editedTextRepaintsItsCell()
{
    QFETCH(QString, field);
    QFETCH(int, column);
    newProject();
    auto* table = widget<QTableWidget>("tableWidget");
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCoreApplication::processEvents();
    // Which part of the table's viewport is painted next.
    struct PaintWatch : QObject
    {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } watch;
    auto* edit = m_window->findChild<QLineEdit*>(field);
    edit->clear();
    edit->setFocus();
    QCoreApplication::processEvents();
    table->viewport()->installEventFilter(&watch);
    QTest::keyClicks(edit, QStringLiteral("h"));
    const QRect cell = table->visualItemRect(table->item(0, column));
    QTRY_VERIFY(watch.painted.intersects(cell));
    QVERIFY(table->item(0, column)->text().contains(QLatin1Char('H'), Qt::CaseInsensitive));
}

void TestMainWindow::preview_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("isSigned");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("signed, one decimal") << "P1" << true << 4 << 1 << "P1-888.8";
    QTest::newRow("unsigned, no decimals") << "A" << false << 5 << 0 << "A 88888";
    QTest::newRow("decimals = total") << "P1" << false << 3 << 3 << "P1 ERROR";
}

void TestMainWindow::preview()
{
    QFETCH(QString, label);
    QFETCH(bool, isSigned);
    QFETCH(int, total);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(ParamText::preview(label, isSigned, total, decimals), text);
}

void TestMainWindow::paramTextIsUpperCasedAndFiltered()
{
    newProject();
    auto* param = widget<QLineEdit>("m_Param");
    param->clear();
    QTest::keyClicks(param, QStringLiteral("g|h1x"));
    QCOMPARE(param->text(), QStringLiteral("H1"));
    QCOMPARE(m_window->currentProject()->pageParamText(0), QStringLiteral("H1"));
    QCOMPARE(widget<QTableWidget>("tableWidget")->item(0, 1)->text(), QStringLiteral("H1"));
}

void TestMainWindow::sessionComesBack()
{
    newProject();
    action("action_frame_add")->trigger();
    selectRow(0);
    widget<QLineEdit>("m_Describe")->setText(QStringLiteral("speed"));
    widget<QSpinBox>("m_SpinTotal")->setValue(5);
    widget<QCheckBox>("m_CheckLimit")->click();
    widget<QSpinBox>("m_RegMax")->setValue(1200);
    widget<QComboBox>("m_KeyTouch")->setCurrentIndex(4);
    selectRow(1);
    widget<QLineEdit>("m_Describe")->setText(QStringLiteral("count"));
    widget<QSpinBox>("m_RegAddress")->setValue(102);
    widget<QComboBox>("m_KLight")->setCurrentIndex(2);
    const QString path = m_dir->path(QStringLiteral("session.kavio"));
    UserPrompt::queueFileName(path);
    action("action_file_save")->trigger();
    QVERIFY(action("action_file_close")->isEnabled());
    action("action_file_close")->trigger();
    QVERIFY(!m_window->currentProject());

    QVERIFY(m_window->openProject(path, false));
    const CLedProject& p = *m_window->currentProject();
    QCOMPARE(p.pageDescription(0), QStringLiteral("speed"));
    QCOMPARE(p.pageTotalDigits(0), 5u);
    QVERIFY(p.pageLimited(0));
    QCOMPARE(p.pageMaxValue(0), 1200);
    QCOMPARE(p.fKeyOfPage(0), 4);
    QCOMPARE(p.pageDescription(1), QStringLiteral("count"));
    QCOMPARE(p.pageAddress(1), 102u);
    QCOMPARE(p.fLampOfPage(1), 2);
    selectRow(1);
    QCOMPARE(widget<QLineEdit>("m_Describe")->text(), QStringLiteral("count"));
    QCOMPARE(widget<QComboBox>("m_KLight")->currentIndex(), 2);
}

void TestMainWindow::statusBarWithoutProject()
{
    QStringList labels;
    for (QLabel* label : m_window->statusBar()->findChildren<QLabel*>())
        labels.append(label->text());
    QVERIFY(labels.contains(QString::fromUtf8("未打开工程")));
    // No position and no progress bar while no project is open; the position
    // of an open one in the normal text colour.
    auto* position = widget<QLabel>("positionLabel");
    QVERIFY(!position->isVisible());
    QVERIFY(!widget<QProgressBar>("downloadProgress")->isVisible());
    newProject();
    QVERIFY(position->isVisible());
    QVERIFY(widget<QProgressBar>("downloadProgress")->isVisible());
    QVERIFY(position->text().startsWith(QString::fromUtf8("行:0")));
    QVERIFY(position->styleSheet().isEmpty());
    action("action_file_close")->trigger();
    // The link goes where the about box goes: one site.
    QVERIFY2(labels.filter(QStringLiteral("href=\"%1\"").arg(QLatin1String(kWebSite))).size() == 1,
             qPrintable(labels.join('|')));
    QVERIFY(!widget<QTableWidget>("tableWidget")->isEnabled());
    QVERIFY(!action("action_file_save")->isEnabled());
    QVERIFY(!action("action_frame_add")->isEnabled());
    QVERIFY(!action("action_compile_firm")->isVisible());
}

// A screen reader hears the page list by name and the panel preview by
// what the panel shows, changing with the page's label.
void TestMainWindow::screenReaderNamesThePanel()
{
    QVERIFY(m_window->openProject(m_dir->demoProject(), false));
    auto read = [](QWidget* widget, QAccessible::Text text) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(text) : QString();
    };
    QCOMPARE(read(widget<QTableWidget>("tableWidget"), QAccessible::Name),
             QString::fromUtf8("画面列表"));
    QWidget* preview = widget<QWidget>("lcdNum");
    QCOMPARE(read(preview, QAccessible::Name), QString::fromUtf8("面板预览"));
    QVERIFY(!read(widget<QWidget>("mBkImg"), QAccessible::Name).isEmpty());
    const QString before = read(preview, QAccessible::Description);
    QVERIFY2(before.startsWith(QLatin1String("P1")), qPrintable(before));
    widget<QLineEdit>("m_Param")->setText(QStringLiteral("H2"));
    QVERIFY2(read(preview, QAccessible::Description).startsWith(QLatin1String("H2")),
             qPrintable(read(preview, QAccessible::Description)));
}

// The status bar's texts take the desktop's font and the theme's text
// colour: a 14-point desktop gets 14-point texts, a dark theme light ones.
// A screen reader announces the application by name, also once the window
// is shown (it was renamed to "recent pro files" then).
void TestMainWindow::screenReaderNamesTheApplication()
{
    const QString before = QCoreApplication::applicationName();
    ApplicationIdentity::set();
    auto restore = qScopeGuard([&] { QCoreApplication::setApplicationName(before); });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(application);
    QCOMPARE(application->text(QAccessible::Name), QStringLiteral("Segmo"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.segmo.Segmo"));
}

void TestMainWindow::statusBarFollowsTheDesktop()
{
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSize(14);
    QApplication::setFont(large);
    for (const char* name : {"portLabel", "positionLabel", "fileLabel"}) {
        auto* label = widget<QLabel>(name);
        QVERIFY2(label, name);
        QVERIFY(label->styleSheet().isEmpty());
        QCOMPARE(label->font().pointSize(), 14);
        QCOMPARE(label->foregroundRole(), QPalette::WindowText);
    }
    QApplication::setFont(before);
}

// A finished download's 100 % stays while its project is open, and is gone
// once the project is closed and opened again, or another one is opened.
void TestMainWindow::downloadProgressBelongsToItsProject()
{
    const QString demo = m_dir->demoProject();
    QVERIFY(m_window->openProject(demo, false));
    auto* progress = widget<QProgressBar>("downloadProgress");
    progress->setValue(100); // as a finished download leaves it
    action("action_frame_add")->trigger();
    QCOMPARE(progress->value(), 100);
    action("action_file_save")->trigger();
    action("action_file_close")->trigger();
    QVERIFY(m_window->openProject(demo, false));
    QCOMPARE(progress->value(), 0);
    progress->setValue(100);
    newProject();
    QCOMPARE(progress->value(), 0);
}

// The start hands the window a port list it read while Qt started; the
// worker and the status bar get their port from it once the window shows.
void TestMainWindow::portListReadAtStartIsTakenWhenShown()
{
    m_window.reset();
    std::promise<QList<SystemPort>> reading;
    MainWindow window(nullptr, reading.get_future());
    reading.set_value(
        {SystemPort{QStringLiteral("COM1"), 1, QStringLiteral("/dev/ttyS0"), true, {}},
         SystemPort{QStringLiteral("COM7"), 7, QStringLiteral("/dev/ttyUSB0"), false, {}}});
    window.show();
    QCOMPARE(window.serialWorker()->portName(), QStringLiteral("COM7")); // the first free one
    QStringList labels;
    for (QLabel* label : window.statusBar()->findChildren<QLabel*>())
        labels.append(label->text());
    QVERIFY2(labels.contains(QStringLiteral("COM7")), qPrintable(labels.join('|')));
}

void TestMainWindow::deletedRecentFileIsHidden()
{
    const QString gone = m_dir->path(QStringLiteral("gone.kavio"));
    const QString kept = m_dir->demoProject();
    QSettings recent(m_dir->path(QStringLiteral("MruFile.ini")), QSettings::IniFormat);
    recent.setValue(QStringLiteral("recentFileList"), QStringList{gone, kept});
    recent.sync();
    m_window.reset(new MainWindow);
    QStringList shown;
    for (QAction* a : m_window->findChild<QMenu*>(QStringLiteral("menu_file"))->actions()) {
        if (a->isVisible() && a->text().startsWith(QLatin1Char('&')))
            shown.append(a->text());
    }
    QCOMPARE(shown, QStringList{QStringLiteral("&1 ") + QDir::toNativeSeparators(kept)});
}

void TestMainWindow::failedOpenKeepsTheOpenProject_data()
{
    QTest::addColumn<QByteArray>("bytes"); // of the file opened; empty: no such file
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray()
                             << QString::fromUtf8("[100] 打开工程失败：文件不存在！");
    QTest::newRow("no project") << QByteArray("not a project")
                                << QString::fromUtf8("[101] 打开工程失败：无效的文件格式！");
}

// A file that cannot be opened leaves the open project as it was, edits and
// all; a missing file says so.
void TestMainWindow::failedOpenKeepsTheOpenProject()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    newProject();
    action("action_frame_add")->trigger();
    widget<QLineEdit>("m_Describe")->setText(QStringLiteral("kept"));
    const CLedProject* before = m_window->currentProject();
    const QString path = m_dir->path(QStringLiteral("other.kavio"));
    if (!bytes.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    UserPrompt::queueAnswer(QMessageBox::No); // the open project is not saved
    QVERIFY(!m_window->openProject(path, false));
    QCOMPARE(UserPrompt::messages().last(), message);
    QCOMPARE(m_window->currentProject(), before);
    QVERIFY(before->isOpen && before->isModified);
    QCOMPARE(before->pageCount(), 2);
    QCOMPARE(widget<QLineEdit>("m_Describe")->text(), QStringLiteral("kept"));
    QVERIFY(action("action_frame_add")->isEnabled());
}

void TestMainWindow::geometryOffScreenIsCentred()
{
    QSettings positions(m_dir->path(QStringLiteral("LedPos.ini")), QSettings::IniFormat);
    positions.setValue(QStringLiteral("MainWindow/pos"), QPoint(-30000, -30000));
    positions.setValue(QStringLiteral("MainWindow/size"), QSize(600, 400));
    positions.setValue(QStringLiteral("MainWindow/col2"), 0);
    positions.setValue(QStringLiteral("MainWindow/col3"), 150);
    positions.sync();
    m_window.reset(new MainWindow);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(m_window->size(), QSize(600, 400));
    // Centred with its frame (a title bar above, a border around).
    const QPoint offset = area.center() - m_window->geometry().center();
    QVERIFY2(qAbs(offset.x()) <= 8 && qAbs(offset.y()) <= 40,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    QCOMPARE(widget<QTableWidget>("tableWidget")->columnWidth(1), 80); // below 1: the default
    QCOMPARE(widget<QTableWidget>("tableWidget")->columnWidth(2), 150);
}

void TestMainWindow::undoAndRedo_data()
{
    QTest::addColumn<ProjectChange>("change");
    QTest::addColumn<QString>("step");
    QTest::newRow("decimals") << ProjectChange([](TestMainWindow& t) {
        t.widget<QSpinBox>("m_SpinPoint")->setValue(2);
    }) << QString::fromUtf8("页面 1: 小数位");
    QTest::newRow("typed description") << ProjectChange([](TestMainWindow& t) {
        QTest::keyClicks(t.widget<QLineEdit>("m_Describe"), QStringLiteral("abc"));
    }) << QString::fromUtf8("页面 1: 画面描述");
    QTest::newRow("T lamp") << ProjectChange([](TestMainWindow& t) {
        t.widget<QComboBox>("m_TLight")->setCurrentIndex(3);
    }) << QString::fromUtf8("页面 1: T 灯");
    QTest::newRow("add page") << ProjectChange([](TestMainWindow& t) {
        t.action("action_frame_add")->trigger();
    }) << QString::fromUtf8("添加画面");
    QTest::newRow("delete page") << ProjectChange([](TestMainWindow& t) {
        t.action("action_frame_del")->trigger();
    }) << QString::fromUtf8("删除页面");
    QTest::newRow("move to the top")
        << ProjectChange([](TestMainWindow& t) { t.action("action_frame_move_topall")->trigger(); })
        << QString::fromUtf8("上移至顶层");
    QTest::newRow("model dialog") << ProjectChange([](TestMainWindow& t) { t.choosePlcVendor(1); })
                                  << QString::fromUtf8("选择机型");
    QTest::newRow("import pages") << ProjectChange([](TestMainWindow& t) {
        QFile file(t.m_dir->path(QStringLiteral("pages.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("register,label,t_lamp\r\nD5,A,3\r\nD6,B,\r\nD7,C,1\r\n");
        file.close();
        UserPrompt::queueFileName(file.fileName());
        t.action("action_file_import_pages")->trigger();
    }) << QString::fromUtf8("导入画面");
}

// Every change is one step: undo brings back the saved project exactly (and
// with it the unmodified state), redo the changed one, and the menu names it.
void TestMainWindow::undoAndRedo()
{
    QFETCH(ProjectChange, change);
    QFETCH(QString, step);
    newProject();
    action("action_frame_add")->trigger();
    widget<QLineEdit>("m_Describe")->setText(QStringLiteral("second"));
    UserPrompt::queueFileName(m_dir->path(QStringLiteral("undo.kavio")));
    action("action_file_save")->trigger();
    QVERIFY(!m_window->currentProject()->isModified);
    selectRow(1);
    const QByteArray saved = projectState();

    change(*this);
    const QByteArray changed = projectState();
    QVERIFY(changed != saved);
    QVERIFY(m_window->currentProject()->isModified);
    QCOMPARE(action("action_edit_undo")->text(), QString::fromUtf8("撤销 ") + step);

    action("action_edit_undo")->trigger();
    QCOMPARE(projectState(), saved);
    QVERIFY(!m_window->currentProject()->isModified);
    QVERIFY(!m_window->windowTitle().contains(QLatin1Char('*')));
    QCOMPARE(action("action_edit_redo")->text(), QString::fromUtf8("重做 ") + step);
    verifyFieldsShowTheProject();

    action("action_edit_redo")->trigger();
    QCOMPARE(projectState(), changed);
    QVERIFY(m_window->currentProject()->isModified);
    verifyFieldsShowTheProject();
}

// Edits of one field join one step until another field is edited; a new
// project counts as modified even with nothing to undo.
void TestMainWindow::undoStepsOfOneField()
{
    newProject();
    QVERIFY(m_window->currentProject()->isModified);
    QVERIFY(!action("action_edit_undo")->isEnabled());
    auto* total = widget<QSpinBox>("m_SpinTotal");
    const int start = total->value();
    total->stepUp();
    total->stepUp();
    widget<QSpinBox>("m_SpinPoint")->setValue(1);
    action("action_edit_undo")->trigger();
    QCOMPARE(total->value(), start + 2);
    QCOMPARE(widget<QSpinBox>("m_SpinPoint")->value(), 0);
    action("action_edit_undo")->trigger();
    QCOMPARE(total->value(), start);
    QVERIFY(!action("action_edit_undo")->isEnabled());
    QVERIFY(m_window->currentProject()->isModified); // never saved
    // A field set back to its value leaves no step behind.
    widget<QCheckBox>("m_CheckZero")->click();
    widget<QCheckBox>("m_CheckZero")->click();
    action("action_edit_undo")->trigger();
    QCOMPARE(total->value(), start);
}

// The register type a page shows is the type it stores.
void TestMainWindow::newPagesStoreTheTypeTheyShow_data()
{
    QTest::addColumn<int>("vendor");
    QTest::addColumn<QString>("bit"); // the PLC's own types, which the panel reads
    QTest::addColumn<QString>("word");
    QTest::newRow("Mitsubishi") << 0 << "M"
                                << "D";
    QTest::newRow("Siemens") << 1 << "M"
                             << "VW";
    QTest::newRow("Generic Modbus") << 4 << "M"
                                    << "4X"; // M: the image's bit, read as a coil
}

// A new project's words and new pages are in the PLC's own word type, as the
// panel reads the image's words; its bits are M, the image's bit.
void TestMainWindow::newPagesStoreTheTypeTheyShow()
{
    QFETCH(int, vendor);
    QFETCH(QString, bit);
    QFETCH(QString, word);
    newProject(vendor);
    action("action_frame_add")->trigger();
    CLedProject* project = m_window->currentProject();
    QCOMPARE(project->plcVendorIndex, quint32(vendor));
    for (int page : {0, 1}) {
        selectRow(page);
        QCOMPARE(project->pageRegType(page), word);
        QCOMPARE(widget<QComboBox>("m_RegType")->currentText(), project->pageRegType(page));
    }
    QCOMPARE(project->keyRegister.type, bit);
    QCOMPARE(project->buzzerRegister.type, bit);
    QCOMPARE(project->alarmRegister.type, word);
}

// Another PLC brings its own type list at once; a page keeps its type when
// the new list has it.
void TestMainWindow::plcSwitchRefreshesTheTypeList()
{
    newProject();
    auto* types = widget<QComboBox>("m_RegType");
    types->setCurrentIndex(types->findText(QStringLiteral("C")));
    CLedProject* project = m_window->currentProject();
    QCOMPARE(project->pageRegType(0), QStringLiteral("C"));
    choosePlcVendor(1);
    QCOMPARE(project->plcVendorIndex, 1u);
    QVERIFY(types->findText(QStringLiteral("VW")) >= 0);
    QCOMPARE(types->currentText(), QStringLiteral("C"));
    QCOMPARE(project->pageRegType(0), QStringLiteral("C"));
    action("action_frame_add")->trigger();
    QCOMPARE(project->pageRegType(1), QStringLiteral("VW"));
    QCOMPARE(types->currentText(), QStringLiteral("VW"));
}

void TestMainWindow::fitsASmallScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("everyButtonInSight");
    QTest::newRow("first size") << QSize(849, 747) << true;
    QTest::newRow("small") << QSize(640, 480) << false;
}

// The window opens at its first size with every tool bar button in sight,
// shrinks to a small screen, and every field of the page stays reachable.
void TestMainWindow::fitsASmallScreen()
{
    QFETCH(QSize, size);
    QFETCH(bool, everyButtonInSight);
    // No stored geometry yet: the first size, within the screen.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(m_window->width() <= qMin(849, area.width()));
    QVERIFY(m_window->height() <= qMin(747, area.height()));
    newProject();
    m_window->resize(size);
    QTRY_COMPARE(m_window->size(), size);
    QVERIFY(m_window->minimumSizeHint().width() <= 640);
    QVERIFY(m_window->minimumSizeHint().height() <= 480);
    if (everyButtonInSight) {
        for (QToolBar* bar : m_window->findChildren<QToolBar*>()) {
            for (QAction* action : bar->actions()) {
                if (!action->isSeparator() && action->isVisible())
                    QVERIFY2(bar->widgetForAction(action)->isVisible(),
                             qPrintable(action->objectName()));
            }
        }
    }
    auto* scroll = m_window->findChild<QScrollArea*>(QStringLiteral("propertyScroll"));
    QVERIFY(scroll);
    const QRect shown = scroll->viewport()->rect();
    for (QWidget* field : scroll->widget()->findChildren<QWidget*>()) {
        if (!field->isVisible() || !(field->focusPolicy() & Qt::TabFocus))
            continue;
        // Scrolled to, as much of it as the view can hold is in sight.
        auto inSight = [&] {
            const QRect seen =
                shown.intersected(QRect(field->mapTo(scroll->viewport(), QPoint()), field->size()));
            return seen.width() >= qMin(field->width(), shown.width()) &&
                   seen.height() >= qMin(field->height(), shown.height());
        };
        const QPoint at = field->mapTo(scroll->widget(), QPoint());
        scroll->horizontalScrollBar()->setValue(at.x());
        scroll->verticalScrollBar()->setValue(at.y());
        QVERIFY2(inSight(), qPrintable(field->objectName()));
    }
}

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
