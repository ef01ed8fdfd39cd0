#include "InstallerSignature.h"
#include "TestHttpServer.h"
#include "UpdateDescriptor.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An installer that leaves a mark ($ZT_INSTALLER_MARK) when it runs; 2048 bytes.
QByteArray installer()
{
    QByteArray script = "#!/bin/sh\necho ran > \"$ZT_INSTALLER_MARK\"\n";
    while (script.size() < 2048)
        script += "#";
    return script.left(2047) + "\n";
}

struct HostRun
{
    int exitCode = -1;
    QStringList lines;
    QString errors; // the host's stderr, shown when a check fails
};

} // namespace

class TestInstallerDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void installerStartsAndEndsTheHost_data();
    void installerStartsAndEndsTheHost();
    void refusedInstallerNeverStarts_data();
    void refusedInstallerNeverStarts();
    void installerThatCannotStartKeepsTheHost();
    void droppedConnectionKeepsTheHost();
    void oversizedInstallerIsNeverWritten();
    void linkAtTheInstallerPathIsNotFollowed();
    void desktopCopyNameStaysOnTheDesktop();
    void hostEndsThroughItsWindows_data();
    void hostEndsThroughItsWindows();
    void offerWaitsForTheHostsModalWindow();
    void startedInstallersCopyGoesAtTheNextCheck();

private:
    HostRun runHost(const QMap<QString, QString>& extraEnvironment = {});
    QString hostFolder() const { return QStringLiteral(SEGMO_ZT_HOST_DIR); }
    QString mark() const { return m_home.filePath(QStringLiteral("installer-ran")); }
    // $XDG_RUNTIME_DIR of the host, where the installer's private copy lies.
    QString runtimeFolder() const { return m_home.filePath(QStringLiteral("run")); }
    void serve(const QByteArray& extraDescriptorLines);
    // The installer with the signature file beside it (none when empty).
    void serveInstaller(const QByteArray& body, const QByteArray& signature);

    TestHttpServer m_server;
    QString m_base;
    QTemporaryDir m_home;
};

void TestInstallerDownload::initTestCase()
{
    m_base = m_server.startServing();
}

void TestInstallerDownload::init()
{
    if (signInstaller("x").isEmpty())
        QSKIP("this build names the maker's key: no private key to sign test installers with");
    m_server.clearRoutes();
    QFile::remove(mark());
    QFile::remove(hostFolder() + QStringLiteral("/ZtSetupTemp.exe"));
    QDir(m_home.path() + QStringLiteral("/Desktop")).removeRecursively();
    QDir(runtimeFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(runtimeFolder()));
    QVERIFY(QFile::setPermissions(runtimeFolder(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir().mkpath(m_home.path() + QStringLiteral("/Desktop")));
}

void TestInstallerDownload::serveInstaller(const QByteArray& body, const QByteArray& signature)
{
    m_server.setBody(QStringLiteral("/pkg/setup.exe"), body);
    if (!signature.isEmpty())
        m_server.setBody(QStringLiteral("/pkg/setup.exe.sig"), signature);
}

void TestInstallerDownload::serve(const QByteArray& extraDescriptorLines)
{
    m_server.setBody(QStringLiteral("/Kavio/config.txt"),
                     updateDescriptor("3.0.1000.179", "1", extraDescriptorLines));
}

HostRun TestInstallerDownload::runHost(const QMap<QString, QString>& extraEnvironment)
{
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = extraEnvironment.begin(); it != extraEnvironment.end(); ++it)
        environment.insert(it.key(), it.value());
    environment.insert(QStringLiteral("ZTVERSION_SERVER"), m_base);
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZT_INSTALLER_MARK"), mark());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    host.setProcessEnvironment(environment);
    // $SEGMO_TEST_ZTVERSION: another build's library (the release-key check).
    const QString library = qEnvironmentVariable(
        "SEGMO_TEST_ZTVERSION", QStringLiteral(SEGMO_PROGRAM_DIR "/ZtVersion.dll"));
    host.start(hostFolder() + QStringLiteral("/ZtVersionTestHost"), {library});
    HostRun run;
    if (!host.waitForFinished(60000)) {
        host.kill();
        host.waitForFinished();
        return run;
    }
    run.exitCode = host.exitCode();
    run.lines = QString::fromLocal8Bit(host.readAllStandardOutput())
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.errors = QString::fromLocal8Bit(host.readAllStandardError());
    return run;
}

void TestInstallerDownload::installerStartsAndEndsTheHost_data()
{
    QTest::addColumn<bool>("withChecksum");
    QTest::newRow("no checksum in the descriptor") << false;
    QTest::newRow("matching checksum") << true;
}

void TestInstallerDownload::installerStartsAndEndsTheHost()
{
    QFETCH(bool, withChecksum);
    const QByteArray body = installer();
    serveInstaller(body, signInstaller(body));
    serve(withChecksum
              ? "sha256=" +
                    QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex().toUpper() +
                    "\n"
              : QByteArray());
    const HostRun run = runHost();
    QVERIFY2(run.lines.contains(QStringLiteral("HOST ENDED 0")), qPrintable(run.lines.join('\n')));
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors.right(3000)));
    QVERIFY(run.lines.contains(QStringLiteral("PROGRESS 100")));
    QTRY_VERIFY(QFileInfo::exists(mark()));
    QFile copy(m_home.path() + QStringLiteral("/Desktop/Kavio_Setup_V3.0.179.exe"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), body);
}

