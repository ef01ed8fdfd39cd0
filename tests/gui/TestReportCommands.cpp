/*
 * Drives the main window's print, export and page-import commands against a copy of the demo
 * project in a program folder that is created for each test. init clears UserPrompt and makes it
 * unattended before the window exists. Each file dialog, preview or print dialog is then answered
 * by a file name or callback queued beforehand, and any box the command would show is collected as
 * a message for the checks. Every test opens the demo through openDemo, triggers an action found
 * by object name, and inspects the files on disk, the status bar, the page table and undo. cleanup
 * destroys the window before the folder.
 */
#include "ProgramDir.h"
#include "app/MainWindow.h"
#include "project/CLedProject.h"
#include "ui/UserPrompt.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>
#include <unistd.h>

// File > Print..., Export report..., Export register map..., Export pages...
// and Import pages... on the demo project, every dialog answered through
// the prompt seam.
class TestReportCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onlyWithAProject();
    void exportFiles_data();
    void exportFiles();
    void exportNeverReplacesTheProject_data();
    void exportNeverReplacesTheProject();
    void printPreviewShowsTheReport();
    void printIsReachedFromTheKeyboard_data();
    void printIsReachedFromTheKeyboard();
    void importReplacesThePages();
    void faultyPagesChangeNothing();

private:
    // Finds the action by object name among the window's children; a name that matches none gives
    // null, which the tests then dereference.
    QAction* action(const char* name) const
    {
        return m_window->findChild<QAction*>(QLatin1String(name));
    }
    void openDemo();
    // Writes `text` to a file of the program folder and imports it.
    void importPages(const QByteArray& text);

    std::unique_ptr<ProgramDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
};

void TestReportCommands::init()
{
    // Clearing first keeps queued answers and collected messages from one test out of the next.
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    m_dir = std::make_unique<ProgramDir>();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
}

void TestReportCommands::cleanup()
{
    // Window first, then the program folder.
    m_window.reset();
    m_dir.reset();
}

void TestReportCommands::openDemo()
{
    const QString demo = m_dir->path(QStringLiteral("demo.kavio"));
    // A failing QVERIFY here returns only from openDemo; the calling test goes on, so this is the
    // first failure reported.
    QVERIFY(QFile::copy(QStringLiteral(SEGMO_SOURCE_DIR "/examples/demo.kavio"), demo));
    QVERIFY(m_window->openProject(demo, false));
}

void TestReportCommands::onlyWithAProject()
{
    // All five file commands must be disabled with no project open and enabled once the demo is
    // open; QVERIFY2 names the failing action.
    const char* const names[] = {"action_file_print", "action_file_export_report",
                                 "action_file_export_map", "action_file_export_pages",
                                 "action_file_import_pages"};
    for (const char* name : names)
        QVERIFY2(!action(name)->isEnabled(), name);
    openDemo();
    for (const char* name : names)
        QVERIFY2(action(name)->isEnabled(), name);
    // Print must carry the platform's standard Print key sequence.
    QCOMPARE(action("action_file_print")->shortcut(), QKeySequence(QKeySequence::Print));
}

void TestReportCommands::exportFiles_data()
{
    QTest::addColumn<QString>("action");
    // An empty name queues a null file name, which the command takes as a cancelled dialog.
    QTest::addColumn<QString>("chosen"); // "" cancels the dialog
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    // Given "out", the report command appends the suffix and writes out.pdf, whose bytes begin
    // with the PDF header.
    QTest::newRow("report, suffix added") << "action_file_export_report"
                                          << "out"
                                          << "out.pdf" << QByteArray("%PDF-");
    QTest::newRow("register map") << "action_file_export_map"
                                  << "map.csv"
                                  << "map.csv"
                                  << QByteArray(
                                         "register,station,image,bits,access,uses,conflict\r\n"
                                         "D0,0,D0,16,");
    QTest::newRow("pages, suffix added")
        << "action_file_export_pages"
        << "pages"
        << "pages.csv"
        << QByteArray("index,label,description,register,station,words,digits,decimals,signed,"
                      "leading_zeros,settable,password,limited,minimum,maximum,t_lamp,f_lamp,"
                      "flickers,key\r\n0,P1,");
    QTest::newRow("cancelled") << "action_file_export_map"
                               << ""
                               << "" << QByteArray();
}

