/*
 * Checks the dialog that edits a panel project's display and register settings against the PLC
 * catalogue. Each test gets a fresh default project from init, with recorded and queued user
 * prompts reset and running unattended. A test drives widgets by object name, then checks the
 * project only after OK, Cancel, Escape or the close box. Tests that need layout or focus show the
 * dialog first. The window-size check reads what the dialog stored in the working folder.
 */
#include "Widgets.h"
#include "WorkingFolder.h"
#include "plc/CPlcManager.h"
#include "plc/DlgTextmonitor.h"
#include "project/CLedProject.h"
#include "resources/TranslationResources.h"
#include "settings/SettingsFiles.h"
#include "ui/UserPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

class TestDlgTextmonitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cancelAsksWhenSettingsChanged_data();
    void cancelAsksWhenSettingsChanged();
    void textFieldsUpperCaseAndFilter_data();
    void textFieldsUpperCaseAndFilter();
    void rangeLabels();
    void numberListsOfferWhatTheImageReads_data();
    void numberListsOfferWhatTheImageReads();
    void conflictsShownAsRegistersAreSet_data();
    void conflictsShownAsRegistersAreSet();
    void emptySaverTextRefused();
    void okWritesEverything();
    void sixDigitModeHidesTheLeftField();
    void missingModelKeepsTheProject();
    void cancelWritesNothing();
    void closeBoxStoresTheNormalGeometry_data();
    void closeBoxStoresTheNormalGeometry();
    void everyTextFits_data();
    void everyTextFits();
    void fontOfEveryOtherWindow();

private:
    // Clicks the dialog's OK button; whether the dialog is accepted depends on the dialog's own
    // validation, as emptySaverTextRefused shows.
    void ok(QDialog& d) { child<QPushButton>(d, "mBtnOK")->click(); }

    std::unique_ptr<CLedProject> m_project;
    CPlcManager m_catalogue;
    WorkingFolder m_folder; // LedPos.ini goes here
};

void TestDlgTextmonitor::initTestCase()
{
    // The catalogue is loaded once and shared; every dialog reads it but tests change only the
    // project.
    QVERIFY(m_catalogue.load(QStringLiteral(SEGMO_PROGRAM_DIR "/ZtFactory.dll")));
    QVERIFY(m_folder.isValid());
    initTranslationResources();
}

void TestDlgTextmonitor::init()
{
    // Prompts recorded or queued by a previous test would change the message counts and answers
    // checked here.
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    m_project = std::make_unique<CLedProject>(); // vendor 0, model 0: Mitsubishi FX with M and D
    // Each test gets a fresh project, so settings written on OK in one test never reach the next.
    m_project->isOpen = true;
}

void TestDlgTextmonitor::cancelAsksWhenSettingsChanged_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer"); // -1: none asked
    QTest::addColumn<bool>("closed");
    QTest::newRow("nothing changed: closes unasked") << false << -1 << true;
    QTest::newRow("a changed setting, No keeps the dialog")
        << true << int(QMessageBox::No) << false;
    QTest::newRow("a changed setting, Yes throws it away") << true << int(QMessageBox::Yes) << true;
}

// Escape (or Cancel) throws changed settings away only when the user says so.
void TestDlgTextmonitor::cancelAsksWhenSettingsChanged()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    // Taken before the dialog opens, so the last check proves that a discarded edit never reached
    // the project.
    const QString before = m_project->options().bootText();
    DlgTextmonitor dialog(nullptr, m_catalogue, m_project.get());
    dialog.show();
    if (changed)
        child<QLineEdit>(dialog, "mBootText")->setText(QStringLiteral("HELLO"));
    // An answer is queued only for rows that expect a question; the message count then shows
    // whether one was asked.
    if (answer >= 0)
        UserPrompt::queueAnswer(QMessageBox::StandardButton(answer));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(UserPrompt::messages().size(), answer >= 0 ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !closed);
    QCOMPARE(m_project->options().bootText(), before);
}

