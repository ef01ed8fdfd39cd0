/*
 * Runs the download command. It turns a project, or an image that is already compiled, into the
 * bytes to send and delivers them to one panel. With several ports it serves many panels by
 * starting one child segmo-cli per port. For one port the serial transport library is bound and a
 * QSerialThread worker gets the job. The main event loop then runs until the worker's reply signal
 * quits it, while progress and log lines go to stderr with a timestamp. An InterruptWatcher turns
 * an interrupt into a cancel of the transfer or the batch.
 */
#include "platform/ComPortNames.h"
#include "project/CLedImageDecoder.h"
#include "project/CLedManager.h"
#include "project/CLedProject.h"
#include "project/CompileCheck.h"
#include "project/InputFile.h"
#include "report/RegisterMap.h"
#include "serial/BatchDownload.h"
#include "serial/CableStatus.h"
#include "serial/InterruptWatcher.h"
#include "serial/QSerialThread.h"
#include "serial/SerialResult.h"
#include "serial/SerialSleep.h"
#include "serial/SerialTransport.h"
#include "settings/ProcessValues.h"
#include "tools/segmo-cli/CliSupport.h"
#include "tools/segmo-cli/Commands.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

namespace {

const QString kCommand = QStringLiteral("download");
// A panel image is below 4000 bytes: anything much larger is a project.
constexpr qint64 kMaxImageInput = 64 * 1024;

// Exit codes past the serial results 0..7.
enum DownloadExit
{
    // These start at 10 so they never clash with a serial result, which is also returned as the
    // exit code.
    BadDownloadArguments = 10,
    ProjectNotLoaded = 11,
    ImageNotAccepted = 12,
    NoTransport = 13
};

void printLine(const QString& text)
{
    // Lines carry the wall-clock time to the millisecond, as in "[14:03:07.250] progress 1200/3000
    // bytes".
    Cli::note(QStringLiteral("[%1] %2").arg(
        QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")), text));
}

// Prints a progress line at every tenth of the transfer and at its end.
class ProgressPrinter
{
public:
    // Resets the last tenth so the first update after init always prints.
    void init(uint total)
    {
        m_total = total;
        m_lastTenth = -1;
    }
    void update(uint total, uint written)
    {
        // A total of 0 is taken to mean the transfer was cancelled.
        if (total == 0) {
            printLine(QStringLiteral("transfer cancelled"));
            return;
        }
        // The 64-bit multiply keeps written*10 from overflowing. For example, total 3000 with
        // written 1234 gives tenth 4. A line prints only when the tenth changes, and written equal
        // to total gives 10, the final line.
        const int tenth = int(qint64(written) * 10 / total);
        if (tenth != m_lastTenth) {
            m_lastTenth = tenth;
            printLine(QStringLiteral("progress %1/%2 bytes").arg(written).arg(m_total));
        }
    }

private:
    uint m_total = 0;
    int m_lastTenth = -1;
};

// What parseRequest collects from the command line. The ports are in COM<n> form with no
// duplicates, and the first one is the port used for a single download.
struct DownloadRequest
{
    QString projectPath;
    QStringList ports;
    QString firmwareDir;
    bool force = false;
    bool forceOtherModel = false;
};

// Returns kContinue with request filled, or the exit code to end with.
int parseRequest(const QStringList& arguments, DownloadRequest& request)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Compiles a project (or takes a compiled image such as ledprj.hex) and downloads\n"
        "it to the panel. On the way the panel's firmware is replaced by the file for its\n"
        "model in the firmware folder when that file has another version than the panel\n"
        "(newer or older; the same version is skipped unless --force). A file made for\n"
        "another panel (another flag or model) is never flashed unless\n"
        "--force-other-model is given. With several ports (--port repeated, or\n"
        "--all-cables) the panels are served at once and one line per port tells its\n"
        "result.\n"
        "Exit codes: 0 done; 1-7 the serial result: 1 the port cannot be opened (or no\n"
        "frame could be written to it), 2 sending failed (a code of the panel link that\n"
        "no download produces), 3 check failed (a reply that is invalid or not the\n"
        "acknowledgement), 4 time-out (an empty reply), 5 no data to send, 6 no response\n"
        "(nothing came, or a refusal), 7 cancelled by SIGINT, SIGTERM or SIGHUP; 10\n"
        "bad arguments, 11 the project cannot be loaded, 12 the image is refused, 13\n"
        "ZtSerial.dll cannot be loaded; with several ports the worst (highest) of them."));
    parser.addPositionalArgument(QStringLiteral("PROJECT"),
                                 QStringLiteral("The project file or a compiled image."));
    parser.addOption({QStringLiteral("port"),
                      QStringLiteral("A panel's port, COM<n>; may be given more than once."),
                      QStringLiteral("COMn")});
    parser.addOption(
        {QStringLiteral("all-cables"), QStringLiteral("Every plugged-in download cable's port.")});
    parser.addOption({QStringLiteral("force"),
                      QStringLiteral("Update the firmware even when the versions agree.")});
    parser.addOption(
        {QStringLiteral("force-other-model"),
         QStringLiteral("Update the firmware even with a file made for another panel (its flag\n"
                        "or model differ from the panel's): this can leave the panel unusable.")});
    parser.addOption(
        {QStringLiteral("firm-dir"),
         QStringLiteral("Folder of the firmware files (default: ~/.local/share/Segmo/Firm, "
                        "then Firm beside the program)."),
         QStringLiteral("DIR")});
    if (const int exit = Cli::parse(parser, kCommand, arguments); exit != Cli::kContinue)
        return exit == Cli::Success ? int(Cli::Success) : int(BadDownloadArguments);
    if (!Cli::requirePositional(parser, 1, kCommand))
        return BadDownloadArguments;
    request.projectPath = parser.positionalArguments().at(0);
    request.firmwareDir = parser.value(QStringLiteral("firm-dir"));
    request.force = parser.isSet(QStringLiteral("force"));
    request.forceOtherModel = parser.isSet(QStringLiteral("force-other-model"));
    for (const QString& given : parser.values(QStringLiteral("port"))) {
        // The whole text is the name: "COM5\n", "COM0" or a number past the
        // port table are no port.
        const int number = ComPortNames::parseComName(given.toStdString());
        // parseComName gives a number below 1 for anything it does not accept.
        if (number < 1) {
            Cli::error(
                QStringLiteral("--port needs a port name such as COM3, not \"%1\"").arg(given));
            return BadDownloadArguments;
        }
        // The name is rebuilt from the parsed number so the list holds one form per port before
        // duplicates are dropped.
        const QString port = QStringLiteral("COM%1").arg(number);
        if (!request.ports.contains(port))
            request.ports << port;
    }
    // Cable ports are appended after the --port ones, skipping any already named. Finding no cable
    // at all is an error even when --port gave ports.
    if (parser.isSet(QStringLiteral("all-cables"))) {
        const QStringList cables = CableStatus::pluggedInPorts();
        if (cables.isEmpty()) {
            Cli::error(QStringLiteral("--all-cables: no download cable is plugged in"));
            return BadDownloadArguments;
        }
        for (const QString& port : cables) {
            if (!request.ports.contains(port))
                request.ports << port;
        }
    }
    // Reached when neither --port nor --all-cables produced a port.
    if (request.ports.isEmpty()) {
        Cli::error(QStringLiteral("--port needs a port name such as COM3"));
        return BadDownloadArguments;
    }
    return Cli::kContinue;
}

