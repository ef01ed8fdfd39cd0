#include "SegmoBuild.h"
#include "project/FileLock.h"
#include "resources/TranslationResources.h"
#include "tools/segmo-cli/CliSupport.h"
#include "tools/segmo-cli/Commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Command
{
    const char* name;
    int (*run)(const QStringList&);
    const char* summary;
};

constexpr Command kCommands[] = {
    {"new", runNewCommand, "create a project the way File New does"},
    {"compile", runCompileCommand, "compile a project into the panel image"},
    {"info", runInfoCommand, "print a project as JSON"},
    {"import", runImportCommand, "create a project from JSON"},
    {"catalog", runCatalogCommand, "print the PLC catalogue as JSON"},
    {"download", runDownloadCommand, "compile a project and download it to the panel"},
    {"ports", runPortsCommand, "list the serial ports by COM name"},
    {"decode", runDecodeCommand, "print a compiled panel image as JSON"},
    {"report", runReportCommand, "write a project report or register map"},
    {"pages", runPagesCommand, "write a project's pages as CSV, or replace them from CSV"},
};

const Command* findCommand(const QString& name)
{
    for (const Command& command : kCommands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

void printUsage(std::FILE* stream)
{
    std::fprintf(stream, "Usage: segmo-cli COMMAND [OPTIONS] ...\n\nCommands:\n");
    for (const Command& command : kCommands)
        std::fprintf(stream, "  %-9s %s\n", command.name, command.summary);
    std::fprintf(stream, "\n'segmo-cli help COMMAND' or 'segmo-cli COMMAND --help' describes a "
                         "command;\n'segmo-cli --version' prints the version.\n");
}

// What went to standard output reached it: exit 0, else 4 with a message.
int outputResult()
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return Cli::Success;
    Cli::error(QStringLiteral("cannot write to standard output"));
    return Cli::WriteFailed;
}

// The arguments as the system gave them: a byte string that is no text in
// the system's encoding would come back as another name, so it is refused.
int checkArgumentBytes(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (QFile::encodeName(QFile::decodeName(QByteArray(argv[i]))) == QByteArray(argv[i]))
            continue;
        Cli::error(QStringLiteral("argument %1 (%2) is not valid text in the system's encoding; "
                                  "a file of that name cannot be used, rename it")
                       .arg(i)
                       .arg(QFile::decodeName(QByteArray(argv[i]))));
        return argc > 1 && qstrcmp(argv[1], "download") == 0 ? 10 : int(Cli::BadArguments);
    }
    return Cli::Success;
}

// A hostile input that still exhausts memory ends with a message, not with
// an uncaught exception (exit 134).
int runGuarded(const Command& command, const QStringList& arguments)
{
    try {
        return command.run(arguments);
    } catch (const std::bad_alloc&) {
        Cli::error(QStringLiteral("out of memory"));
        return qstrcmp(command.name, "download") == 0 ? 11 : int(Cli::LoadFailed);
    }
}

// Drawing asks Qt for the runtime folder, which warns on stderr without
// $XDG_RUNTIME_DIR (a cron job, a service, su): the folder Qt would take
// then, /tmp/runtime-<user> (0700, ours), is named beforehand.
void provideRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray folder = "/tmp/runtime-" + QByteArray::number(::getuid());
    ::mkdir(folder.constData(), 0700);
    struct stat info = {};
    if (::lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == ::getuid() && (info.st_mode & 0777) == 0700)
        qputenv("XDG_RUNTIME_DIR", folder);
}

} // namespace

int main(int argc, char* argv[])
{
    // A file size limit or a closed pipe is a failed write with a message
    // and exit 4, not a silent death by signal.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    // A report draws the panel's rows, which needs fonts: a GUI application
    // on the offscreen platform. Every other command needs no more than the core.
    const bool drawing = argc > 1 && qstrcmp(argv[1], "report") == 0;
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (drawing)
        provideRuntimeFolder();
    const std::unique_ptr<QCoreApplication> app =
        drawing ? std::make_unique<QGuiApplication>(argc, argv)
                : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("segmo-cli"));
    // Messages that the core shares with the GUI come in English.
    initTranslationResources();
    // Found by its name where a command speaks Chinese (report --language).
    auto* english = new QTranslator(app.get());
    english->setObjectName(QStringLiteral("englishTranslator"));
    if (english->load(QStringLiteral(":/language/lang_en")))
        QCoreApplication::installTranslator(english);
    if (const int exit = checkArgumentBytes(argc, argv); exit != Cli::Success)
        return exit;
    // A file that another program holds locked is waited for, never silently.
    FileLock::setWaitNotice([](const QString& path) {
        std::fprintf(stderr,
                     "segmo-cli: waiting for another program that is using %s (Ctrl+C cancels)\n",
                     qPrintable(path));
    });
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        printUsage(stderr);
        return Cli::BadArguments;
    }
    const QString name = arguments.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        (name == QLatin1String("help") &&
         (arguments.isEmpty() || arguments.first() == QLatin1String("help")))) {
        printUsage(stdout);
        return outputResult();
    }
    if (name == QLatin1String("--version") || name == QLatin1String("-V")) {
        std::printf("segmo-cli %s\n", SEGMO_VERSION);
        return outputResult();
    }
    if (name == QLatin1String("help")) {
        if (const Command* command = findCommand(arguments.first()))
            return command->run({QStringLiteral("--help")});
        Cli::error(QStringLiteral("unknown command \"%1\"").arg(arguments.first()));
        printUsage(stderr);
        return Cli::BadArguments;
    }
    if (const Command* command = findCommand(name))
        return runGuarded(*command, arguments);
    Cli::error(QStringLiteral("unknown command \"%1\"").arg(name));
    printUsage(stderr);
    return Cli::BadArguments;
}
