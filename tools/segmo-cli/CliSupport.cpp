/*
 * Shared helpers for the segmo-cli commands: parsing one command's arguments with a built-in
 * --help, messages on stderr, and access to the data files that lie beside the executable. The
 * panel model list and the PLC catalogue live in the process-wide DataFiles::program() and are
 * read from disk only while still empty, so later calls reuse them. Loading a project reads the
 * model list, then the file, then checks that its model is listed. Saving checks the Segmo lock,
 * encodes, and then replaces or creates the file. Failures are printed here and returned as exit
 * codes or false for the caller to pass on.
 */
#include "tools/segmo-cli/CliSupport.h"

#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"
#include "project/DataFiles.h"
#include "project/InputFile.h"
#include "project/OutputFile.h"
#include "project/ProjectLock.h"
#include "report/RegisterMap.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace Cli {

// Errors go through note, so errors and plain notes share one stream and keep their order.
void error(const QString& message)
{
    note(QStringLiteral("segmo-cli: ") + message);
}

void note(const QString& message)
{
    // Flushed at once so each line is out before the command goes on, even when stderr is
    // redirected to a file.
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
}

// The command name joined to "segmo-cli " stands in for the program name, so parser messages and
// usage read like "segmo-cli compile". Returns kContinue when parsing succeeded without --help.
// Otherwise it returns BadArguments after a parse error, Success after the help is printed, or
// WriteFailed when stdout refuses the help.
int parse(QCommandLineParser& parser, const QString& command, const QStringList& arguments)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    const QString name = QStringLiteral("segmo-cli ") + command;
    // QCommandLineParser takes the first list element as the program name and skips it, so that
    // name is put in front of the bare arguments.
    if (!parser.parse(QStringList{name} + arguments)) {
        error(parser.errorText());
        return BadArguments;
    }
    if (!parser.isSet(help))
        return kContinue;
    // The usage line names the program by its path; name the command instead.
    QString text = parser.helpText();
    // The text between "Usage: " (7 characters) and " [options]" is replaced. For example, "Usage:
    // /opt/bin/segmo-cli [options] PROJECT" becomes "Usage: segmo-cli compile [options] PROJECT".
    // If either marker is missing, the text stays as the parser wrote it.
    const int end = text.indexOf(QLatin1String(" [options]"));
    if (text.startsWith(QLatin1String("Usage: ")) && end > 0)
        text.replace(7, end - 7, name);
    std::fputs(text.toLocal8Bit().constData(), stdout);
    // Success needs both a good flush and a clear error flag on the stream, so a closed pipe or
    // full disk gives WriteFailed instead of a silent exit 0.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return Success;
    error(QStringLiteral("cannot write to standard output"));
    return WriteFailed;
}

bool requirePositional(const QCommandLineParser& parser, int count, const QString& command)
{
    // The count must match exactly, so too many is as wrong as too few. For example, compile given
    // two paths prints "compile takes 1 argument(s); see 'segmo-cli compile --help'".
    if (parser.positionalArguments().size() == count)
        return true;
    error(QStringLiteral("%1 takes %2 argument(s); see 'segmo-cli %1 --help'")
              .arg(command)
              .arg(count));
    return false;
}

