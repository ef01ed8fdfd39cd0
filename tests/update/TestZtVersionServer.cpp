#include "LibraryWorkers.h"
#include "TestHttpServer.h"
#include "UpdateDescriptor.h"
#include "ZtVersionLibrary.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString kDescriptor = QStringLiteral("/Kavio/config.txt");
const QString kNotes = QStringLiteral("/pkg/notes_cn.txt");
const QString kDocument = QStringLiteral("/Pelmo/Tavro_New.pdf");

QByteArray lines(int count)
{
    QByteArray text;
    for (int line = 0; line < count; ++line)
        text += "note\n";
    return text;
}

// A throw-away certificate for 127.0.0.1 made by openssl in the folder
// (cert.pem): the TLS configuration of a server that presents it, or a null
// one.
QSslConfiguration throwAwayCertificate(const QString& folder)
{
    const QString key = folder + QStringLiteral("/key.pem");
    const QString certificate = folder + QStringLiteral("/cert.pem");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:P-256"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return QSslConfiguration();
    QFile keyFile(key);
    QFile certificateFile(certificate);
    if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
        return QSslConfiguration();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(certificateFile.readAll()));
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

QString hostFolder()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace

Q_DECLARE_METATYPE(TestHttpServer::Route)

// The update library against a hostile or broken server (on 127.0.0.1): time
// and size limits, redirects, what it parses, what it opens and what it
// deletes. Time limits run at 2 % here (30 s become 600 ms).
class TestZtVersionServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void checkStatus_data();
    void checkStatus();
    void redirectToFtpIsNotFollowed();
    void httpsStaysHttps_data();
    void httpsStaysHttps();
    void updateLinkIsNeverFollowed_data();
    void updateLinkIsNeverFollowed();
    void pagesGoToTheDesktopOpener_data();
    void pagesGoToTheDesktopOpener();
    void documentOpenedOnlyAfterItsOwnTransfer();
    void documentWhenHeadIsRefused();
    void documentVersionKeepsWholeCharacters();
    void englishLabelsAndLongStatusFit_data();
    void englishLabelsAndLongStatusFit();
    void preferenceReadsLeadingDigits();
    void hostWithoutQt_data();
    void hostWithoutQt();

private:
    // Calls ZtUpdateInit until a check of its own reports status (a call
    // while a check runs starts none and returns 4).
    bool checkGives(int status, int* last);
    // Waits until no check of the library runs, without starting one: a
    // check left running would open its dialog once a later step turns the
    // preference on, and nobody would answer it.
    bool settled() const;
    QStringList opened() const;

    TestHttpServer m_server;
    ZtVersionLibrary m_lib;
    QTemporaryDir m_home;
    QTemporaryDir m_bin; // a fake xdg-open that records what it is asked to open
    QString m_base;
};

void TestZtVersionServer::initTestCase()
{
    QVERIFY(m_lib.load(QStringLiteral(SEGMO_PROGRAM_DIR "/ZtVersion.dll")));
    m_base = m_server.startServing();
    qputenv("ZTVERSION_SERVER", m_base.toUtf8());
    qputenv("ZTVERSION_TIME_LIMIT_PERCENT", "2");
    qputenv("HOME", m_home.path().toUtf8());
    QFile opener(m_bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\necho \"$1\" >> \"" + QFile::encodeName(m_bin.filePath("opened")) +
                 "\"\n");
    opener.close();
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + qgetenv("PATH"));
    m_lib.updateAuto(0); // statuses only: no dialog opens by itself
}

void TestZtVersionServer::init()
{
    m_server.clearRoutes();
    QVERIFY2(settled(), "a check of the library is still running");
    QFile::remove(m_bin.filePath(QStringLiteral("opened")));
}

bool TestZtVersionServer::checkGives(int status, int* last)
{
    const bool reached = QTest::qWaitFor(
        [&] {
            *last = m_lib.updateInit(0, 1);
            return *last == status;
        },
        20000);
    return settled() && reached;
}

bool TestZtVersionServer::settled() const
{
    return QTest::qWaitFor([] { return !updateLibraryWorkerRuns(); }, 20000);
}

