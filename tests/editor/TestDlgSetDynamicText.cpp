/*
 * Drives DlgSetDynamicText, the dialog that edits a project's dynamic text rows, through its
 * widgets, which it finds by object name. init builds a fresh open project with two rows, values
 * "7|8|", contents "RUN|STOP|" and a D register at 140, so every test starts from the same stored
 * state. Tests check what the cell editors accept, how changing the row count reloads cells from
 * the project, what OK writes back, how Escape asks before discarding edits, and focus display.
 * UserPrompt runs unattended: queued answers stand in for the user, and messages() records what
 * was shown.
 */
#include "FocusFrameCheck.h"
#include "WorkingFolder.h"
#include "editor/DlgSetDynamicText.h"
#include "plc/CPlcManager.h"
#include "project/CLedProject.h"
#include "ui/UserPrompt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

class TestDlgSetDynamicText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cellPatterns_data();
    void cellPatterns();
    void rowsComeFromTheProject();
    void raisingTheCountDropsEdits();
    void okStoresRowsAndRegister();
    void emptyCellsAreRefused_data();
    void emptyCellsAreRefused();
    void contentEditsAreUpperCased();
    void escapeAsksWhenRowsChanged_data();
    void escapeAsksWhenRowsChanged();
    void tableShowsItsFocus();

private:
    // These helpers return null if the dialog's object names change, and the tests then crash on
    // the first use.
    QTableWidget* table(QDialog& d)
    {
        return d.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    }
    QSpinBox* rows(QDialog& d) { return d.findChild<QSpinBox*>(QStringLiteral("m_TextCnt")); }
    void ok(QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("mBtnOk"))->click(); }

    // Recreated in init, so one test's edits never reach the next.
    std::unique_ptr<CLedProject> m_project;
    // Loaded once in initTestCase and shared by every dialog the tests build.
    CPlcManager m_catalogue;
    QWidget m_mainWindow; // the dialog's parent
    // Counts calls of the change callback; only contentEditsAreUpperCased passes a callback that
    // bumps it.
    int m_modified = 0;
    // Created in initTestCase and kept for the whole run.
    std::unique_ptr<WorkingFolder> m_folder; // LedPos.ini goes here
};

void TestDlgSetDynamicText::initTestCase()
{
    QVERIFY(m_catalogue.load(QStringLiteral(SEGMO_PROGRAM_DIR "/ZtFactory.dll")));
    m_folder = std::make_unique<WorkingFolder>();
    QVERIFY(m_folder->isValid());
}

void TestDlgSetDynamicText::init()
{
    // Clearing first leaves messages() with only this test's prompts.
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    m_project = std::make_unique<CLedProject>();
    m_project->isOpen = true;
    m_project->options().setDynTextRows(2);
    m_project->options().setDynTextValues(QStringLiteral("7|8|"));
    m_project->options().setDynTextContents(QStringLiteral("RUN|STOP|"));
    // Register slot 0 is the one the dialog shows in its register controls.
    m_project->extraRegisters[0] = CLedRegister::of(QStringLiteral("D"), 140);
    m_modified = 0;
}

void TestDlgSetDynamicText::cellPatterns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Column 1 takes values. The rows show the range is 0 to 65535 with no leading zeros, so
    // "007", "65536" and letters are refused.
    QTest::newRow("65535") << 1 << "65535" << true;
    QTest::newRow("60006") << 1 << "60006" << true;
    QTest::newRow("0") << 1 << "0" << true;
    QTest::newRow("65536") << 1 << "65536" << false;
    QTest::newRow("70000") << 1 << "70000" << false;
    QTest::newRow("007") << 1 << "007" << false;
    QTest::newRow("letters in a value") << 1 << "12a" << false;
    QTest::newRow("content with a space") << 2 << "A 1-2" << true;
    QTest::newRow("content lower case") << 2 << "hello" << false; // 'o' is no panel letter
    // Content takes only panel letters, so "hel" passes while "hello" and "G" do not.
    QTest::newRow("content hel") << 2 << "hel" << true;
    QTest::newRow("content G") << 2 << "G" << false;
}

