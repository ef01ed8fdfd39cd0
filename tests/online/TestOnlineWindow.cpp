/*
 * Builds a SimulatorWindow in-process for the Generic Modbus line panel and takes it online
 * against a pymodbus slave over TCP, then drives it through its widgets, which are found by object
 * name. onlineWindow() decodes the project's image into a PanelSimulation and attaches an
 * OnlineSimulation with goOnline(). One test stops and restarts the slave on the same port to
 * follow the link state and the dimming. The other uses the queued answers of UserPrompt to refuse
 * and then accept the "Write to PLC" box, and checks that only key presses made after the box is
 * accepted reach the slave.
 */
#include "ModbusProject.h"
#include "ModbusSlave.h"
#include "online/OnlineSimulation.h"
#include "tools/segmo-simulator/LedRowsView.h"
#include "tools/segmo-simulator/OnlineLinkBar.h"
#include "tools/segmo-simulator/SimulatorWindow.h"
#include "ui/UserPrompt.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// The simulator's window against a live PLC (a pymodbus slave over TCP):
// the rows follow the PLC, a lost link is shown and mended by itself, and
// nothing is written until the user confirms "Write to PLC".
class TestOnlineWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void followsThePlcThroughALostLink();
    void writesOnlyAfterTheUserConfirms();