QStringList TestZtVersionServer::opened() const
{
    QFile file(m_bin.filePath(QStringLiteral("opened")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestZtVersionServer::checkStatus_data()
{
    QTest::addColumn<TestHttpServer::Route>("route"); // of the descriptor
    QTest::addColumn<QByteArray>("notes");
    QTest::addColumn<int>("status");
    // The transfers' time limits in percent: a fiftieth, a hundredth where the
    // limit is what ends the check.
    QTest::addColumn<QByteArray>("limitPercent");
    TestHttpServer::Route plain;
    plain.body = updateDescriptor();
    TestHttpServer::Route dribbled = plain;
    dribbled.body += QByteArray(4096, ';');
    dribbled.chunkDelayMs = 100;
    TestHttpServer::Route huge = plain;
    huge.body += "; " + QByteArray(70 * 1024, 'x') + "\n";
    TestHttpServer::Route hugeUnannounced = huge;
    hugeUnannounced.noLength = true;
    TestHttpServer::Route loop;
    loop.status = 302;
    loop.location = "/Kavio/config.txt";
    TestHttpServer::Route moved;
    moved.status = 302;
    moved.location = "/moved.txt";
    TestHttpServer::Route comment = plain;
    comment.body = updateDescriptor("3.0.1000.179", "1 ;offered");
    TestHttpServer::Route quoted = plain;
    quoted.body = updateDescriptor("'3.0.1000.179'", "'1'");

    QTest::newRow("plain") << plain << lines(2) << 3 << QByteArray("2");
    QTest::newRow("descriptor dribbled past its time limit")
        << dribbled << lines(2) << 1 << QByteArray("1");
    QTest::newRow("descriptor over 64 KB") << huge << lines(2) << 1 << QByteArray("2");
    QTest::newRow("descriptor over 64 KB, length not announced")
        << hugeUnannounced << lines(2) << 1 << QByteArray("2");
    QTest::newRow("notes over 1 MB")
        << plain << QByteArray(1100 * 1024, 'n') << 1 << QByteArray("2");
    QTest::newRow("notes of 2001 lines") << plain << lines(2001) << 1 << QByteArray("2");
    QTest::newRow("notes of 2000 lines") << plain << lines(2000) << 3 << QByteArray("2");
    QTest::newRow("redirect loop") << loop << lines(2) << 1 << QByteArray("2");
    QTest::newRow("redirect within http") << moved << lines(2) << 3 << QByteArray("2");
    QTest::newRow("type with a comment after it") << comment << lines(2) << 3 << QByteArray("2");
    QTest::newRow("values in single quotes") << quoted << lines(2) << 3 << QByteArray("2");
}

void TestZtVersionServer::checkStatus()
{
    QFETCH(TestHttpServer::Route, route);
    QFETCH(QByteArray, notes);
    QFETCH(int, status);
    QFETCH(QByteArray, limitPercent);
    qputenv("ZTVERSION_TIME_LIMIT_PERCENT", limitPercent);
    auto restore = qScopeGuard([] { qputenv("ZTVERSION_TIME_LIMIT_PERCENT", "2"); });
    int last = -1;
    // Start from status 0, which no row gives.
    m_server.setBody(kDescriptor, updateDescriptor("3.0.1000.179", "0"));
    QVERIFY(checkGives(0, &last));
    m_server.clearRoutes();
    m_server.setRoute(kDescriptor, route);
    m_server.setBody(QStringLiteral("/moved.txt"), updateDescriptor());
    m_server.setBody(kNotes, notes);
    QVERIFY2(checkGives(status, &last), qPrintable(QStringLiteral("last status %1").arg(last)));
    QVERIFY(m_server.countRequests(kDescriptor) <= 6 * 2); // two checks, five redirects each
}

// Only http and https are followed: nothing even connects to the ftp address.
void TestZtVersionServer::redirectToFtpIsNotFollowed()
{
    QTcpServer ftp;
    QVERIFY(ftp.listen(QHostAddress::LocalHost, 0));
    TestHttpServer::Route toFtp;
    toFtp.status = 302;
    toFtp.location = QStringLiteral("ftp://127.0.0.1:%1/config.txt").arg(ftp.serverPort()).toUtf8();
    m_server.setBody(kDescriptor, updateDescriptor("3.0.1000.179", "0"));
    int last = -1;
    QVERIFY(checkGives(0, &last));
    m_server.setRoute(kDescriptor, toFtp);
    QVERIFY(checkGives(1, &last));
    QVERIFY(!ftp.waitForNewConnection(0));
}

void TestZtVersionServer::httpsStaysHttps_data()
{
    QTest::addColumn<bool>("toHttps");
    QTest::addColumn<int>("status");
    QTest::newRow("redirect to https is followed") << true << 2;
    QTest::newRow("redirect to http is refused") << false << 1;
}

// From an https server a redirect leads to https only: nothing asks the
// plain http server.
void TestZtVersionServer::httpsStaysHttps()
{
    QFETCH(bool, toHttps);
    QFETCH(int, status);
    if (!QSslSocket::supportsSsl())
        QSKIP("this Qt has no TLS");
    QTemporaryDir folder;
    const QSslConfiguration tls = throwAwayCertificate(folder.path());
    QVERIFY2(!tls.isNull(), "openssl made no certificate");
    TestHttpServer secure;
    const QString secureBase = secure.startServing(tls);
    struct Restore
    {
        QByteArray base;
        ~Restore()
        {
            qputenv("ZTVERSION_SERVER", base);
            qunsetenv("ZTVERSION_CA_FILE");
        }
    } restore{m_base.toUtf8()};
    qputenv("ZTVERSION_SERVER", secureBase.toUtf8());
    qputenv("ZTVERSION_CA_FILE", QFile::encodeName(folder.filePath(QStringLiteral("cert.pem"))));
    int last = -1;
    secure.setBody(kDescriptor, updateDescriptor("3.0.1000.179", "0"));
    QVERIFY2(checkGives(0, &last), "the https server is not trusted");

    const QByteArray sameVersion = updateDescriptor("3.0.1000.178");
    secure.setBody(QStringLiteral("/moved.txt"), sameVersion);
    m_server.setBody(QStringLiteral("/moved.txt"), sameVersion);
    TestHttpServer::Route moved;
    moved.status = 302;
    moved.location = ((toHttps ? secureBase : m_base) + QStringLiteral("/moved.txt")).toUtf8();
    secure.setRoute(kDescriptor, moved);
    QVERIFY2(checkGives(status, &last), qPrintable(QStringLiteral("last status %1").arg(last)));
    QCOMPARE(m_server.countRequests(QStringLiteral("/moved.txt")), 0);
}

void TestZtVersionServer::updateLinkIsNeverFollowed_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("link to a folder") << "folder";
    QTest::newRow("link to a file") << "folder/kept.txt";
    QTest::newRow("broken link") << "gone";
}

// A link named "update" in the host folder is removed as a link; what it
// points at is never emptied.
void TestZtVersionServer::updateLinkIsNeverFollowed()
{
    QFETCH(QString, target);
    QTemporaryDir outside;
    QVERIFY(QDir().mkpath(outside.filePath(QStringLiteral("folder/sub"))));
    for (const char* name : {"folder/kept.txt", "folder/sub/kept.txt"}) {
        QFile file(outside.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    // A check that an earlier call started may still make its folder; the
    // link is made in its place (whichever check meets it must not follow it).
    const QString link = hostFolder() + QStringLiteral("/update");
    const auto makeLink = [&] {
        if (QFileInfo(link).isSymLink())
            QFile::remove(link); // the link itself, never what it points at
        else
            QDir(link).removeRecursively();
        return QFile::link(outside.filePath(target), link);
    };
    QTRY_VERIFY(makeLink());
    m_server.setBody(kDescriptor, updateDescriptor());
    m_server.setBody(kNotes, lines(2));
    int last = -1;
    QVERIFY(checkGives(3, &last));
    QVERIFY(!QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo::exists(outside.filePath(QStringLiteral("folder/kept.txt"))));
    QVERIFY(QFileInfo::exists(outside.filePath(QStringLiteral("folder/sub/kept.txt"))));
}

void TestZtVersionServer::pagesGoToTheDesktopOpener_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("ZtOpenWin11") << "Win11.htm";
    QTest::newRow("ZtOpenCreateLogo") << "CreateLogo.htm";
}

// A page with the exec bit is opened, never run.
void TestZtVersionServer::pagesGoToTheDesktopOpener()
{
    QFETCH(QString, page);
    const QString ran = m_home.filePath(QStringLiteral("page-ran"));
    QVERIFY(QDir().mkpath(hostFolder() + QStringLiteral("/Win11")));
    QFile file(hostFolder() + QStringLiteral("/Win11/") + page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\ntouch \"" + QFile::encodeName(ran) + "\"\n");
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
    const int result =
        page == QLatin1String("Win11.htm") ? m_lib.openWin11() : m_lib.openCreateLogo();
    QVERIFY(result > 32);
    QTRY_COMPARE(opened().size(), 1);
    QVERIFY2(opened().first().endsWith(page), qPrintable(opened().first()));
    QVERIFY(!QFileInfo::exists(ran));
}

// A failed transfer after a completed one opens nothing.
void TestZtVersionServer::documentOpenedOnlyAfterItsOwnTransfer()
{
    const QString local = m_home.filePath(QStringLiteral("Documents/Tavro/Tavro_News.pdf"));
    QFile::remove(local);
    m_server.setBody(kDocument, "%PDF " + QByteArray(5000, 'p'));
    QCOMPARE(m_lib.updatePdfInit(0, 1, 1), 3);
    QTRY_COMPARE(opened().size(), 1);

    TestHttpServer::Route dropped;
    dropped.body = "%PDF " + QByteArray(6000, 'q');
    dropped.dropAfter = 1000;
    m_server.setRoute(kDocument, dropped);
    QCOMPARE(m_lib.updatePdfInit(0, 1, 1), 3);
    // A page opened now shows that the opener has been asked all it will be.
    QVERIFY(QDir().mkpath(hostFolder() + QStringLiteral("/Win11")));
    QFile page(hostFolder() + QStringLiteral("/Win11/Win11.htm"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    QVERIFY(m_lib.openWin11() > 32);
    QTRY_VERIFY(opened().size() >= 2);
    QCOMPARE(opened().filter(QStringLiteral("Tavro_News.pdf")).size(), 1);
}

void TestZtVersionServer::documentWhenHeadIsRefused()
{
    const QString local = m_home.filePath(QStringLiteral("Documents/Tavro/Tavro_News.pdf"));
    QFile::remove(local);
    TestHttpServer::Route noHead;
    noHead.body = "%PDF " + QByteArray(3000, 'h');
    noHead.refuseHead = true;
    m_server.setRoute(kDocument, noHead);
    QCOMPARE(m_lib.updatePdfInit(0, 1, 1), 3);
    QCOMPARE(QFileInfo(local).size(), qint64(noHead.body.size()));
    QCOMPARE(m_lib.updatePdfInit(0, 1, 1), 2); // now current
}

void TestZtVersionServer::documentVersionKeepsWholeCharacters()
{
    const QByteArray version = QString(100, QChar(0x6587)).toUtf8(); // 300 bytes
    m_server.setBody(kDescriptor, updateDescriptor() + "[document]\nversion=" + version + "\n");
    m_server.setBody(kNotes, lines(2));
    int last = -1;
    QVERIFY(checkGives(3, &last));
    char buffer[256];
    m_lib.getPdfVersion(buffer, sizeof buffer);
    const QByteArray copied(buffer);
    QVERIFY2(copied.size() <= 254 && copied.size() >= 252,
             qPrintable(QString::number(copied.size())));
    QCOMPARE(QString::fromUtf8(copied), QString(copied.size() / 3, QChar(0x6587)));
}

// In English the captions and a libcurl error must be readable whole.
void TestZtVersionServer::englishLabelsAndLongStatusFit_data()
{
    QTest::addColumn<QByteArray>("chineseNotes"); // the server has no English ones
    QTest::addColumn<QString>("firstNote");
    QTest::newRow("Chinese notes only") << lines(2) << "note";
    QTest::newRow("no notes") << QByteArray() << "No release notes";
}

// An English host: the labels and a long status fit, the server's refusal is
// a sentence, and the notes fall back to Chinese (or say there are none).
void TestZtVersionServer::englishLabelsAndLongStatusFit()
{
    QFETCH(QByteArray, chineseNotes);
    QFETCH(QString, firstNote);
    m_server.setBody(kDescriptor, updateDescriptor());
    if (!chineseNotes.isEmpty())
        m_server.setBody(kNotes, chineseNotes);
    QString note;
    int last = -1;
    m_lib.updateInit(0, 0); // English
    QVERIFY(checkGives(3, &last));
    QStringList clipped;
    QString status;
    m_lib.updateInit(0, 0); // a check in English: its notes are the dialog's
    QVERIFY(settled());
    QTimer::singleShot(0, this, [&] {
        QDialog* dialog = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (widget->objectName() == QLatin1String("CDlgUpdate") && widget->isVisible())
                        dialog = qobject_cast<QDialog*>(widget);
                }
                return dialog != nullptr;
            },
            10000);
        if (!shown)
            return;
        auto* start = dialog->findChild<QPushButton*>(QStringLiteral("id3004"));
        start->click(); // the installer is not on the server: a libcurl error
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("id3008"));
        const QStringList ours{QStringLiteral(" -"), QStringLiteral("Connecting..."),
                               QStringLiteral("Downloading...")};
        if (!QTest::qWaitFor([&] { return start->isEnabled() && !ours.contains(label->text()); },
                             10000))
            clipped << QStringLiteral("(no error came)");
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            const bool fits = label->wordWrap()
                                  ? label->heightForWidth(label->width()) <= label->height()
                                  : label->sizeHint().width() <= label->width() &&
                                        label->sizeHint().height() <= label->height();
            if (!fits)
                clipped << label->objectName() + QLatin1Char('=') + label->text();
        }
        status = dialog->findChild<QLabel*>(QStringLiteral("id3008"))->text();
        if (auto* notes = dialog->findChild<QListWidget*>(QStringLiteral("id3007")))
            note = notes->count() > 0 ? notes->item(0)->text() : QString();
        dialog->reject();
    });
    m_lib.updateStart(); // the last check was started in English
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1String(" | "))));
    QCOMPARE(status, QStringLiteral("The server answered 404: file not found"));
    QCOMPARE(note, firstNote);
}