void TestReportCommands::exportFiles()
{
    QFETCH(QString, action);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    openDemo();
    // Listing taken before triggering, so the cancelled row can prove that no file appeared.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::Files);
    UserPrompt::queueFileName(chosen.isEmpty() ? QString() : m_dir->path(chosen));
    // `this->` is needed because the fetched QString named action hides the member function.
    this->action(action.toLatin1().constData())->trigger();
    // No row, success or cancel, may raise a box.
    QCOMPARE(UserPrompt::messages(), QStringList());
    const QString status = m_window->statusBar()->currentMessage();
    // A cancel leaves the folder's file list unchanged and sets no status message.
    if (written.isEmpty()) {
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), before);
        QCOMPARE(status, QString());
        return;
    }
    QFile file(m_dir->path(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only the head is compared: for the map row, the CSV header with CRLF line ends and a first
    // row for D0 at station 0 with 16 bits.
    QVERIFY(file.readAll().startsWith(start));
    // The status bar says where the file went.
    QCOMPARE(status, QString::fromUtf8("已导出到 %1").arg(m_dir->path(written)));
}

void TestReportCommands::exportNeverReplacesTheProject_data()
{
    QTest::addColumn<bool>("symbolic"); // the chosen name links to the project
    QTest::newRow("a symbolic link to the project") << true;
    QTest::newRow("a hard link to the project") << false;
}

// A name that leads to the open project's file is refused with a box; the
// project stays as it was.
void TestReportCommands::exportNeverReplacesTheProject()
{
    QFETCH(bool, symbolic);
    openDemo();
    const QString project = m_dir->path(QStringLiteral("demo.kavio"));
    const QString chosen = m_dir->path(QStringLiteral("map.csv"));
    // QFile::link makes a symbolic link; ::link makes a hard link and returns 0 on success. Either
    // way map.csv is a second name for the project file.
    QVERIFY(symbolic ? QFile::link(project, chosen)
                     : ::link(QFile::encodeName(project).constData(),
                              QFile::encodeName(chosen).constData()) == 0);
    QFile before(project);
    QVERIFY(before.open(QIODevice::ReadOnly));
    // Project bytes saved before the export, so they can be compared byte for byte afterwards.
    const QByteArray bytes = before.readAll();
    UserPrompt::queueFileName(chosen);
    action("action_file_export_map")->trigger();
    // Exactly one box, whose text must contain the phrase checked; on failure its full text is
    // printed.
    QCOMPARE(UserPrompt::messages().size(), 1);
    QVERIFY2(UserPrompt::messages().first().contains(QStringLiteral("工程文件本身")),
             qPrintable(UserPrompt::messages().first()));
    QFile after(project);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
}

// The preview lays the report out on pages; the dialog is answered by the
// seam, never left waiting.
void TestReportCommands::printPreviewShowsTheReport()
{
    openDemo();
    int pages = 0;
    bool letterOrA4 = false;
    // Answers the dialog the print command shows. Anything other than a QPrintPreviewDialog with a
    // preview widget is rejected and leaves pages at 0, which fails the check below.
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        if (!qobject_cast<QPrintPreviewDialog*>(&dialog) || !preview)
            return int(QDialog::Rejected);
        // Lays the preview out now, so pageCount reports the report's pages.
        preview->updatePreview();
        pages = preview->pageCount();
        const QPageSize::PageSizeId paper =
            static_cast<QPrintPreviewDialog&>(dialog).printer()->pageLayout().pageSize().id();
        letterOrA4 = paper == QPageSize::A4 || paper == QPageSize::Letter;
        // Rejecting closes the preview without printing.
        return int(QDialog::Rejected);
    });
    action("action_file_print")->trigger();
    // The demo report must fill at least two pages on A4 or Letter paper.
    QVERIFY(pages >= 2);
    QVERIFY(letterOrA4);
}

void TestReportCommands::printIsReachedFromTheKeyboard_data()
{
    QTest::addColumn<bool>("byShortcut"); // Ctrl+P, or Tab to Print and Space
    QTest::newRow("Ctrl+P") << true;
    QTest::newRow("Tab to Print") << false;
}