// Runs one download on the first port and blocks in the main event loop until a reply arrives. It
// returns the serial result and fills openFailure with the worker's text on why the port would not
// open.
uint runDownload(const DownloadRequest& request, const QByteArray& image, const QString& text,
                 QString& openFailure)
{
    QSerialThread worker(SerialTransport::instance());
    worker.setPortName(request.ports.first());
    if (!request.firmwareDir.isEmpty())
        worker.setFirmwareDir(request.firmwareDir);

    ProgressPrinter progress;
    // Stays OpenFailed unless sendCmdReply delivers a code.
    uint result = OpenFailed;
    // receiver is the context of every connection below, so the connections end with it when the
    // function returns, and no lambda outlives progress or result.
    QObject receiver;
    QObject::connect(&worker, &QSerialThread::sendCmdSetLog, &receiver,
                     [](const QString& line, const QColor&) { printLine(line); });
    QObject::connect(&worker, &QSerialThread::sendCmdInit, &receiver,
                     [&progress](uint total) { progress.init(total); });
    QObject::connect(&worker, &QSerialThread::sendCmdProgress, &receiver,
                     [&progress](uint total, uint written, CSerialCommandBase*) {
                         progress.update(total, written);
                     });
    QObject::connect(&worker, &QSerialThread::stateChanged, &receiver, [](DownloadState state) {
        if (state == DownloadState::Saving)
            printLine(QStringLiteral("waiting for the panel to save; this can take minutes; "
                                     "Ctrl+C cancels"));
    });
    QObject::connect(&worker, &QSerialThread::sendCmdReply, &receiver,
                     [&result](uint code, CSerialCommandBase* command) {
                         // The command passed with the reply is deleted here. Quitting the loop
                         // then lets runDownload go on past exec.
                         result = code;
                         delete command;
                         QCoreApplication::quit();
                     });
    // Ctrl+C or a stop request ends the job: the port is closed under any
    // exchange or pause, and the job answers at once.
    InterruptWatcher interrupt([&worker] {
        printLine(QStringLiteral("interrupted: cancelling the download"));
        worker.cancelTransfer();
    });
    // The worker thread starts before the job is queued; queueDownload receives the image, its
    // size, the model name and the firmware forcing.
    worker.start();
    FirmwareForce force;
    force.anyVersion = request.force;
    force.otherModel = request.forceOtherModel;
    // The reason names --force-other-model whenever that option is set, even when --force is given
    // too.
    force.reason = request.forceOtherModel ? QStringLiteral("forced by --force-other-model")
                                           : QStringLiteral("forced by --force");
    worker.queueDownload(0, image.constData(), image.size(), text, force);
    // Blocks until the reply handler calls quit.
    QCoreApplication::exec();
    worker.stop();
    openFailure = worker.openFailure();
    // An interrupted job that did not end Ok is reported as Cancelled, whatever code the worker
    // gave; one that still finished Ok keeps Ok.
    return interrupt.interrupted() && result != Ok ? uint(Cancelled) : result;
}

