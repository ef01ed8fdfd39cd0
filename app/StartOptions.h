#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <optional>

// The command line of a program with a window, read before its application
// object exists: --help and --version are answered on standard output
// without a display, an unknown option or a second path is refused with
// exit 1, and the path is made absolute against the folder the user started
// in, before the program changes folders. Qt's own options (-platform,
// -style, ...) are let through to the application object.
class StartOptions
{
public:
    enum Action
    {
        Start,
        ShowHelp,
        ShowVersion,
        Refuse
    };

    // The program's name as --version prints it, what the help says of it,
    // and its one optional path argument.
    StartOptions(const QString& program, const QString& description, const QString& pathName,
                 const QString& pathHelp);
    StartOptions(const StartOptions&) = delete;
    StartOptions& operator=(const StartOptions&) = delete;

    // A flag of the program's own; one dash or two, e.g. -build.
    void addFlag(const QString& name, const QString& description);

    // Reads the arguments; the first one is the program.
    Action parse(const QStringList& arguments);
    bool isSet(const QString& flag) const;
    // The path argument, absolute; empty when none was given.
    QString path() const { return m_path; }
    // Why the arguments were refused.
    QString errorText() const { return m_error; }
    QString versionText() const;
    // A line --version adds after the version (Segmo: that its updates cannot
    // be verified in a build without the maker's key).
    void setVersionNote(const QString& note) { m_versionNote = note; }

    // Reads argv and answers help, version and refused arguments itself.
    // Returns the exit code when the program ends here (0 answered, 1
    // refused, 4 the answer could not be written), nothing when it starts.
    std::optional<int> answer(int argc, char* argv[]);

    // argv as text, before any application object exists.
    static QStringList argumentsOf(int argc, char* argv[]);

private:
    QCommandLineParser m_parser;
    QString m_program;
    QString m_path;
    QString m_error;
    QString m_versionNote;
};