void TestDlgTextmonitor::textFieldsUpperCaseAndFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Keys the panel cannot show, such as G, K and O, are dropped as typed. The rest are
    // upper-cased, so "Hello World 12" keeps H, E, L, L, space, L, D, space, 1, 2 and loses O, W
    // and R.
    QTest::newRow("some keys refused") << "ab gk-1"
                                       << "AB -1";
    QTest::newRow("a greeting") << "Hello World 12"
                                << "HELL LD 12";
    QTest::newRow("every key shown") << "abc 12-"
                                     << "ABC 12-";
}

// The texts take what the panel shows, upper-cased; a refused key is said
// under the tabs (the fields' tips list what the panel shows).
void TestDlgTextmonitor::textFieldsUpperCaseAndFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // Both text fields go through the same checks, each in a dialog of its own so that a refused
    // key in one does not leave the note visible for the other.
    for (const char* name : {"mShowText", "mBootText"}) {
        DlgTextmonitor dialog(nullptr, m_catalogue, m_project.get());
        QLineEdit* text = child<QLineEdit>(dialog, name);
        QVERIFY(text->toolTip().contains(QString::fromUtf8("A B C D E F H L P U")));
        text->clear();
        QTest::keyClicks(text, typed);
        QCOMPARE(text->text(), kept);
        auto* note = child<QLabel>(dialog, "refusedNote");
        // The note is expected exactly when the typed text, upper-cased, differs from what the
        // field kept, which means some key was refused.
        QCOMPARE(note->isVisibleTo(&dialog), typed.toUpper() != kept);
        if (typed.toUpper() != kept)
            QVERIFY(note->text().contains(QString::fromUtf8("面板无法显示该字符")));
    }
}

void TestDlgTextmonitor::rangeLabels()
{
    DlgTextmonitor dialog(nullptr, m_catalogue, m_project.get());
    // Setting the key register's start to 100 must update its range label at once, with no OK.
    child<QSpinBox>(dialog, "mValPress")->setValue(100);
    // The bits the panel takes: ten for the keys and the F lamps, eleven for
    // the T lamps, as the register map counts them.
    QCOMPARE(child<QLabel>(dialog, "label_3")->text(), QString::fromUtf8("范围:M100-M109"));
    QCOMPARE(child<QLabel>(dialog, "label_7")->text(), QString::fromUtf8("范围:M10-M19"));
    const QString tLamps = child<QLabel>(dialog, "label_9")->text();
    // The T lamp label starts with an eleven-bit range, M20 to M30, followed by notes on M28, M29
    // and M30 that are checked one by one.
    QVERIFY2(tLamps.startsWith(QString::fromUtf8("范围:M20-M30 ")), qPrintable(tLamps));
    QVERIFY2(tLamps.contains(QString::fromUtf8("M28为时钟点")) &&
                 tLamps.contains(QString::fromUtf8("M29为T9灯")) &&
                 tLamps.contains(QString::fromUtf8("M30为T10灯")),
             qPrintable(tLamps));
}

void TestDlgTextmonitor::numberListsOfferWhatTheImageReads_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("first"); // 0 reads as 1 (or 5 seconds): not offered
    QTest::addColumn<QString>("last");
    QTest::newRow("screen saver speed") << "mSpeed"
                                        << "1"
                                        << "8";
    QTest::newRow("brightness") << "mScreenLight"
                                << "1"
                                << "8";
    QTest::newRow("boot text speed") << "mBootSpeed"
                                     << "1"
                                     << "8";
    QTest::newRow("boot time, up to a byte") << "mBootTime"
                                             << "1"
                                             << "255";
}

// The lists offer the options' ranges, each value once.
void TestDlgTextmonitor::numberListsOfferWhatTheImageReads()
{
    QFETCH(QString, list);
    QFETCH(QString, first);
    QFETCH(QString, last);
    DlgTextmonitor d(nullptr, m_catalogue, m_project.get());
    auto* numbers = d.findChild<QComboBox*>(list);
    QVERIFY(numbers);
    QCOMPARE(numbers->itemText(0), first);
    QCOMPARE(numbers->itemText(numbers->count() - 1), last);
    // The count equals last minus first plus one, so together with the end checks the list is
    // contiguous and holds no duplicates.
    QCOMPARE(numbers->count(), last.toInt() - first.toInt() + 1);
}