// Several panels at once: one segmo-cli per port (the transport library
// serves one port per process), a line per port as each ends.
int runBatch(const DownloadRequest& request)
{
    // Each child gets the program's own path, the project path and the firmware options. This
    // process never binds the transport library on this path.
    BatchDownload batch({QCoreApplication::applicationFilePath(), request.projectPath,
                         request.firmwareDir, request.force, request.forceOtherModel});
    int worst = 0;
    QObject::connect(&batch, &BatchDownload::finished,
                     [&worst](const QString& port, int code, const QString& message, qint64 ms) {
                         // A negative code counts as Cancelled, and worst keeps the highest code
                         // seen, which becomes the exit code.
                         worst = qMax(worst, code < 0 ? int(Cancelled) : code);
                         // One line per port on stdout as it ends, as in "COM3: 0 done (42.5 s)";
                         // a failing port shows its message instead of "done".
                         std::printf("%s: %d %s (%.1f s)\n", qPrintable(port), code,
                                     qPrintable(code == 0 ? QStringLiteral("done") : message),
                                     double(ms) / 1000);
                         std::fflush(stdout);
                     });
    // allFinished quits the loop once every port has ended.
    QObject::connect(&batch, &BatchDownload::allFinished, &QCoreApplication::quit);
    InterruptWatcher interrupt([&batch] {
        printLine(QStringLiteral("interrupted: cancelling the downloads"));
        batch.cancel();
    });
    for (const QString& port : request.ports)
        batch.start(port);
    QCoreApplication::exec();
    return worst;
}

