/*
 * Tests SafePaths in a temporary home: init makes a new folder and sets it as $HOME, and cleanup
 * puts the old $HOME back. The cases check the name parts made from server text, that
 * makeOwnFolder builds ~/.cache/Segmo/update only when no link and no other user's folder lies on
 * the way, and that createNewFile replaces a dangling link instead of creating its target and
 * refuses a folder.
 */
#include "update/SafePaths.h"

#include <QTemporaryDir>
#include <QtTest>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// What the update library writes to: names made from the server's texts and
// folders under the home that must be the user's own.
class TestSafePaths : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fileNameParts_data();
    void fileNameParts();
    void ownFolders_data();
    void ownFolders();
    void newFileReplacesALinkNotItsTarget();

private:
    QString home(const QString& name) const { return m_home->path() + QLatin1Char('/') + name; }
    // Replaced in each init, so each test starts from an empty home.
    std::unique_ptr<QTemporaryDir> m_home;
    QByteArray m_savedHome;
};

void TestSafePaths::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    m_savedHome = qgetenv("HOME");
    // Every SafePaths call below resolves home through this variable, so it must be set before the
    // test body runs.
    qputenv("HOME", QFile::encodeName(m_home->path()));
}

void TestSafePaths::cleanup()
{
    qputenv("HOME", m_savedHome);
}

void TestSafePaths::fileNameParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("part");
    // In the path row the three slashes and both ".." pairs each become one "_", five in all; each
    // control or non-ASCII character becomes "_", 100 characters are cut to 32, and empty text
    // gives "update".
    QTest::newRow("a version") << "3.0.179"
                               << "3.0.179";
    QTest::newRow("a path out of the folder") << "1/../../escaped"
                                              << "1_____escaped";
    QTest::newRow("dots alone") << ".."
                                << "_";
    QTest::newRow("control characters") << "3\n0\t1"
                                        << "3_0_1";
    QTest::newRow("not ASCII") << QString::fromUtf8("版本1") << "__1";
    QTest::newRow("long") << QString(100, QLatin1Char('9')) << QString(32, QLatin1Char('9'));
    QTest::newRow("empty") << ""
                           << "update";
}

void TestSafePaths::fileNameParts()
{
    QFETCH(QString, text);
    QFETCH(QString, part);
    const QString made = SafePaths::safeFileNamePart(text);
    QCOMPARE(made, part);
    // Whatever the row, the part holds no "/" and no "..", so joined to a folder it cannot lead
    // out of it.
    QVERIFY(!made.contains(QLatin1Char('/')) && !made.contains(QLatin1String("..")));
}

void TestSafePaths::ownFolders_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("own");
    QTest::newRow("missing: made") << "" << true;
    QTest::newRow("a real folder") << "folder" << true;
    QTest::newRow("a link to a folder") << "link" << false;
    QTest::newRow("a link above it") << "link above" << false;
    QTest::newRow("another user's folder") << "other user" << false;
}

// ~/.cache/Segmo/update: a link anywhere on the way would make the library
// empty the link's target.
void TestSafePaths::ownFolders()
{
    QFETCH(QString, setup);
    QFETCH(bool, own);
    // elsewhere/Segmo exists so that a link that was followed would land there, and the last check
    // of every row finds no update folder in it.
    const QString target = home(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(target + QStringLiteral("/Segmo")));
    QVERIFY(QDir().mkpath(home(QStringLiteral(".cache"))));
    if (setup == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(home(QStringLiteral(".cache/Segmo"))));
    else if (setup == QLatin1String("link"))
        QVERIFY(
            QFile::link(target + QStringLiteral("/Segmo"), home(QStringLiteral(".cache/Segmo"))));
    else if (setup == QLatin1String("link above"))
        QVERIFY(QDir(home(QStringLiteral(".cache"))).removeRecursively() &&
                QFile::link(target, home(QStringLiteral(".cache"))));
    else if (setup == QLatin1String("other user")) {
        const struct passwd* nobody = ::getpwnam("nobody");
        // Giving a folder to another user needs root, and the user must exist.
        if (::geteuid() != 0 || !nobody)
            QSKIP("another user's folder needs root and the user nobody");
        QVERIFY(QDir().mkpath(home(QStringLiteral(".cache/Segmo"))));
        QCOMPARE(::chown(QFile::encodeName(home(QStringLiteral(".cache/Segmo"))).constData(),
                         nobody->pw_uid, nobody->pw_gid),
                 0);
    }
    // The missing row has no ~/.cache/Segmo at all and expects it made; every link or foreign
    // owner on the way must give false.
    QCOMPARE(SafePaths::makeOwnFolder(home(QStringLiteral(".cache/Segmo/update"))), own);
    QCOMPARE(QFileInfo::exists(target + QStringLiteral("/Segmo/update")), false);
}

void TestSafePaths::newFileReplacesALinkNotItsTarget()
{
    const QString path = home(QStringLiteral("ZtSetupTemp.exe"));
    const QString target = home(QStringLiteral("escaped.exe"));
    // The link points at a file that does not exist yet.
    QVERIFY(QFile::link(target, path)); // dangling
    const int fd = SafePaths::createNewFile(path);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "new", 3), ssize_t(3));
    ::close(fd);
    // The three bytes went to a new plain file at the link's place, and the target was never
    // created.
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(QFileInfo(path).size(), qint64(3));
    QVERIFY(QDir().mkpath(home(QStringLiteral("folder"))));
    // A folder at the path gives -1, and errno, read before any other call, says EISDIR.
    QCOMPARE(SafePaths::createNewFile(home(QStringLiteral("folder"))), -1);
    QCOMPARE(errno, EISDIR);
}

QTEST_GUILESS_MAIN(TestSafePaths)
#include "TestSafePaths.moc"
