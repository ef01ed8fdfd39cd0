/*
 * Checks that a screen reader could name every field of the main window and of every dialog, in
 * English and in Chinese, and that no two fields in one window share a name. Each data row pairs a
 * language with a window; dialog rows come from forEveryDialog in EveryDialog.h. init gives every
 * test its own program directory and a main window. openDemo switches the language, rebuilds the
 * window and opens the demo project. namingFaults then returns the problems found, which are
 * joined into the failure message.
 */
#include "AccessibleNames.h"
#include "EveryDialog.h"
#include "ProgramDir.h"
#include "app/ToolCommands.h"
#include "resources/TranslationResources.h"
#include "settings/ProcessValues.h"
#include "ui/UserPrompt.h"

#include <QtTest>

// A screen reader names every field of every window, in both languages,
// and no two fields of one window alike (station, address and count were
// all "寄存器", after the group box around them).
class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mainWindow_data();
    void mainWindow();
    void dialogs_data();
    void dialogs();

private:
    // Must run before any dialog is made, since dialogs take their language from when they are
    // built.
    void openDemo(int language);

    std::unique_ptr<ProgramDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
};

namespace {

// The suffix goes at the end of each row name, for example "about in English".
void addLanguages(const std::function<void(const QString&, int)>& add)
{
    add(QStringLiteral(" in English"), int(ProcessValues::English));
    add(QStringLiteral(" in Chinese"), int(ProcessValues::Chinese));
}

} // namespace

void TestAccessibleNames::init()
{
    UserPrompt::clear();
    UserPrompt::setUnattended(true);
    initTranslationResources();
    // The program directory comes before the window, so the window reads and writes its settings
    // inside it.
    m_dir = std::make_unique<ProgramDir>();
    m_window = std::make_unique<MainWindow>();
}

void TestAccessibleNames::cleanup()
{
    // The window goes before the directory, so it is destroyed while its settings directory still
    // exists.
    m_window.reset();
    m_dir.reset();
}

void TestAccessibleNames::openDemo(int language)
{
    // The language takes effect in the windows made after the switch.
    m_window->toolCommands()->switchLanguage(language);
    // The replaced window is destroyed and a new one is built, which picks up the switched
    // language.
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(m_window->openProject(m_dir->demoProject(), false));
}

void TestAccessibleNames::mainWindow_data()
{
    QTest::addColumn<int>("language");
    addLanguages([](const QString& name, int language) {
        QTest::newRow(qPrintable(QStringLiteral("main window") + name)) << language;
    });
}

void TestAccessibleNames::mainWindow()
{
    QFETCH(int, language);
    openDemo(language);
    const QStringList faults = namingFaults(m_window.get());
    // Joining the faults puts every unnamed or duplicate field into one failure message.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String(" | "))));
}

void TestAccessibleNames::dialogs_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<DialogMaker>("make");
    // Adds one row for each pair of language and dialog.
    addLanguages([](const QString& suffix, int language) {
        forEveryDialog([&](const char* name, DialogMaker make) {
            QTest::newRow(qPrintable(QLatin1String(name) + suffix)) << language << make;
        });
    });
}

void TestAccessibleNames::dialogs()
{
    QFETCH(int, language);
    QFETCH(DialogMaker, make);
    openDemo(language);
    // Made after openDemo, so the dialog has the right language and an open project.
    std::unique_ptr<QWidget> dialog = make(*m_window);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QStringList faults = namingFaults(dialog.get());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String(" | "))));
}

QTEST_MAIN(TestAccessibleNames)
#include "TestAccessibleNames.moc"