// "auto=1abc" is on: the leading digits count, and the value written back is 1.
void TestZtVersionServer::preferenceReadsLeadingDigits()
{
    const QString path = hostFolder() + QStringLiteral("/ZtVersion.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[update]\nauto=1abc\n");
    file.close();
    m_server.setBody(kDescriptor, updateDescriptor("3.0.1000.179", "0"));
    int last = -1;
    QVERIFY(checkGives(0, &last));
    QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("update/auto")).toString(), QStringLiteral("1"));
    m_lib.updateAuto(0);
}

void TestZtVersionServer::hostWithoutQt_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("xvfb"); // an X server at 144 dpi
    QTest::addColumn<int>("expected");
    QTest::newRow("ZtGetDpi without a display") << "dpi" << false << 100;
    QTest::newRow("ZtGetDpi on a 144-dpi X server") << "dpi" << true << 150;
    QTest::newRow("ZtOpenWin11") << "win11" << false << 42;
    QTest::newRow("ZtUpdatePdfInit downloads in its own dialog") << "pdf" << false << 3;
}

// A host without Qt gets what a Qt host gets: the library runs an
// application of its own for its dialogs and its screen.
void TestZtVersionServer::hostWithoutQt()
{
    QFETCH(QString, command);
    QFETCH(bool, xvfb);
    QFETCH(int, expected);
    // A copy in the temporary home: the library writes beside its host.
    const QString folder = m_home.filePath(QStringLiteral("plain-host"));
    const QString host = folder + QStringLiteral("/ZtPlainHost");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::exists(host) ||
            QFile::copy(QStringLiteral(SEGMO_ZT_PLAIN_DIR "/ZtPlainHost"), host));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess server;
    if (xvfb) {
        if (qEnvironmentVariableIsSet("SEGMO_XVFB_ROW_APART"))
            QSKIP("run apart as TestZtVersionServer-xvfb, which holds ctest's xvfb lock");
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("Xvfb is not installed");
        // The start takes the lock that tests/gui/on-xvfb.sh takes: two X
        // servers starting at once have left one without its display.
        const int startLock =
            ::open(QFile::encodeName(QDir::tempPath() + QStringLiteral("/segmo-xvfb-start.lock"))
                       .constData(),
                   O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(startLock >= 0);
        ::flock(startLock, LOCK_EX);
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-dpi"),
                      QStringLiteral("144"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        const bool ready = server.waitForReadyRead(20000);
        ::close(startLock);
        QVERIFY(ready);
        environment.insert(QStringLiteral("DISPLAY"),
                           QLatin1Char(':') + QString::fromLatin1(server.readLine().trimmed()));
    }
    const QString local = m_home.filePath(QStringLiteral("Documents/Tavro/Tavro_News.pdf"));
    QFile::remove(local);
    const QByteArray pdf = "%PDF " + QByteArray(4000, 'c');
    m_server.setBody(kDocument, pdf);
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Win11")));
    QFile page(folder + QStringLiteral("/Win11/Win11.htm"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(host, {QStringLiteral(SEGMO_PROGRAM_DIR "/ZtVersion.dll"), command});
    const bool ended = process.waitForFinished(30000);
    server.terminate();
    server.waitForFinished(5000);
    const QByteArray errors = process.readAllStandardError();
    QVERIFY2(ended && process.exitCode() == 0, errors.constData());
    // The objects of the library's own application thread live and die on
    // it: the exit never touches them from the main thread.
    QVERIFY2(!errors.contains("from another thread"), errors.constData());
    QCOMPARE(process.readAllStandardOutput().trimmed().toInt(), expected);
    if (command == QLatin1String("pdf")) {
        QFile saved(local);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), pdf);
    }
    if (command == QLatin1String("win11"))
        QTRY_COMPARE(opened().filter(QStringLiteral("Win11.htm")).size(), 1);
}

QTEST_MAIN(TestZtVersionServer)
#include "TestZtVersionServer.moc"
