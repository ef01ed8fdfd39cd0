/*
 * Checks how CLedManager reads a model list from an INI file. A [ModelList] section gives a count
 * and numbered keys, and each key names a section that supplies name, id and maxpage. The tests
 * load the shipped list and then hand-written lists, all written to one file in a temporary
 * folder. They also check that load() reports failure and keeps the earlier list when nothing can
 * be read.
 */
#include "TestFiles.h"
#include "project/CLedManager.h"

#include <QTemporaryDir>
#include <QtTest>

class TestCLedManager : public QObject
{
    Q_OBJECT

private slots:
    void shippedList();
    void lists_data();
    void lists();
    void emptyListKeepsPrevious();

private:
    // Writes text to Model.ini in m_dir and returns its path; every call overwrites that same
    // file.
    QString write(const QByteArray& text);
    QTemporaryDir m_dir;
};

QString TestCLedManager::write(const QByteArray& text)
{
    return writtenFile(m_dir.filePath(QStringLiteral("Model.ini")), text);
}

void TestCLedManager::shippedList()
{
    CLedManager manager;
    QVERIFY(manager.load(QStringLiteral(SEGMO_PROGRAM_DIR "/Model.ini")));
    QVERIFY(manager.count() >= 2);
    QCOMPARE(manager.model(0)->name, QStringLiteral("DX-PANEL-9A"));
    QVERIFY(manager.indexOf(QStringLiteral("KAVIO-FX")) > 0);
    for (int i = 0; i < manager.count(); ++i) {
        QVERIFY(manager.model(i)->id >= 10000 && manager.model(i)->id <= 99999);
        QVERIFY(manager.model(i)->maxPage > 0);
    }
    // model() returns null for an index equal to count() or below zero, so callers must check the
    // pointer.
    QVERIFY(!manager.model(manager.count()));
    QVERIFY(!manager.model(-1));
}

void TestCLedManager::lists_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<quint32>("firstId");

    QTest::newRow("two models") << QByteArray("[ModelList]\ncnt=2\n0=A\n1=B\n"
                                              "[A]\nname=PANEL-A\nid=10001\nmaxpage=50\n"
                                              "[B]\nname=PANEL-B\nid=10002\nmaxpage=60\n")
                                << QStringList{QStringLiteral("PANEL-A"), QStringLiteral("PANEL-B")}
                                << 10001u;
    // Key 1 is absent, so only A and B are loaded; the count of 3 bounds the keys tried, not the
    // models made.
    QTest::newRow("empty section skipped")
        << QByteArray("[ModelList]\ncnt=3\n0=A\n2=B\n[A]\nname=PANEL-A\nid=7\n[B]\nname=PANEL-B\n")
        << QStringList{QStringLiteral("PANEL-A"), QStringLiteral("PANEL-B")} << 7u;
    QTest::newRow("missing keys read empty")
        << QByteArray("[ModelList]\ncnt=1\n0=Nothing\n") << QStringList{QString()} << 0u;
    // A count far beyond the entries took minutes to hours, one missing key at a time.
    for (const char* count : {"100000000", "4294967295"}) {
        // Keys are taken in index order, so 2=A comes before 10=B, and "07" does not match index
        // 7, which leaves X out.
        QTest::newRow(qPrintable(QStringLiteral("cnt=%1").arg(QLatin1String(count))))
            << "[ModelList]\ncnt=" + QByteArray(count) +
                   "\n10=B\n2=A\n07=X\n[A]\nname=PANEL-A\nid=3\n[B]\nname=PANEL-B\n[X]\nname=X\n"
            << QStringList{QStringLiteral("PANEL-A"), QStringLiteral("PANEL-B")} << 3u;
    }
    QTest::newRow("entries past the count ignored")
        << QByteArray("[ModelList]\ncnt=1\n0=A\n1=B\n[A]\nname=PANEL-A\n[B]\nname=PANEL-B\n")
        << QStringList{QStringLiteral("PANEL-A")} << 0u;
}

void TestCLedManager::lists()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, names);
    QFETCH(quint32, firstId);
    CLedManager manager;
    QVERIFY(manager.load(write(ini)));
    QStringList loaded;
    for (int i = 0; i < manager.count(); ++i)
        loaded.append(manager.model(i)->name);
    QCOMPARE(loaded, names);
    // Where the section has no id, as in the last two rows, id reads 0.
    QCOMPARE(manager.model(0)->id, firstId);
}

void TestCLedManager::emptyListKeepsPrevious()
{
    CLedManager manager;
    QVERIFY(manager.load(write("[ModelList]\ncnt=1\n0=A\n[A]\nname=KEPT\n")));
    // A list with no entries makes load() return false, as does a missing file, and neither
    // replaces the models already loaded.
    QVERIFY(!manager.load(write("[ModelList]\ncnt=0\n")));
    QVERIFY(!manager.load(m_dir.filePath(QStringLiteral("missing.ini"))));
    QCOMPARE(manager.count(), 1);
    QCOMPARE(manager.model(0)->name, QStringLiteral("KEPT"));
}

QTEST_GUILESS_MAIN(TestCLedManager)
#include "TestCLedManager.moc"