// The image to send: a compiled image as it is, or the project compiled.
int loadImage(const QString& path, QByteArray& image, QString& modelName)
{
    // Returns kContinue with image filled, or ProjectNotLoaded or ImageNotAccepted. modelName is
    // filled for the download log.
    QByteArray bytes;
    CLedDecodedImage decoded;
    // Standard input is not tried as an image, so loadProject can still read it. A file that
    // cannot be read within 64 KB, or does not decode, falls through to project loading, which
    // explains its own failure.
    if (path != QLatin1String("-") &&
        InputFile::read(path, kMaxImageInput, bytes) == InputFile::Read &&
        CLedImageDecoder::decode(bytes, decoded) == CLedImageDecoder::Decoded) {
        // A compiled image is held to the panel's capacity as a project is.
        if (const ImageCheck check = imageCapacityCheck(bytes.size(), decoded.project.pageCount());
            check != ImageCheck::Ok) {
            Cli::error(imageCheckMessage(check) +
                       QStringLiteral(" (%1: %2)")
                           .arg(path, capacityBreach(bytes.size(), decoded.project.pageCount())));
            return ImageNotAccepted;
        }
        const CLedManager* models = Cli::modelList();
        // The name comes from Model.ini by the image's model index; it is empty when the list
        // cannot be read or no model is found.
        const CLedModel* model = models ? models->model(int(decoded.project.modelIndex)) : nullptr;
        modelName = model ? model->name : QString();
        Cli::warnAboutModelCapacity(decoded.project.pageCount(), decoded.project.modelIndex);
        // The bytes are sent exactly as read, without compiling again.
        image = bytes;
        return Cli::kContinue;
    }
    CLedProject project;
    if (!Cli::loadProject(path, project))
        return ProjectNotLoaded;
    modelName = project.modelName;
    Cli::warnAboutModelCapacity(project.pageCount(), project.modelIndex);
    QString detail;
    // Unlike compile, every refusal here uses the detail form of the message.
    if (const ImageCheck check = compileImage(project, image, &detail); check != ImageCheck::Ok) {
        Cli::error(imageCheckMessage(check, detail));
        return ImageNotAccepted;
    }
    // In the download's log, as its other lines.
    for (const QString& warning : RegisterMap::warnings(image, project, Cli::plcModel(project)))
        printLine(QStringLiteral("warning: %1").arg(warning));
    return Cli::kContinue;
}

} // namespace

int runDownloadCommand(const QStringList& arguments)
{
    DownloadRequest request;
    if (const int exit = parseRequest(arguments, request); exit != Cli::kContinue)
        return exit;
    // For tests: the job's pauses (restarts, re-opens, retries) at this
    // percentage, 1 to 100; a panel's own answers are not hurried.
    if (const int percent = qEnvironmentVariableIntValue("SEGMO_PAUSE_PERCENT");
        percent >= 1 && percent <= 100)
        SerialSleep::setScalePercent(percent);
    QByteArray image;
    QString modelName;
    // The image is made before the batch split, so a bad project stops here once instead of
    // failing in every child.
    if (const int exit = loadImage(request.projectPath, image, modelName); exit != Cli::kContinue)
        return exit;
    // The batch returns before ZtSerial.dll is bound, since each child process binds its own.
    if (request.ports.size() > 1)
        return runBatch(request);
    SerialTransport& transport = SerialTransport::instance();
    const QString library = Cli::besideProgram(QStringLiteral("ZtSerial.dll"));
    if (!transport.bind(library)) {
        Cli::error(QStringLiteral("cannot load the serial transport library %1").arg(library));
        return NoTransport;
    }
    setProgramDir(QCoreApplication::applicationDirPath());
    QString openFailure;
    const uint result = runDownload(request, image, modelName, openFailure);
    // The code is written in decimal after "0x800", so result 4 prints "0x8004". serialResultText
    // is given the first port.
    if (result != Ok)
        Cli::error(QStringLiteral("download failed (0x800%1): %2")
                       .arg(result)
                       .arg(serialResultText(result, request.ports.first())));
    // The worker's own text on the failed open is added only for OpenFailed.
    if (result == OpenFailed && !openFailure.isEmpty())
        Cli::error(openFailure);
    return int(result);
}
