#pragma once

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QStringList>

class CLedManager;
class CPlcManager;
class CPlcModel;
class DataFiles;
class CLedProject;

// What every segmo-cli command shares: exit codes, messages on stderr, files
// beside the program, loading a project.
namespace Cli {

enum Exit
{
    Success = 0,
    BadArguments = 1,
    LoadFailed = 2,
    ImageRefused = 3,
    WriteFailed = 4
};

// Prints "segmo-cli: <message>" on stderr.
void error(const QString& message);
// Prints a line on stderr.
void note(const QString& message);

constexpr int kContinue = -1;

// Parses the arguments of one command. Returns kContinue, or the exit code
// after printing the help (--help) or the parse error.
int parse(QCommandLineParser& parser, const QString& command, const QStringList& arguments);

// A positional argument that must be there; prints the help hint otherwise.
bool requirePositional(const QCommandLineParser& parser, int count, const QString& command);

// A file of the program directory (the data files lie beside the program).
QString besideProgram(const QString& name);

// The panel model list Model.ini beside the program, read once into the
// program's data files; null, with a message naming the file, when it cannot
// be read.
const CLedManager* modelList();
// The PLC catalogue beside the program, read once the same way; null when it
// cannot be read.
const CPlcManager* catalog();
// Both, for the commands that make or check projects; null with `error` set.
const DataFiles* dataFiles(QString* error);

// Loads a project file ("-" reads standard input), or explains on stderr why
// not: also when the model list cannot be read or does not hold the
// project's panel model (its image would be one for another panel).
bool loadProject(const QString& path, CLedProject& project);

// The project's PLC as "vendor model" in English, from the catalogue beside
// the program; empty when the catalogue does not list it.
QString plcName(const CLedProject& project);
// The project's PLC from the catalogue beside the program; null when the
// catalogue does not list it.
const CPlcModel* plcModel(const CLedProject& project);

// A warning on stderr when the project has more pages than its panel model
// holds by Model.ini.
void warnAboutModelCapacity(int pages, quint32 modelIndex);

// Warns on stderr of every conflict of the image's register map (a bit with
// two uses, a word read as 16 and as 32 bits) and of register types the
// panel reads as another: the image is still made.
void warnAboutRegisterConflicts(const QByteArray& image, const CLedProject& project);

// Saves a project, or explains on stderr why not: Success, BadArguments
// when `replace` is false and the file exists (also when it appeared while
// the project was written), or WriteFailed.
int saveProject(CLedProject& project, const QString& path, bool replace);

// The project file a PROJECT argument names (".kavio" appended), or empty
// with a message when it names no file ("" or a path ending in "/").
QString projectTarget(const QString& argument);

// Writes the document to standard output; false (with a message) when any
// byte could not be written, e.g. to a full disk or a closed pipe.
bool printJson(const QJsonDocument& document,
               QJsonDocument::JsonFormat format = QJsonDocument::Indented);

// Reads a whole input file as InputFile does ("-" is standard input); false
// with a message on stderr.
bool readInput(const QString& path, qint64 maxSize, QByteArray& bytes);

// "0x216B": a 16-bit value as the JSON outputs show checksums.
QString hex16(quint16 value);

// Writes bytes to a file as OutputFile does ("-" is standard output); false
// with a message on stderr.
bool writeOutput(const QString& path, const QByteArray& bytes);

// False, with a message on stderr, when writing `output` would replace the
// project that `project` names (exit code 4 for the caller).
bool outputSparesProject(const QString& project, const QString& output);

// Reads an unsigned option value; false with a message when it is not a number.
bool unsignedOption(const QCommandLineParser& parser, const QString& name, quint32 fallback,
                    quint32& value);

} // namespace Cli
