#pragma once

#include <QByteArray>
#include <QString>

class CLedManager;
class CLedProject;

// The .kavio project file: a QDataStream (version Qt 5.6, big-endian) of the
// project's fields in a fixed order, opened by a banner and a version text.
namespace CLedProjectFile {

extern const QString kBanner;
extern const QString kVersion;
// The ending of a project file's name.
extern const QString kExtension;

// The path with ".kavio" appended unless it already ends with it (any case:
// the path keeps its own).
QString withExtension(const QString& path);
// A project of 100 pages is a few tens of kilobytes; a larger file is refused
// before it is read whole.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

enum LoadResult
{
    Loaded = 0,
    CannotOpen = 1,
    InvalidFormat = 2
};

// What the bytes of a project leave out: nothing, or its place (the file
// path and the current page), which an undo step does not change.
enum class Leave
{
    Nothing,
    Place
};

// The file's bytes, or false with the reason: a project that cannot be
// encoded, or whose file would be larger than load() takes (nothing could
// open it again). The file always carries our banner and version.
bool encode(const CLedProject& project, QByteArray& bytes, QString* error = nullptr);

// Writes the project as OutputFile does: a failed or interrupted save leaves
// the previous file whole where its folder allows a replacement, and a
// project that encode() refuses leaves the file untouched. False, with the
// reason in `error`, when any byte could not be written.
bool save(const CLedProject& project, const QString& path, QString* error = nullptr);

// Reads a project file (any kind of file: "-" and pipes too) into `project`.
// A file larger than kMaxFileSize is InvalidFormat. A file that ends early, announces more
// than 100 pages, or whose counts and lengths exceed its size is refused as
// InvalidFormat; memory is never allocated by an unchecked count. On any
// result but Loaded the project holds its initial values and is not open.
// The panel model position (modelIndex) comes from `models`: the model's
// position there, or 0 when the list does not hold the project's model (a
// caller that compiles refuses such a project: its image would name another
// panel).
// A file with bytes after the project's end (a write cut short, or another
// file's tail) is InvalidFormat too; `why`, when given, names the offset.
LoadResult load(CLedProject& project, const QString& path, const CLedManager& models,
                QString* why = nullptr);

// The file's bytes of a project held in memory (the editor's undo steps), and
// the project read back from them, with the rules of save and load.
QByteArray toBytes(const CLedProject& project, Leave leave = Leave::Nothing);
LoadResult fromBytes(CLedProject& project, const QByteArray& bytes, const CLedManager& models,
                     QString* why = nullptr);

} // namespace CLedProjectFile