void TestDlgTextmonitor::conflictsShownAsRegistersAreSet_data()
{
    // The project opens with the F lamps at M10 to M19, the T lamps at M20 to M30 and the buzzer
    // at M30.
    QTest::addColumn<int>("buzzer");    // M address; -1 keeps it
    QTest::addColumn<int>("keys");      // M address of F1's key bit; -1 keeps it
    QTest::addColumn<QString>("shown"); // "" when no conflict is shown
    // As opened, a project of the old defaults: the buzzer is the T10 lamp's M30.
    QTest::newRow("buzzer on the T10 lamp's bit")
        << -1 << -1 << QString::fromUtf8("寄存器 M30：一个位有多个用途：T10 指示灯位、蜂鸣器位");
    QTest::newRow("buzzer just past the T lamps") << 31 << -1 << QString();
    QTest::newRow("buzzer on the first T lamp's bit")
        << 20 << -1 << QString::fromUtf8("寄存器 M20：一个位有多个用途：T1 指示灯位、蜂鸣器位");
    QTest::newRow("buzzer on the F10 lamp's bit")
        << 19 << -1 << QString::fromUtf8("寄存器 M19：一个位有多个用途：F10 指示灯位、蜂鸣器位");
    // With the key start at M1 the ten key bits run from M1 to M10, so F10's key bit lands on M10,
    // the F1 lamp's bit; starting at M0 they end at M9 and no conflict is shown.
    QTest::newRow("keys end on the F1 lamp's bit")
        << 31 << 1 << QString::fromUtf8("寄存器 M10：一个位有多个用途：F10 按键位、F1 指示灯位");
    QTest::newRow("keys end just before the F lamps") << 31 << 0 << QString();
}

// A bit with two uses is shown as the register is set, before OK.
void TestDlgTextmonitor::conflictsShownAsRegistersAreSet()
{
    QFETCH(int, buzzer);
    QFETCH(int, keys);
    QFETCH(QString, shown);
    DlgTextmonitor d(nullptr, m_catalogue, m_project.get());
    if (buzzer >= 0)
        child<QSpinBox>(d, "mValBuzzer")->setValue(buzzer);
    if (keys >= 0)
        child<QSpinBox>(d, "mValPress")->setValue(keys);
    auto* note = child<QLabel>(d, "registerConflicts");
    QCOMPARE(note->text(), shown);
    // The conflict label is hidden when its text is empty and shown otherwise.
    QCOMPARE(note->isVisibleTo(&d), !shown.isEmpty());
    QCOMPARE(m_project->buzzerRegister.address, 30u); // nothing written before OK
}

