#include "editor/ProjectHistory.h"
#include "project/CLedManager.h"
#include "project/CLedProject.h"

#include <QtTest>

// Undo steps: typing in one field of one page is one step; another field,
// another page or a step that may not merge is a step of its own.
class TestProjectHistory : public QObject
{
    Q_OBJECT

private slots:
    void mergeOnlyWithinOnePage_data();
    void mergeOnlyWithinOnePage();
    void undoKeepsTheModelPosition();
};

void TestProjectHistory::mergeOnlyWithinOnePage_data()
{
    QTest::addColumn<QString>("secondStep");
    QTest::addColumn<int>("secondPage");
    QTest::addColumn<bool>("mergeable");
    QTest::addColumn<int>("steps");
    QTest::newRow("same field, same page") << "description" << 0 << true << 1;
    QTest::newRow("same field, another page") << "description" << 1 << true << 2;
    QTest::newRow("another field") << "label" << 0 << true << 2;
    QTest::newRow("not mergeable") << "description" << 0 << false << 2;
}

void TestProjectHistory::mergeOnlyWithinOnePage()
{
    QFETCH(QString, secondStep);
    QFETCH(int, secondPage);
    QFETCH(bool, mergeable);
    QFETCH(int, steps);
    CLedProject project(QStringLiteral("DX-PANEL-9A"), 0, 0, 0);
    while (project.pageCount() < 2)
        project.addPage();
    const CLedManager models;
    ProjectHistory history(models);
    history.reset(&project, true);
    project.setPageDescription(0, QStringLiteral("a"));
    history.record(QStringLiteral("description"), 0, true);
    project.setPageDescription(secondPage, QStringLiteral("ab"));
    history.record(secondStep, secondPage, mergeable);
    QCOMPARE(history.stack().count(), steps);
    // One undo takes back the merged typing whole, or only the second step.
    history.stack().undo();
    QCOMPARE(project.pageDescription(0), steps == 1 ? QString() : QStringLiteral("a"));
    QCOMPARE(project.pageDescription(1), QString());
}

// A restored state takes the panel model's position from the list the
// history was given, not from whatever list the process read.
void TestProjectHistory::undoKeepsTheModelPosition()
{
    CLedManager models;
    QVERIFY(models.load(QStringLiteral(SEGMO_PROGRAM_DIR "/Model.ini")));
    const int position = models.indexOf(QStringLiteral("KAVIO-FX"));
    QVERIFY(position > 0);
    CLedProject project(QStringLiteral("KAVIO-FX"), quint32(position), 0, 0);
    project.addPage();
    ProjectHistory history(models);
    history.reset(&project, true);
    project.setPageDescription(0, QStringLiteral("a"));
    history.record(QStringLiteral("description"), 0, false);
    history.stack().undo();
    QCOMPARE(project.pageDescription(0), QString());
    QCOMPARE(project.modelIndex, quint32(position));
}

QTEST_MAIN(TestProjectHistory)
#include "TestProjectHistory.moc"