QString besideProgram(const QString& name)
{
    // applicationDirPath needs a constructed QCoreApplication, so this is only meaningful once
    // main has created one.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

const CLedManager* modelList()
{
    CLedManager& models = DataFiles::program().models;
    const QString file = besideProgram(QStringLiteral("Model.ini"));
    // A list that already holds models is reused and only an empty one is loaded. A Model.ini that
    // yields no models is therefore read again on each call.
    if (models.count() > 0 || models.load(file))
        return &models;
    error(QStringLiteral("cannot read the panel model list %1").arg(file));
    return nullptr;
}

namespace {

// True when the project's model name is in the list. Otherwise the error names Model.ini and lists
// every model name it holds, so the user sees which names would be accepted.
bool modelListed(const QString& path, const CLedProject& project, const CLedManager& models)
{
    if (models.indexOf(project.modelName) >= 0)
        return true;
    QStringList names;
    for (int i = 0; i < models.count(); ++i)
        names.append(models.model(i)->name);
    error(QStringLiteral("cannot open project %1: its panel model \"%2\" is not in %3, which "
                         "lists: %4")
              .arg(path, project.modelName, besideProgram(QStringLiteral("Model.ini")),
                   names.join(QStringLiteral(", "))));
    return false;
}

} // namespace

void warnAboutModelCapacity(int pages, quint32 modelIndex)
{
    const CLedManager* models = modelList();
    const CLedModel* model = models ? models->model(int(modelIndex)) : nullptr;
    // A maxPage of 0 never warns. For example, 120 pages on a model with maxPage 100 prints the
    // warning, and the caller goes on either way.
    if (model && model->maxPage > 0 && quint32(pages) > model->maxPage)
        note(QStringLiteral("segmo-cli: warning: the project has %1 pages; the %2 holds %3 by "
                            "Model.ini")
                 .arg(pages)
                 .arg(model->name)
                 .arg(model->maxPage));
}

void warnAboutRegisterConflicts(const QByteArray& image, const CLedProject& project)
{
    // plcModel gives null when the catalogue lacks the project's PLC or cannot be read;
    // RegisterMap::warnings receives that null as is.
    for (const QString& warning : RegisterMap::warnings(image, project, plcModel(project)))
        note(QStringLiteral("segmo-cli: warning: %1").arg(warning));
}

bool loadProject(const QString& path, CLedProject& project)
{
    // The model list comes first: without it the project file is not read at all.
    const CLedManager* models = modelList();
    if (!models)
        return false;
    QString why;
    switch (CLedProjectFile::load(project, path, *models, &why)) {
    case CLedProjectFile::Loaded:
        // Standard input has no path, so filePath stays empty; a real file is stored with its
        // absolute path.
        project.filePath = path == QLatin1String("-") ? QString() : QDir(path).absolutePath();
        // A file that parsed is still refused when its panel model is not listed, so callers never
        // get a project for an unknown panel.
        return modelListed(path, project, *models);
    case CLedProjectFile::CannotOpen:
        error(QStringLiteral("cannot open project %1: the file cannot be read (load result 1)")
                  .arg(path));
        return false;
    // Any result other than Loaded or CannotOpen lands here. The loader's own reason, when it gave
    // one, follows after ": ".
    default:
        error(QStringLiteral("cannot open project %1: not a valid project file, or larger "
                             "than 16 MB (load result 2)%2")
                  .arg(path, why.isEmpty() ? QString() : QStringLiteral(": ") + why));
        return false;
    }
}

int saveProject(CLedProject& project, const QString& path, bool replace)
{
    // A project open in Segmo would be written over by its next save there,
    // or would overwrite this: the user closes it there first.
    if (const std::optional<ProjectLock::Holder> holder = ProjectLock::holder(path)) {
        error(QStringLiteral("cannot write %1: it is open in Segmo (%2, lock file %3); close it "
                             "there first")
                  .arg(path, ProjectLock::describe(*holder), holder->lockFile));
        return WriteFailed;
    }
    QString reason;
    QByteArray bytes;
    // Encoding happens before any file is touched, so an encoding failure leaves the target
    // untouched.
    if (!CLedProjectFile::encode(project, bytes, &reason)) {
        error(QStringLiteral("cannot write %1: %2").arg(path, reason));
        return WriteFailed;
    }
    // With replace, OutputFile::write is used; without it, OutputFile::create reports whether the
    // file already exists.
    if (replace) {
        if (OutputFile::write(path, bytes, &reason))
            return Success;
        error(reason);
        return WriteFailed;
    }
    switch (OutputFile::create(path, bytes, &reason)) {
    case OutputFile::Created::Written:
        return Success;
    case OutputFile::Created::Exists:
        error(QStringLiteral("%1 exists; use --force to replace it").arg(path));
        // An existing file means --force was missing, so it maps to BadArguments rather than
        // WriteFailed.
        return BadArguments;
    case OutputFile::Created::Failed:
        // Failed breaks out of the switch so the shared error(reason) below reports it.
        break;
    }
    error(reason);
    return WriteFailed;
}

QString projectTarget(const QString& argument)
{
    // Checked before withExtension because an empty text, or a directory path ending in "/", names
    // no file that an extension could be added to.
    if (argument.isEmpty() || argument.endsWith(QLatin1Char('/'))) {
        error(QStringLiteral("\"%1\" names no project file").arg(argument));
        return QString();
    }
    return CLedProjectFile::withExtension(argument);
}

bool printJson(const QJsonDocument& document, QJsonDocument::JsonFormat format)
{
    QByteArray text = document.toJson(format);
    // Compact output ends without a newline, so one is added and the JSON always ends as a full
    // line.
    if (!text.endsWith('\n'))
        text.append('\n');
    // "-" sends the text to standard output through writeOutput, which also reports write
    // failures.
    return writeOutput(QStringLiteral("-"), text);
}

bool readInput(const QString& path, qint64 maxSize, QByteArray& bytes)
{
    QString reason;
    // Any result other than Read is a failure, and the message printed is the reason InputFile
    // gave.
    if (InputFile::read(path, maxSize, bytes, &reason) == InputFile::Read)
        return true;
    error(reason);
    return false;
}

const CPlcManager* catalog()
{
    CPlcManager& catalog = DataFiles::program().catalogue;
    // Same load-once rule as modelList, keyed on the vendor count. Nothing is printed here;
    // callers report a null.
    if (catalog.vendorCount() > 0 ||
        catalog.load(besideProgram(QString::fromLatin1(CPlcManager::kDefaultFile))))
        return &catalog;
    return nullptr;
}

const DataFiles* dataFiles(QString* error)
{
    // The model list is checked before the catalogue, so when both fail only Model.ini is named in
    // error. modelList has already printed its own message as well.
    if (!modelList()) {
        *error = QStringLiteral("the panel model list Model.ini beside the program is missing");
        return nullptr;
    }
    if (!catalog()) {
        *error = QStringLiteral("cannot load the PLC catalogue %1")
                     .arg(QString::fromLatin1(CPlcManager::kDefaultFile));
        return nullptr;
    }
    return &DataFiles::program();
}

QString hex16(quint16 value)
{
    // The value is padded to four digits with zeros and only the digits are upper-cased: 0x216b
    // gives "0x216B" and 0x5 gives "0x0005".
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

bool writeOutput(const QString& path, const QByteArray& bytes)
{
    // Anything printed through stdio before must come first.
    std::fflush(stdout);
    QString reason;
    if (OutputFile::write(path, bytes, &reason))
        return true;
    error(reason);
    return false;
}

bool outputSparesProject(const QString& project, const QString& output)
{
    if (!OutputFile::writesOver(project, output))
        return true;
    error(QStringLiteral("the output %1 is the project itself; choose another file").arg(output));
    return false;
}

bool unsignedOption(const QCommandLineParser& parser, const QString& name, quint32 fallback,
                    quint32& value)
{
    // An absent option yields the fallback and true. A present one must convert whole through
    // toUInt, so "-1", "12abc" or an empty value fail.
    if (!parser.isSet(name)) {
        value = fallback;
        return true;
    }
    bool ok = false;
    // When conversion fails, toUInt returns 0, so value is 0 after a false return, not the
    // fallback.
    value = parser.value(name).toUInt(&ok);
    if (!ok)
        error(QStringLiteral("--%1 needs a number, not \"%2\"").arg(name, parser.value(name)));
    return ok;
}

QString plcName(const CLedProject& project)
{
    const CPlcManager* plcs = catalog();
    // Both PLC lookups go through catalog(), so they give an empty name or null when the catalogue
    // cannot be loaded.
    return plcs ? plcs->plcName(project.plcVendorIndex, project.plcModelIndex, 1) : QString();
}

const CPlcModel* plcModel(const CLedProject& project)
{
    const CPlcManager* plcs = catalog();
    return plcs ? plcs->findModel(project.plcVendorIndex, project.plcModelIndex) : nullptr;
}

} // namespace Cli
