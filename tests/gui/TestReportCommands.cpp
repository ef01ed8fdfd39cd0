#include "ProgramDir.h"
#include "app/MainWindow.h"
#include "ui/UserPrompt.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QtTest>
#include <unistd.h>

// File > Print..., Export report... and Export register map... on the
// demo project, every dialog answered through the prompt seam.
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

private:
    QAction* action(const char* name) const
    {
        return m_window->findChild<QAction*>(QLatin1String(name));
    }
    void openDemo();

    std::unique_ptr<ProgramDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
};

void TestReportCommands::init()
{
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    m_dir = std::make_unique<ProgramDir>();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
}

void TestReportCommands::cleanup()
{
    m_window.reset();
    m_dir.reset();
}

void TestReportCommands::openDemo()
{
    const QString demo = m_dir->path(QStringLiteral("demo.kavio"));
    QVERIFY(QFile::copy(QStringLiteral(SEGMO_SOURCE_DIR "/examples/demo.kavio"), demo));
    QVERIFY(m_window->openProject(demo, false));
}

void TestReportCommands::onlyWithAProject()
{
    for (const char* name :
         {"action_file_print", "action_file_export_report", "action_file_export_map"})
        QVERIFY2(!action(name)->isEnabled(), name);
    openDemo();
    for (const char* name :
         {"action_file_print", "action_file_export_report", "action_file_export_map"})
        QVERIFY2(action(name)->isEnabled(), name);
    QCOMPARE(action("action_file_print")->shortcut(), QKeySequence(QKeySequence::Print));
}

void TestReportCommands::exportFiles_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("chosen"); // "" cancels the dialog
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("report, suffix added") << "action_file_export_report"
                                          << "out"
                                          << "out.pdf" << QByteArray("%PDF-");
    QTest::newRow("register map") << "action_file_export_map"
                                  << "map.csv"
                                  << "map.csv"
                                  << QByteArray("register,station,bits,access,uses,conflict\r\n"
                                                "D0,0,16,");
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
    const QStringList before = QDir(m_dir->path()).entryList(QDir::Files);
    UserPrompt::queueFileName(chosen.isEmpty() ? QString() : m_dir->path(chosen));
    this->action(action.toLatin1().constData())->trigger();
    QCOMPARE(UserPrompt::messages(), QStringList());
    if (written.isEmpty()) {
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), before);
        return;
    }
    QFile file(m_dir->path(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(start));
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
    QVERIFY(symbolic ? QFile::link(project, chosen)
                     : ::link(QFile::encodeName(project).constData(),
                              QFile::encodeName(chosen).constData()) == 0);
    QFile before(project);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    UserPrompt::queueFileName(chosen);
    action("action_file_export_map")->trigger();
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
    UserPrompt::queueDialogAction([&](QDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        if (!qobject_cast<QPrintPreviewDialog*>(&dialog) || !preview)
            return int(QDialog::Rejected);
        preview->updatePreview();
        pages = preview->pageCount();
        const QPageSize::PageSizeId paper =
            static_cast<QPrintPreviewDialog&>(dialog).printer()->pageLayout().pageSize().id();
        letterOrA4 = paper == QPageSize::A4 || paper == QPageSize::Letter;
        return int(QDialog::Rejected);
    });
    action("action_file_print")->trigger();
    QVERIFY(pages >= 2);
    QVERIFY(letterOrA4);
}

QTEST_MAIN(TestReportCommands)
#include "TestReportCommands.moc"