void TestInstallerDownload::refusedInstallerNeverStarts_data()
{
    QTest::addColumn<QString>("signature"); // "none", "other bytes" or "valid"
    QTest::addColumn<QByteArray>("descriptorLines");
    QTest::addColumn<QString>("libssl"); // $ZTVERSION_LIBSSL
    QTest::addColumn<QString>("message");
    const QString unsigned_ = QString::fromUtf8("没有有效的签名");
    QTest::newRow("no signature file") << "none" << QByteArray() << "" << unsigned_;
    QTest::newRow("signature of other bytes") << "other bytes" << QByteArray() << "" << unsigned_;
    QTest::newRow("signed, but the checksum is wrong")
        << "valid" << QByteArray("sha256=" + QByteArray(64, '0') + "\n") << ""
        << QString::fromUtf8("校验失败");
    // Nothing can be checked, so nothing is started, and the user is told so.
    QTest::newRow("signed, but OpenSSL cannot be loaded")
        << "valid" << QByteArray() << "/nonexistent/libssl.so.3"
        << QString::fromUtf8("无法检查下载的安装程序的签名");
}

// No valid signature (or checksum): nothing starts, the file is deleted, the
// dialog says why, and the host keeps running.
void TestInstallerDownload::refusedInstallerNeverStarts()
{
    QFETCH(QString, signature);
    QFETCH(QByteArray, descriptorLines);
    QFETCH(QString, libssl);
    QFETCH(QString, message);
    const QByteArray body = installer();
    serveInstaller(body, signature == QLatin1String("none")          ? QByteArray()
                         : signature == QLatin1String("other bytes") ? signInstaller("other")
                                                                     : signInstaller(body));
    serve(descriptorLines);
    QMap<QString, QString> environment;
    if (!libssl.isEmpty())
        environment.insert(QStringLiteral("ZTVERSION_LIBSSL"), libssl);
    const HostRun run = runHost(environment);
    // The host ended itself: the library did not end it.
    QVERIFY2(run.exitCode == 7, qPrintable(run.errors.right(3000)));
    QVERIFY2(std::any_of(run.lines.begin(), run.lines.end(),
                         [&message](const QString& line) {
                             return line.startsWith(QLatin1String("MESSAGE ")) &&
                                    line.contains(message);
                         }),
             qPrintable(run.lines.join('\n')));
    QVERIFY(!QFileInfo::exists(hostFolder() + QStringLiteral("/ZtSetupTemp.exe")));
    QVERIFY(!QFileInfo::exists(mark()));
}

