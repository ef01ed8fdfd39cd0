/*
 * Implements the info command. It loads the named project and converts it with
 * ProjectJson::toJson. It adds the panel's page capacity and prints the result, mapping load and
 * write failures to exit codes 2 and 4.
 */
#include "project/CLedManager.h"
#include "project/CLedProject.h"
#include "tools/segmo-cli/CliSupport.h"
#include "tools/segmo-cli/Commands.h"
#include "tools/segmo-cli/ProjectJson.h"

int runInfoCommand(const QStringList& arguments)
{
    const QString command = QStringLiteral("info");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints the whole project as JSON on stdout, with the page capacity of\n"
                       "its panel model by Model.ini as \"modelMaxPages\".\n"
                       "Exit codes: 0 done, 1 bad arguments, 2 the project cannot be loaded,\n"
                       "4 the output cannot be written."));
    parser.addPositionalArgument(QStringLiteral("PROJECT"), QStringLiteral("The project file."));
    if (const int exit = Cli::parse(parser, command, arguments); exit != Cli::kContinue)
        return exit;
    if (!Cli::requirePositional(parser, 1, command))
        return Cli::BadArguments;

    CLedProject project;
    if (!Cli::loadProject(parser.positionalArguments().at(0), project))
        return Cli::LoadFailed;
    QJsonObject object = ProjectJson::toJson(project);
    // The panel's page capacity by Model.ini, beside the project's own fields.
    if (const CLedModel* model = Cli::modelList()->model(int(project.modelIndex)))
        object.insert(QStringLiteral("modelMaxPages"), double(model->maxPage));
    return Cli::printJson(QJsonDocument(object)) ? Cli::Success : Cli::WriteFailed;
}