void TestDlgTextmonitor::emptySaverTextRefused()
{
    DlgTextmonitor dialog(nullptr, m_catalogue, m_project.get());
    // Choosing the text screen saver makes the saver text required, so clearing it must block OK.
    child<QRadioButton>(dialog, "radioBkText")->click();
    child<QLineEdit>(dialog, "mShowText")->clear();
    // A new password is entered so that the unchanged stored password proves that nothing was
    // written.
    child<QLineEdit>(dialog, "lineEdit_password")->setText(QStringLiteral("1111"));
    ok(dialog);
    QCOMPARE(UserPrompt::messages().last(), QString::fromUtf8("屏保显示文本串不能为空！"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The project still holds the password it had when created.
    QCOMPARE(m_project->password, 6085u); // nothing written
}

void TestDlgTextmonitor::okWritesEverything()
{
    DlgTextmonitor dialog(nullptr, m_catalogue, m_project.get());
    child<QLineEdit>(dialog, "lineEdit_password")->clear();
    // The text saver mode is stored as 2, as the checks below expect.
    child<QRadioButton>(dialog, "radioBkText")->click();
    child<QLineEdit>(dialog, "mShowText")->clear();
    QTest::keyClicks(child<QLineEdit>(dialog, "mShowText"), QStringLiteral("hello"));
    // One station spin box sets the station of both the alarm and the key registers.
    child<QSpinBox>(dialog, "mStation")->setValue(7);
    child<QSpinBox>(dialog, "mValAlarm")->setValue(500);
    // The buzzer starts on in a new project, so this click turns it off; the boot-text box starts
    // off, so its click turns boot text on.
    child<QCheckBox>(dialog, "mCheckBuzzer")->click();
    child<QCheckBox>(dialog, "mCheckBootText")->click();
    child<QComboBox>(dialog, "mBootTime")->setCurrentText(QStringLiteral("30"));
    ok(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const CLedProject& p = *m_project;
    QCOMPARE(p.password, 0u); // an empty password field stores 0
    QCOMPARE(p.screenSaverMode, 2u);
    QCOMPARE(p.alarmRegister.address, 500u);
    QCOMPARE(p.alarmRegister.station, 7u);
    QCOMPARE(p.keyRegister.station, 7u);
    QVERIFY(!p.useBuzzer);
    QCOMPARE(m_project->options().bootTextEnabled(), 1u);
    QCOMPARE(m_project->options().bootTextTime(), 30u);
    QCOMPARE(m_project->options().screenSaverText(), QStringLiteral("HELL")); // no O on the panel
}

void TestDlgTextmonitor::sixDigitModeHidesTheLeftField()
{
    DlgTextmonitor dialog(nullptr, m_catalogue, m_project.get());
    dialog.show();
    QVERIFY(child<QCheckBox>(dialog, "mCheckCustomLeft")->isChecked());
    // Ticking six-digit mode unticks the custom left field, hides its value box and lowers the
    // right field's decimal-point maximum to 4.
    child<QCheckBox>(dialog, "mCheckUseSix")->click();
    QVERIFY(!child<QCheckBox>(dialog, "mCheckCustomLeft")->isChecked());
    // isHidden: the row's own state, whichever tab is current.
    QVERIFY(child<QSpinBox>(dialog, "mValCustomLeft")->isHidden());
    QCOMPARE(child<QSpinBox>(dialog, "mPointCustomRight")->maximum(), 4);
    // Back to five digits: the left box is unticked, so its row stays hidden.
    child<QCheckBox>(dialog, "mCheckUseSix")->click();
    // The left group is shown again in five-digit mode, but its value box follows the unticked
    // check box.
    QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("groupLeft"))->isHidden());
    QVERIFY(child<QSpinBox>(dialog, "mValCustomLeft")->isHidden());
    // The third click leaves six-digit mode on, which OK must store along with the unticked left
    // field.
    child<QCheckBox>(dialog, "mCheckUseSix")->click();
    ok(dialog);
    QVERIFY(!m_project->useCustomLeft);
    QCOMPARE(m_project->options().sixDigitMode(), 1);
}

void TestDlgTextmonitor::missingModelKeepsTheProject()
{
    // No vendor 42 exists in the catalogue, so the register list cannot be checked against a
    // model; the dialog must still show and keep what the project holds.
    m_project->plcVendorIndex = 42;
    m_project->keyRegister = CLedRegister::of(QStringLiteral("X"), 17);
    m_project->password = 4321;
    DlgTextmonitor dialog(nullptr, m_catalogue, m_project.get());
    QCOMPARE(child<QComboBox>(dialog, "mNamePress")->currentText(), QStringLiteral("X"));
    ok(dialog);
    QCOMPARE(m_project->keyRegister.type, QStringLiteral("X"));
    QCOMPARE(m_project->keyRegister.address, 17u);
    QCOMPARE(m_project->password, 4321u);
    // The alarm register keeps the type the new project gave it.
    QCOMPARE(m_project->alarmRegister.type, QStringLiteral("D"));
}

void TestDlgTextmonitor::cancelWritesNothing()
{
    DlgTextmonitor dialog(nullptr, m_catalogue, m_project.get());
    child<QLineEdit>(dialog, "lineEdit_password")->setText(QStringLiteral("1"));
    child<QPushButton>(dialog, "mBtnCancel")->click();
    // The text typed into the password field is dropped because Cancel was clicked.
    QCOMPARE(m_project->password, 6085u);
}

void TestDlgTextmonitor::closeBoxStoresTheNormalGeometry_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
}