// A signed installer the system cannot run (a Windows program): the host
// keeps its work, the dialog shows the reason and offers Start again.
void TestInstallerDownload::installerThatCannotStartKeepsTheHost()
{
    const QByteArray windowsProgram = "MZ" + QByteArray(2046, '\x90');
    serveInstaller(windowsProgram, signInstaller(windowsProgram));
    serve(QByteArray());
    const HostRun run = runHost();
    QVERIFY2(run.exitCode == 7, qPrintable(run.lines.join('\n')));
    QVERIFY(run.lines.contains(QStringLiteral("START ENABLED")));
    QVERIFY2(std::any_of(run.lines.begin(), run.lines.end(),
                         [](const QString& line) {
                             return line.startsWith(QString::fromUtf8("STATUS 无法启动安装程序"));
                         }),
             qPrintable(run.lines.join('\n')));
}

void TestInstallerDownload::droppedConnectionKeepsTheHost()
{
    TestHttpServer::Route dropped;
    dropped.body = installer();
    dropped.dropAfter = 1000;
    m_server.setRoute(QStringLiteral("/pkg/setup.exe"), dropped);
    serve(QByteArray());
    const HostRun run = runHost();
    QVERIFY2(run.exitCode == 7, qPrintable(run.errors.right(3000)));
    QVERIFY(run.lines.contains(QStringLiteral("START ENABLED")));
    QVERIFY(!QFileInfo::exists(hostFolder() + QStringLiteral("/installer-ran")));
}

// A server announcing an installer beyond the cap (512 MB) is refused
// before a byte is written.
void TestInstallerDownload::oversizedInstallerIsNeverWritten()
{
    TestHttpServer::Route huge;
    huge.body = installer();
    huge.claimedLength = 1024LL * 1024 * 1024;
    huge.dropAfter = huge.body.size();
    m_server.setRoute(QStringLiteral("/pkg/setup.exe"), huge);
    serve(QByteArray());
    const HostRun run = runHost();
    QVERIFY2(run.exitCode == 7, qPrintable(run.errors.right(3000)));
    QVERIFY(run.lines.contains(QStringLiteral("START ENABLED")));
    QVERIFY(!QFileInfo::exists(hostFolder() + QStringLiteral("/ZtSetupTemp.exe")));
    QVERIFY2(!run.lines.contains(QStringLiteral("PROGRESS 100")), qPrintable(run.lines.join('\n')));
}

// A dangling link at the installer's path: the download replaces the link
// and never creates its target; a refused installer leaves neither.
void TestInstallerDownload::linkAtTheInstallerPathIsNotFollowed()
{
    const QString target = m_home.filePath(QStringLiteral("planted"));
    const QString path = hostFolder() + QStringLiteral("/ZtSetupTemp.exe");
    QFile::remove(target);
    QVERIFY(QFile::link(target, path));
    serveInstaller(installer(), QByteArray()); // no signature: refused
    serve(QByteArray());
    const HostRun run = runHost();
    QVERIFY2(run.exitCode == 7, qPrintable(run.errors.right(3000)));
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(!QFileInfo::exists(path));
}

// The descriptor's display version names the desktop copy only as a safe
// file-name part: "../" never leads out of the desktop.
void TestInstallerDownload::desktopCopyNameStaysOnTheDesktop()
{
    const QByteArray body = installer();
    serveInstaller(body, signInstaller(body));
    m_server.setBody(QStringLiteral("/Kavio/config.txt"),
                     "[update]\nurl=download.example\ndir=pkg\nfile=setup.exe\n"
                     "ver=3.0.1000.179\nver2=1/../../escaped\ntitle=Update\ntype=1\n");
    const HostRun run = runHost();
    QVERIFY2(run.lines.contains(QStringLiteral("HOST ENDED 0")), qPrintable(run.lines.join('\n')));
    QTRY_VERIFY(QFileInfo::exists(mark()));
    QVERIFY(!QFileInfo::exists(m_home.filePath(QStringLiteral("escaped.exe"))));
    const QStringList copies = QDir(m_home.path() + QStringLiteral("/Desktop"))
                                   .entryList(QDir::Files | QDir::NoDotAndDotDot);
    QCOMPARE(copies.size(), 1);
    QFile copy(m_home.path() + QStringLiteral("/Desktop/") + copies.first());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), body);
}