// Print lies at the preview's foot, in the Tab order, and Ctrl+P presses it:
// the printer is asked for, then the report is printed (here to a PDF file).
void TestReportCommands::printIsReachedFromTheKeyboard()
{
    QFETCH(bool, byShortcut);
    openDemo();
    const QString pdf = m_dir->path(QStringLiteral("printed.pdf"));
    bool reached = false;
    // The outer callback answers the preview. The inner one, queued from inside it, answers the
    // QPrintDialog that pressing Print opens, so the queue follows the order in which the dialogs
    // appear.
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        // Modal as exec() makes it: the main window's Ctrl+P must not answer.
        dialog.setModal(true);
        // Shown and made the active window so that key events reach the dialog.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        auto* print = dialog.findChild<QPushButton*>(QStringLiteral("print"));
        // The keyboard starts on the pages, as a user finds it.
        auto* pages = dialog.findChild<QPrintPreviewWidget*>();
        pages->setFocus();
        // qWaitFor polls events until focus arrives or its default timeout passes; rejecting here
        // leaves no PDF, so the file check fails.
        if (!QTest::qWaitFor([pages] { return pages->hasFocus(); }))
            return int(QDialog::Rejected);
        if (!print)
            return int(QDialog::Rejected);
        UserPrompt::queueDialogAction([&](QDialog& ask) {
            auto* printDialog = qobject_cast<QPrintDialog*>(&ask);
            if (!printDialog)
                return int(QDialog::Rejected);
            QPrinter* printer = printDialog->printer();
            // Printing goes to a PDF in the program folder, so no real printer is needed.
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        if (byShortcut) {
            // Ctrl+P goes to the focused widget, the preview pages, so only the dialog's own
            // shortcut can act on it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
            // A button's shortcut clicks it a moment later (animated).
            if (!QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 10000))
                return int(QDialog::Rejected);
        } else {
            // At most 40 Tab presses, so a button missing from the tab chain ends the loop;
            // reached records whether focus landed on Print.
            for (int step = 0; step < 40 && QApplication::focusWidget() != print; ++step)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached = QApplication::focusWidget() == print;
            if (reached)
                QTest::keyClick(print, Qt::Key_Space);
        }
        // Returns whatever result the Print button left on the dialog, or its default if nothing
        // closed it.
        return dialog.result();
    });
    action("action_file_print")->trigger();
    // reached stays false in the shortcut row, so this check binds only in the Tab row.
    QVERIFY(byShortcut || reached);
    QFile printed(pdf);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    const QByteArray bytes = printed.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // Counts page objects as "/Type /Page" followed by a newline, CR, space or '>', so "/Type
    // /Pages" is not counted; the print must hold two or more.
    QVERIFY(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                bytes.count("/Type /Page ") + bytes.count("/Type /Page>") >=
            2);
}

void TestReportCommands::importPages(const QByteArray& text)
{
    QFile file(m_dir->path(QStringLiteral("pages.csv")));
    // The write must store every byte; a failing QVERIFY here returns from importPages only.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    // Closing flushes the file before the command reads it.
    file.close();
    UserPrompt::queueFileName(file.fileName());
    action("action_file_import_pages")->trigger();
}

// The file's rows become the pages, in the table too, as one undo step.
void TestReportCommands::importReplacesThePages()
{
    openDemo();
    // Semicolon-separated, with the header naming the columns; the second row's register is D8.
    importPages("label;register;description\r\n'01;D7;first\r\nA;D8;second\r\n");
    QCOMPARE(UserPrompt::messages(), QStringList());
    const CLedProject* project = m_window->currentProject();
    QCOMPARE(project->pageCount(), 2);
    // The second page takes its address from D8, giving 8.
    QCOMPARE(project->pageAddress(1), 8u);
    auto* table = m_window->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    QCOMPARE(table->rowCount(), 2);
    // Column 1 shows the label; the leading apostrophe is dropped and the zero kept.
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("01"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("second"));
    QVERIFY(project->isModified);
    // The undo action's text names the import as a single step.
    QCOMPARE(action("action_edit_undo")->text(), QString::fromUtf8("撤销 导入画面"));
    action("action_edit_undo")->trigger();
    // One undo restores the demo's five pages in the project and the table, and clears the
    // modified flag.
    QCOMPARE(m_window->currentProject()->pageCount(), 5);
    QCOMPARE(table->rowCount(), 5);
    QVERIFY(!m_window->currentProject()->isModified);
}

// A file with faults names each in one box and leaves the project as it was.
void TestReportCommands::faultyPagesChangeNothing()
{
    openDemo();
    importPages("register,digits\r\nD1,7\r\nQ2,4\r\n");
    QCOMPARE(UserPrompt::messages().size(), 1);
    const QString box = UserPrompt::messages().first();
    QVERIFY2(box.contains(QStringLiteral("line 2, column B (digits): 7 is not from 1 to 6")) &&
                 box.contains(QStringLiteral("line 3, column A (register): \"Q2\"")),
             qPrintable(box));
    // Nothing is applied: still five pages, unmodified, and no undo step.
    QCOMPARE(m_window->currentProject()->pageCount(), 5);
    QVERIFY(!m_window->currentProject()->isModified);
    QVERIFY(!action("action_edit_undo")->isEnabled());
}

QTEST_MAIN(TestReportCommands)
#include "TestReportCommands.moc"