// The title bar's close box stores the geometry like the buttons, and a
// maximised dialog stores the size it has when not maximised.
void TestDlgTextmonitor::closeBoxStoresTheNormalGeometry()
{
    QFETCH(bool, maximised);
    DlgTextmonitor dialog(nullptr, m_catalogue, m_project.get());
    // The size is set before the dialog is shown, so it is the normal size that a maximised dialog
    // must store on close.
    dialog.resize(701, 502);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (maximised) {
        dialog.showMaximized();
        // Maximising is applied by the window system later, so the test waits until the dialog
        // reports it.
        QTRY_VERIFY(dialog.isMaximized());
    }
    dialog.close();
    // The geometry is read back from the settings file that the working folder holds.
    QCOMPARE(storedWindowSize(QStringLiteral("DlgTextMonitor")), QSize(701, 502));
}

void TestDlgTextmonitor::everyTextFits_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("Chinese") << QStringLiteral(":/language/lang_ch");
    QTest::newRow("English") << QStringLiteral(":/language/lang_en");
}

// In either language every tab is in sight, no text is cut, the text fields
// keep their room and a group does not repeat its check box as its title.
void TestDlgTextmonitor::everyTextFits()
{
    QFETCH(QString, catalogue);
    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    QCoreApplication::installTranslator(&translator);
    // The scope guard removes the translator even when a check fails, so later tests see the
    // untranslated texts.
    auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    // Turns on the T lamp address fields, so that their labels are measured too.
    m_project->useTLampAddress = true;
    DlgTextmonitor dialog(nullptr, m_catalogue, m_project.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The fields that only some choices show are shown.
    child<QRadioButton>(dialog, "radioBkText")->click();
    if (!child<QCheckBox>(dialog, "mCheckBootText")->isChecked())
        child<QCheckBox>(dialog, "mCheckBootText")->click();
    auto* tabs = child<QTabWidget>(dialog, "tabWidget");
    QTabBar* bar = tabs->tabBar();
    // The tab bar shows its scroll buttons only when the tabs do not fit its width.
    for (QToolButton* scroll : bar->findChildren<QToolButton*>())
        QVERIFY2(!scroll->isVisible(), "the tab bar scrolls");
    for (int i = 0; i < tabs->count(); ++i) {
        QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
        tabs->setCurrentIndex(i);
        // Switching tabs lays out the new page only once events are processed; measuring before
        // that would see stale sizes.
        QCoreApplication::processEvents();
        QWidget* page = tabs->widget(i);
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (!label->isVisible())
                continue;
            // A wrapping label fits when its height covers the height its text needs at its
            // current width; any other label must be as wide as its size hint.
            const bool fits = label->wordWrap()
                                  ? label->height() >= label->heightForWidth(label->width())
                                  : label->width() >= label->sizeHint().width();
            QVERIFY2(fits, qPrintable(label->objectName() + QStringLiteral(": ") + label->text()));
        }
        for (QAbstractButton* box : page->findChildren<QAbstractButton*>()) {
            if (box->isVisible())
                QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
        }
        for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
            // A spin box's own field is the spin box's business.
            if (edit->isVisible() && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
                QVERIFY2(edit->width() >= edit->sizeHint().width(), qPrintable(edit->objectName()));
        }
        // A group box that holds its own check box must not repeat the check box's text as its
        // title.
        for (QGroupBox* group : page->findChildren<QGroupBox*>()) {
            for (QCheckBox* box : group->findChildren<QCheckBox*>())
                QVERIFY2(box->text() != group->title(), qPrintable(group->title()));
        }
    }
}

// The dialog speaks in the application's font, as every other window does.
void TestDlgTextmonitor::fontOfEveryOtherWindow()
{
    DlgTextmonitor dialog(nullptr, m_catalogue, m_project.get());
    // QApplication::font with a widget gives the font set for that widget's class, while the
    // point-size check compares with the application's general font.
    QCOMPARE(dialog.font(), QApplication::font(&dialog));
    QCOMPARE(dialog.font().pointSizeF(), QApplication::font().pointSizeF());
}

QTEST_MAIN(TestDlgTextmonitor)
#include "TestDlgTextmonitor.moc"
