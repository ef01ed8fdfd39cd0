/*
 * Wraps QCommandLineParser so the command line can be read before any application object exists.
 * Qt's own options are registered hidden, so the parser accepts them without listing them in the
 * help, and they stay in argv for the application. answer calls parse and returns nothing for a
 * normal start. Otherwise it creates a temporary core application only to print the help, the
 * version or the refusal, and returns an exit code.
 */
#include "app/StartOptions.h"

#include "SegmoBuild.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

// The options QGuiApplication and QApplication take for themselves, with
// and without a value; they stay in argv for the application object.
const char* const kQtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger"};
// These are registered without a value name, so the parser treats them as switches; without these
// entries it would refuse them as unknown options.
const char* const kQtFlags[] = {"reverse", "widgetcount", "nograb",
                                "dograb",  "sync",        "testability"};

// Takes the option by value so its flags can be set on a copy, which is then returned to
// addOption.
QCommandLineOption hidden(QCommandLineOption option)
{
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// Succeeds only when every byte was written and the flush succeeded; answer turns a failure into
// exit code 4.
bool print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) ==
               size_t(bytes.size()) &&
           std::fflush(stream) == 0;
}

} // namespace

StartOptions::StartOptions(const QString& program, const QString& description,
                           const QString& pathName, const QString& pathHelp)
    : m_program(program)
{
    // Qt's options have one dash; ours may too (-build).
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.setApplicationDescription(description);
    m_parser.addOption(
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and end.")});
    m_parser.addOption({{QStringLiteral("v"), QStringLiteral("version")},
                        QStringLiteral("Show the version and end.")});
    for (const char* name : kQtOptionsWithValue)
        m_parser.addOption(hidden({QLatin1String(name), QString(), QStringLiteral("value")}));
    for (const char* name : kQtFlags)
        m_parser.addOption(hidden({QLatin1String(name), QString()}));
    // The third argument is the syntax shown in the usage line, e.g. "[file]" for a path name of
    // file.
    m_parser.addPositionalArgument(pathName, pathHelp, QStringLiteral("[%1]").arg(pathName));
}

void StartOptions::addFlag(const QString& name, const QString& description)
{
    m_parser.addOption({name, description});
}

StartOptions::Action StartOptions::parse(const QStringList& arguments)
{
    // Cleared first so that a second parse keeps neither the path nor the error of the first.
    m_path.clear();
    m_error.clear();
    if (!m_parser.parse(arguments)) {
        m_error = m_parser.errorText();
        return Refuse;
    }
    // Help wins over version when both are given, and both win over surplus paths, which are only
    // checked afterwards.
    if (m_parser.isSet(QStringLiteral("help")))
        return ShowHelp;
    if (m_parser.isSet(QStringLiteral("version")))
        return ShowVersion;
    const QStringList paths = m_parser.positionalArguments();
    if (paths.size() > 1) {
        // Only the second path is named: for "prog a b c" the error reads "One path at most; also
        // given: b".
        m_error = QStringLiteral("One path at most; also given: %1").arg(paths.at(1));
        return Refuse;
    }
    if (!paths.isEmpty())
        m_path = QDir::current().absoluteFilePath(paths.first());
    return Start;
}

QStringList StartOptions::argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

bool StartOptions::isSet(const QString& flag) const
{
    return m_parser.isSet(flag);
}

QString StartOptions::versionText() const
{
    const QString version = QStringLiteral("%1 %2\n").arg(m_program, QStringLiteral(SEGMO_VERSION));
    // The note becomes a second line after "<program> <version>"; without a note the text is that
    // single line.
    return m_versionNote.isEmpty() ? version : version + m_versionNote + QLatin1Char('\n');
}

std::optional<int> StartOptions::answer(int argc, char* argv[])
{
    const Action action = parse(argumentsOf(argc, argv));
    if (action == Start)
        return std::nullopt;
    // The help names the program as it was started, which Qt reads from
    // an application object; one without a display does.
    QCoreApplication app(argc, argv);
    switch (action) {
    case ShowHelp:
        return print(stdout, m_parser.helpText()) ? 0 : 4;
    case ShowVersion:
        return print(stdout, versionText()) ? 0 : 4;
    // Refuse is the only other action that reaches here. A failed write of its message is not
    // checked, and the exit code stays 1.
    default:
        print(stderr, QStringLiteral("%1: %2\nTry '%3 --help'.\n")
                          .arg(m_program, m_error, QCoreApplication::arguments().constFirst()));
        return 1;
    }
}
