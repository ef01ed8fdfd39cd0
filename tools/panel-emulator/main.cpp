// panel-emulator: plays an LED text-monitor panel on a pseudo-terminal, so
// that downloads can be tried and tested without hardware.
#include "platform/ComPortNames.h"
#include "tools/panel-emulator/PanelEmulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

// Written by the signal handler and read by serve's loop; being atomic, the store made in the
// handler is seen by the loop.
std::atomic<bool> g_stop{false};

// The handler only sets the flag; the serve loop sees it within one poll timeout and returns.
void requestStop(int)
{
    g_stop.store(true);
}

// Without a value name the option is a flag and is read with isSet. With one, the option takes a
// value, and the fallback becomes the default that value() returns.
QCommandLineOption option(const char* name, const char* description, const char* value = nullptr,
                          const char* fallback = nullptr)
{
    if (!value)
        return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description));
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description),
                              QString::fromLatin1(value),
                              fallback ? QString::fromLatin1(fallback) : QString());
}

// An option with no value gives the fallback. Base 0 reads decimal, hex with 0x and octal with a
// leading 0: "0x10" and "16" both give 16, and "010" gives 8.
int intValue(const QCommandLineParser& parser, const char* name, int fallback, bool& ok)
{
    const QString text = parser.value(QString::fromLatin1(name));
    if (text.isEmpty())
        return fallback;
    bool valid = false;
    const int value = text.toInt(&valid, 0);
    // Bad text only clears ok and returns 0; main stops before that value is used.
    if (!valid) {
        std::fprintf(stderr, "panel-emulator: --%s needs a number\n", name);
        ok = false;
    }
    return value;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plays a panel on a pseudo-terminal linked as COM<n> in the port folder.\n"
                       "Prints \"ready <device>\" when it listens; ends on SIGTERM or SIGINT."));
    parser.addHelpOption();
    // Options given a fallback here, such as com, always yield text, so intValue never needs its
    // own fallback for them.
    parser.addOptions({
        option("port-dir", "Folder for the COM<n> link (default: the Segmo port folder).", "DIR"),
        option("com", "The n of COM<n>.", "N", "9"),
        option("image", "File the saved project image is written to.", "FILE"),
        option("firmware-out", "File the received firmware is written to.", "FILE"),
        option("log", "File that gets one line per frame seen.", "FILE"),
        option("flag", "Firmware identification mark (hardware query).", "N", "0x5A4B"),
        option("model", "Panel model number (hardware query).", "N", "10901"),
        option("version", "Firmware version (hardware query).", "N", "0x0100"),
        option("nak-block", "Answer project block K with NAK.", "K"),
        option("bad-sum-block", "Answer project block K with a wrong sum check.", "K"),
        option("silent-block", "Never answer project block K.", "K"),
        option("garbage-block", "Answer project block K with a meaningless byte.", "K"),
        option("hangup-after", "Hang up after acknowledging K project blocks.", "K"),
        option("silent", "Answer nothing at all."),
        option("garbage-enquiry", "Answer the enquiry with a meaningless byte."),
        option("reject-firmware", "Fail the firmware check."),
        option("refuse-repeats",
               "Answer a block sent again at the same offset with NAK (a panel acknowledges it)."),
        option("silent-save", "Never answer the save command."),
        option("silent-update", "Never answer the command to enter update mode."),
        option("silent-verify", "Never answer the firmware verification."),
        option("delay", "Wait this many milliseconds before every reply.", "MS"),
        option("baud", "Take the wire time of every byte at this baud rate.", "RATE"),
    });
    // process prints the help and exits on --help, and prints an error and exits on an unknown
    // option.
    parser.process(app);

    EmulatorOptions options;
    bool ok = true;
    options.portDir = parser.value(QStringLiteral("port-dir"));
    if (options.portDir.isEmpty()) // the folder where Segmo looks for COM<n>
        options.portDir = QString::fromStdString(ComPortNames::portDirectory());
    options.comNumber = intValue(parser, "com", 9, ok);
    options.imageOut = parser.value(QStringLiteral("image"));
    options.firmwareOut = parser.value(QStringLiteral("firmware-out"));
    options.logPath = parser.value(QStringLiteral("log"));
    // The cast keeps only the low 16 bits: 0x12345 becomes 0x2345.
    options.flag = quint16(intValue(parser, "flag", options.flag, ok));
    options.model = quint16(intValue(parser, "model", options.model, ok));
    options.version = quint16(intValue(parser, "version", options.version, ok));
    // -1 turns a fault off, as in EmulatorOptions, and block numbers count from 1.
    options.nakBlock = intValue(parser, "nak-block", -1, ok);
    options.badSumBlock = intValue(parser, "bad-sum-block", -1, ok);
    options.silentBlock = intValue(parser, "silent-block", -1, ok);
    options.garbageBlock = intValue(parser, "garbage-block", -1, ok);
    options.hangupAfter = intValue(parser, "hangup-after", -1, ok);
    options.silent = parser.isSet(QStringLiteral("silent"));
    options.garbageEnquiry = parser.isSet(QStringLiteral("garbage-enquiry"));
    options.rejectFirmware = parser.isSet(QStringLiteral("reject-firmware"));
    options.refuseRepeats = parser.isSet(QStringLiteral("refuse-repeats"));
    options.silentSave = parser.isSet(QStringLiteral("silent-save"));
    options.silentUpdate = parser.isSet(QStringLiteral("silent-update"));
    options.silentVerify = parser.isSet(QStringLiteral("silent-verify"));
    options.replyDelayMs = intValue(parser, "delay", 0, ok);
    options.baud = intValue(parser, "baud", 0, ok);
    // Every option is read before this check, so each bad number is reported before the program
    // ends.
    if (!ok)
        return 1;

    // SIGTERM and SIGINT end serve normally, so main returns, the emulator's destructor runs and
    // the COM link is removed.
    std::signal(SIGTERM, requestStop);
    std::signal(SIGINT, requestStop);
    PanelEmulator emulator(options);
    QString error;
    const QString device = emulator.start(&error);
    // An empty path means start failed and has set error.
    if (device.isEmpty()) {
        std::fprintf(stderr, "panel-emulator: %s\n", qPrintable(error));
        return 2;
    }
    // The ready line is flushed at once, so a parent reading stdout through a pipe sees it before
    // the emulator starts waiting.
    std::printf("ready %s\n", qPrintable(device));
    std::fflush(stdout);
    emulator.serve(g_stop);
    return 0;
}