void TestDlgSetDynamicText::cellPatterns()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // An empty callback is passed because these tests do not count changes.
    DlgSetDynamicText dialog(&m_mainWindow, m_catalogue, m_project.get(), [] {});
    QAbstractItemDelegate* delegate = table(dialog)->itemDelegateForColumn(column);
    QWidget* editor = delegate->createEditor(table(dialog)->viewport(), QStyleOptionViewItem(),
                                             table(dialog)->model()->index(0, column));
    auto* line = qobject_cast<QLineEdit*>(editor);
    QVERIFY(line);
    // Clearing first makes the typed text the whole content.
    line->clear();
    QTest::keyClicks(line, text);
    // A refused key leaves its character out, so the text matches only when every key was
    // accepted.
    QCOMPARE(line->text() == text, accepted);
    // A refused key is said, not dropped in silence.
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("refusedNote"));
    QVERIFY(note);
    // isVisibleTo is used because the dialog itself is never shown here.
    QCOMPARE(note->isVisibleTo(&dialog), !accepted);
    // The editor was made outside the view's own editing, so the test deletes it.
    delete editor;
}

void TestDlgSetDynamicText::rowsComeFromTheProject()
{
    DlgSetDynamicText dialog(&m_mainWindow, m_catalogue, m_project.get(), [] {});
    QCOMPARE(rows(dialog)->value(), 2);
    QCOMPARE(table(dialog)->rowCount(), 2);
    // Row 1 is the second stored row: value 8, content STOP.
    QCOMPARE(table(dialog)->item(1, 1)->text(), QStringLiteral("8"));
    QCOMPARE(table(dialog)->item(1, 2)->text(), QStringLiteral("STOP"));
    QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("m_RegType"))->currentText(),
             QStringLiteral("D"));
    // A screen reader announces the rows' table by its name.
    QVERIFY(!table(dialog)->accessibleName().isEmpty());
}

void TestDlgSetDynamicText::raisingTheCountDropsEdits()
{
    DlgSetDynamicText dialog(&m_mainWindow, m_catalogue, m_project.get(), [] {});
    // The edit is made without saving, to show that raising the count reloads every cell from the
    // project.
    table(dialog)->item(0, 1)->setText(QStringLiteral("99"));
    rows(dialog)->setValue(4);
    QCOMPARE(table(dialog)->rowCount(), 4);
    // The typed 99 is gone and row 0 reads the stored 7 again.
    QCOMPARE(table(dialog)->item(0, 1)->text(), QStringLiteral("7"));
    // Rows the project lacks show its defaults: the row number and "-".
    QCOMPARE(table(dialog)->item(3, 1)->text(), QStringLiteral("4"));
    QCOMPARE(table(dialog)->item(3, 2)->text(), QStringLiteral("-"));
}

void TestDlgSetDynamicText::okStoresRowsAndRegister()
{
    DlgSetDynamicText dialog(&m_mainWindow, m_catalogue, m_project.get(), [] {});
    // "7|8|" split on bars has an empty third part, so row 2 shows value 0 and an empty content
    // instead of the defaults used further down.
    rows(dialog)->setValue(3);
    // The row after the stored ones reads the empty part behind their last bar.
    QCOMPARE(table(dialog)->item(2, 1)->text(), QStringLiteral("0"));
    QCOMPARE(table(dialog)->item(2, 2)->text(), QString());
    table(dialog)->item(2, 2)->setText(QStringLiteral("E"));
    // 300 % 256 is 44, the station the project must then hold.
    dialog.findChild<QSpinBox*>(QStringLiteral("m_RegStation"))->setValue(300 % 256);
    ok(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    CLedPanelOptions& options = m_project->options();
    QCOMPARE(options.dynTextRows(), 3u);
    // Rows are stored joined with a bar after each one, the last one included.
    QCOMPARE(options.dynTextValues(), QStringLiteral("7|8|0|"));
    QCOMPARE(options.dynTextContents(), QStringLiteral("RUN|STOP|E|"));
    QCOMPARE(m_project->extraRegisters[0].station, 44u);

    // A second dialog on the same, now saved project: with zero rows the values string becomes
    // empty.
    DlgSetDynamicText none(&m_mainWindow, m_catalogue, m_project.get(), [] {});
    rows(none)->setValue(0);
    ok(none);
    QCOMPARE(options.dynTextRows(), 0u);
    QCOMPARE(options.dynTextValues(), QString());
}

void TestDlgSetDynamicText::escapeAsksWhenRowsChanged_data()
{
    QTest::addColumn<QString>("change"); // "" none, "cell", "count"
    QTest::addColumn<int>("answer");     // to "throw the changes away?"; -1 none asked
    QTest::addColumn<bool>("closed");
    QTest::newRow("nothing changed: closes unasked") << "" << -1 << true;
    QTest::newRow("a typed cell, No keeps the dialog") << "cell" << int(QMessageBox::No) << false;
    QTest::newRow("a typed cell, Yes throws it away") << "cell" << int(QMessageBox::Yes) << true;
    QTest::newRow("another row count, No") << "count" << int(QMessageBox::No) << false;
}

// Escape throws typed rows away only when the user says so; an unchanged
// dialog closes at once. The project is never written.
void TestDlgSetDynamicText::escapeAsksWhenRowsChanged()
{
    QFETCH(QString, change);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    DlgSetDynamicText dialog(&m_mainWindow, m_catalogue, m_project.get(), [] {});
    // The dialog is shown so that Escape reaches it and visibility means something.
    dialog.show();
    if (change == QLatin1String("cell"))
        table(dialog)->item(0, 2)->setText(QStringLiteral("HOLD"));
    else if (change == QLatin1String("count"))
        rows(dialog)->setValue(3);
    // The answer is queued before Escape so the unattended prompt returns it; with -1 nothing is
    // queued and no prompt may appear.
    if (answer >= 0)
        UserPrompt::queueAnswer(QMessageBox::StandardButton(answer));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // Exactly one prompt when something changed, none otherwise.
    QCOMPARE(UserPrompt::messages().size(), answer >= 0 ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !closed);
    // The stored contents stay unchanged whatever the answer was.
    QCOMPARE(m_project->options().dynTextContents(), QStringLiteral("RUN|STOP|"));
}

void TestDlgSetDynamicText::emptyCellsAreRefused_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");
    QTest::newRow("value") << 1 << QString::fromUtf8("数值项不允许为空！");
    QTest::newRow("content") << 2 << QString::fromUtf8("内容项不允许为空！");
}