private:
    // A window for the Generic Modbus line panel, online with `slave`.
    std::unique_ptr<SimulatorWindow> onlineWindow(const ModbusSlave& slave);
    // Text of the "linkState" label; the test crashes if the window has no child with that name.
    QString state(SimulatorWindow& w)
    {
        return w.findChild<QLabel*>(QStringLiteral("linkState"))->text();
    }
    QString log() const { return m_dir->filePath(QStringLiteral("requests.log")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

std::unique_ptr<SimulatorWindow> TestOnlineWindow::onlineWindow(const ModbusSlave& slave)
{
    CLedProject project;
    makeModbus(project, QStringLiteral("rtu"));
    CLedDecodedImage image;
    // The image must be built before `project` is moved into the online simulation below.
    if (CLedImageDecoder::decode(project.buildImage(), image) != CLedImageDecoder::Decoded)
        return nullptr;
    // A null return from this method leaves the caller's QVERIFY(w) to fail.
    auto window = std::make_unique<SimulatorWindow>(PanelSimulation(std::move(image), 1),
                                                    QStringLiteral("line.kavio"));
    OnlineOptions options;
    options.target = slave.address();
    QString why;
    std::unique_ptr<OnlineSimulation> online = OnlineSimulation::make(
        window->panel(), std::optional<CLedProject>(std::move(project)), options, &why);
    // make() reports why it refused through `why`, which is warned about before the null return.
    if (!online) {
        qWarning("%s", qPrintable(why));
        return nullptr;
    }
    window->goOnline(std::move(online), 20);
    window->panel().showPage(0);
    return window;
}

void TestOnlineWindow::initTestCase()
{
    // Skips the suite when pymodbus cannot be imported.
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-c"), QStringLiteral("import pymodbus")}) != 0)
        QSKIP("Debian's python3-pymodbus is not installed (scripts/install-deps.sh installs it)");
}

void TestOnlineWindow::init()
{
    // Clears any answers left queued by an earlier test; unattended mode makes each prompt take
    // the next queued answer instead of waiting for a user.
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestOnlineWindow::followsThePlcThroughALostLink()
{
    ModbusSlave slave;
    QVERIFY2(slave.start({"--tcp", "0", "--set", "hr:100=1234"}, log()), qPrintable(slave.failure));
    // Kept so that the restarted slave takes the same address the window is polling.
    const int port = slave.port();
    std::unique_ptr<SimulatorWindow> w = onlineWindow(slave);
    QVERIFY(w);
    QTRY_COMPARE_WITH_TIMEOUT(w->rowsView()->rows(), QStringList{"P1  1234"}, 30000);
    QVERIFY2(state(*w).contains(QLatin1String("linked")), qPrintable(state(*w)));
    // Brightness while linked, the reference for the dimming check after the link is lost.
    const int bright = w->rowsView()->brightness();
    // The PLC's values are shown, never edited.
    auto* memory = w->findChild<QTableWidget*>(QStringLiteral("memory"));
    // Column 2 holds the PLC's value; flags of only ItemIsEnabled make it neither editable nor
    // selectable.
    for (int row = 0; row < memory->rowCount(); ++row)
        QCOMPARE(memory->item(row, 2)->flags(), Qt::ItemIsEnabled);
    // Each register under the name the project gives it in the PLC.
    const QList<QTableWidgetItem*> p1 =
        memory->findItems(QStringLiteral("4X100"), Qt::MatchExactly);
    QCOMPARE(p1.size(), 1);
    QCOMPARE(p1.first()->toolTip(), QStringLiteral("4X100 (holding register 100)"));
    QCOMPARE(memory->item(p1.first()->row(), 2)->text(), QStringLiteral("1234"));
    // The input register read by the project appears once, under its 3X name.
    QCOMPARE(memory->findItems(QStringLiteral("3X5"), Qt::MatchExactly).size(), 1);

    slave.stop();
    QTRY_VERIFY_WITH_TIMEOUT(state(*w).contains(QLatin1String("no PLC link")), 30000);
    QVERIFY(w->linkBar()->errorCount() >= 1);
    // The last values stay, dimmed.
    QCOMPARE(w->rowsView()->rows(), QStringList{"P1  1234"});
    // Lower brightness marks the stale values while the link is down.
    QVERIFY(w->rowsView()->brightness() < bright);

    QVERIFY2(slave.start({"--tcp", QString::number(port), "--set", "hr:100=22"}, log()),
             qPrintable(slave.failure));
    QTRY_COMPARE_WITH_TIMEOUT(w->rowsView()->rows(), QStringList{"P1    22"}, 30000);
    // Once the link is back, the full brightness returns exactly.
    QCOMPARE(w->rowsView()->brightness(), bright);
    QVERIFY2(state(*w).contains(QLatin1String("linked")), qPrintable(state(*w)));
}

void TestOnlineWindow::writesOnlyAfterTheUserConfirms()
{
    ModbusSlave slave;
    QVERIFY2(slave.start({"--tcp", "0"}, log()), qPrintable(slave.failure));
    std::unique_ptr<SimulatorWindow> w = onlineWindow(slave);
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(state(*w).contains(QLatin1String("linked")), 30000);
    auto* writes = w->findChild<QCheckBox*>(QStringLiteral("plcWrite"));
    QVERIFY(!writes->isChecked());

    // Pressing and releasing key 1 before writes are allowed must not reach the slave.
    w->holdKey(1, true);
    w->holdKey(1, false);
    // The No answer is queued before the click, so the confirmation box declines and the box stays
    // unchecked.
    UserPrompt::queueAnswer(QMessageBox::No);
    writes->click();
    QVERIFY(!writes->isChecked());
    w->holdKey(1, true);
    w->holdKey(1, false);
    QCOMPARE(slave.writes(), QStringList());

    // After Yes, the same press and release writes coil 10 set and then cleared.
    UserPrompt::queueAnswer(QMessageBox::Yes);
    writes->click();
    QVERIFY(writes->isChecked());
    w->holdKey(1, true);
    w->holdKey(1, false);
    QCOMPARE(slave.writes(), QStringList({"write 5 10 1", "write 5 10 0"}));
    const QString shown = w->findChild<QPlainTextEdit*>(QStringLiteral("plcLog"))->toPlainText();
    QVERIFY2(shown.contains(QLatin1String("wrote 1 to 0X10 (coil 10)")), qPrintable(shown));
    QVERIFY2(shown.contains(QLatin1String("wrote 0 to 0X10 (coil 10)")), qPrintable(shown));
}

QTEST_MAIN(TestOnlineWindow)
#include "TestOnlineWindow.moc"