void TestInstallerDownload::hostEndsThroughItsWindows_data()
{
    QTest::addColumn<QString>("window"); // how the host's window answers its close
    QTest::newRow("the window closes: the installer starts") << "accept";
    QTest::newRow("the window stays (save question cancelled)") << "refuse";
}

// The library ends its host for the installer through the host's own close:
// its window's close event runs before the installer starts, and a window
// that stays open keeps the installer from starting (the verified download
// stays, the dialog says why, the host goes on).
void TestInstallerDownload::hostEndsThroughItsWindows()
{
    QFETCH(QString, window);
    const QByteArray body = installer();
    serveInstaller(body, signInstaller(body));
    serve(QByteArray());
    const HostRun run = runHost({{QStringLiteral("ZT_HOST_WINDOW"), window}});
    const QString lines = run.lines.join(QLatin1Char('\n'));
    QVERIFY2(run.lines.contains(QStringLiteral("CLOSE ASKED")), qPrintable(lines));
    if (window == QLatin1String("accept")) {
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors.right(3000)));
        QVERIFY(run.lines.indexOf(QStringLiteral("HOST WINDOW CLOSED")) <
                run.lines.indexOf(QStringLiteral("HOST ENDED 0")));
        QTRY_VERIFY(QFileInfo::exists(mark()));
        return;
    }
    QVERIFY2(run.exitCode == 7, qPrintable(lines));
    QVERIFY2(std::any_of(run.lines.begin(), run.lines.end(),
                         [](const QString& line) {
                             return line.startsWith(
                                 QString::fromUtf8("STATUS 程序还有未完成的工作"));
                         }),
             qPrintable(lines));
    QVERIFY(QFileInfo::exists(hostFolder() + QStringLiteral("/ZtSetupTemp.exe")));
    QVERIFY(!QFileInfo::exists(mark()));
}

// A check that finds a newer version while the host shows a modal window of
// its own (a download's progress) holds its dialog back until that closes.
void TestInstallerDownload::offerWaitsForTheHostsModalWindow()
{
    serve(QByteArray()); // no installer: Start ends in a failed download
    const HostRun run = runHost({{QStringLiteral("ZT_HOST_BUSY_MS"), QStringLiteral("1500")}});
    const int busyEnded = run.lines.indexOf(QStringLiteral("BUSY ENDED"));
    const int offered = run.lines.indexOf(QStringLiteral("START"));
    QVERIFY2(busyEnded >= 0 && offered > busyEnded, qPrintable(run.lines.join(QLatin1Char('\n'))));
}

// A started installer outlives its host, and so does its private copy: the
// next check removes it.
void TestInstallerDownload::startedInstallersCopyGoesAtTheNextCheck()
{
    const QByteArray body = installer();
    serveInstaller(body, signInstaller(body));
    serve(QByteArray());
    const HostRun started = runHost();
    QVERIFY2(started.exitCode == 0, qPrintable(started.errors.right(3000)));
    const QStringList pattern{QStringLiteral("ZtSetup-*")};
    QCOMPARE(QDir(runtimeFolder()).entryList(pattern, QDir::Dirs).size(), 1);
    m_server.clearRoutes(); // the next check's installer is refused: no signature
    serveInstaller(body, QByteArray());
    serve(QByteArray());
    const HostRun next = runHost();
    QVERIFY2(next.exitCode == 7, qPrintable(next.errors.right(3000)));
    QCOMPARE(QDir(runtimeFolder()).entryList(pattern, QDir::Dirs), QStringList());
}

QTEST_GUILESS_MAIN(TestInstallerDownload)
#include "TestInstallerDownload.moc"