void TestDlgSetDynamicText::emptyCellsAreRefused()
{
    QFETCH(int, column);
    QFETCH(QString, message);
    // Kept so the test can show that a refused OK writes nothing.
    const QString before = m_project->options().dynTextValues();
    DlgSetDynamicText dialog(&m_mainWindow, m_catalogue, m_project.get(), [] {});
    // Emptying one cell of row 1 in the chosen column is enough to block OK.
    table(dialog)->item(1, column)->setText(QString());
    ok(dialog);
    QCOMPARE(UserPrompt::messages().last(), message);
    // The result stays Rejected because OK did not accept the dialog.
    QCOMPARE(dialog.result(), int(QDialog::Rejected)); // still open
    // The current cell is moved to the emptied one so the user lands on it.
    QCOMPARE(table(dialog)->currentRow(), 1);
    QCOMPARE(table(dialog)->currentColumn(), column);
    QCOMPARE(m_project->options().dynTextValues(), before);
}

void TestDlgSetDynamicText::contentEditsAreUpperCased()
{
    // This callback counts how often the dialog reports a change.
    DlgSetDynamicText dialog(&m_mainWindow, m_catalogue, m_project.get(), [this] { ++m_modified; });
    table(dialog)->item(0, 2)->setText(QStringLiteral("ab-1"));
    // Text set in code is upper-cased too, not only typed text, and that edit fires the callback.
    QCOMPARE(table(dialog)->item(0, 2)->text(), QStringLiteral("AB-1"));
    QVERIFY(m_modified > 0);
}

// The rows' table shows where the keyboard is, as the page table does.
void TestDlgSetDynamicText::tableShowsItsFocus()
{
    DlgSetDynamicText dialog(&m_mainWindow, m_catalogue, m_project.get(), [] {});
    dialog.show();
    // The dialog must be exposed and active before focus can move to it.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    table(dialog)->setFocus();
    // QTRY polls because focus changes arrive through the event loop.
    QTRY_VERIFY(table(dialog)->hasFocus());
    // showsFocusFrame comes from FocusFrameCheck.h and tells whether the frame is drawn.
    QVERIFY(showsFocusFrame(table(dialog)));
    rows(dialog)->setFocus();
    QTRY_VERIFY(!table(dialog)->hasFocus());
    QVERIFY(!showsFocusFrame(table(dialog)));
}

// QTEST_MAIN, unlike the GUI-less main of the start options test, gives the widgets the
// QApplication they need.
QTEST_MAIN(TestDlgSetDynamicText)
#include "TestDlgSetDynamicText.moc"
