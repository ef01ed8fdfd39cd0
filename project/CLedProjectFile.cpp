/*
 * Turns a CLedProject into the bytes of its project file and back. writeProject streams the fields
 * in a fixed order behind a banner and version text, and readProjectBody reads them in that same
 * order, so the two lists must change together. encode and save build the whole file in memory,
 * check its size against kMaxFileSize, and only then hand it to OutputFile. load reads the file
 * through InputFile with the same limit and passes the bytes to fromBytes, which checks banner,
 * version, body and trailing bytes before it replaces the caller's project.
 */
#include "project/CLedProjectFile.h"

#include "project/CLedManager.h"
#include "project/CLedProject.h"
#include "project/InputFile.h"
#include "project/OutputFile.h"
#include "project/ProjectStreamReader.h"
#include "project/ProjectStreamWriter.h"

#include <QBuffer>
#include <algorithm>

namespace CLedProjectFile {

const QString kBanner = QStringLiteral("Segmo LED text monitor project");
const QString kVersion = QStringLiteral("V1.0.0.0");
const QString kExtension = QStringLiteral(".kavio");

QString withExtension(const QString& path)
{
    // Case is ignored, so "a.KAVIO" is returned as it is while "a" becomes "a.kavio".
    return path.endsWith(kExtension, Qt::CaseInsensitive) ? path : path + kExtension;
}

namespace {

// Model names of older panels that are now served by the DX-PANEL-9A.
bool isRetiredModelName(const QString& name)
{
    // An empty name counts as retired too, so a file with no model name opens as the current
    // model.
    return name.isEmpty() || name == QLatin1String("KAVIO-A") || name == QLatin1String("KAVIO-B") ||
           name == QLatin1String("KAVIO-C");
}

void writeProject(ProjectStreamWriter& out, const CLedProject& p, Leave leave)
{
    // With Leave::Place the file path is written empty and the current page as 0, so the bytes do
    // not depend on either.
    const bool withPlace = leave != Leave::Place;
    out.writeText(kBanner);
    out.writeText(kVersion);
    out.writeU32(p.plcVendorIndex);
    out.writeU32(p.plcModelIndex);
    out.writeText(p.modelName);
    out.writeText(p.portName);
    out.writeText(withPlace ? p.filePath : QString());
    out.writeLink(p.link);
    out.writeU32(p.password);
    out.writeU32(p.screenSaverTime);
    out.writeU32(p.screenSaverMode);
    out.writeI32(p.screenSaverBrightness);
    for (bool flag : {p.useKeyAddress, p.useKeyLampAddress, p.useTLampAddress, p.useAlarm,
                      p.useCustomLeft, p.useCustomRight})
        out.writeBool(flag);
    for (const CLedRegister* reg :
         {&p.keyRegister, &p.keyLampRegister, &p.tLampRegister, &p.alarmRegister, &p.leftRegister,
          &p.rightRegister, &p.buzzerRegister})
        out.writeRegister(*reg);
    // useCustomRight goes out a second time here, and readProjectBody reads both copies in the
    // same places; moving either write shifts every later field.
    out.writeBool(p.useCustomRight);
    for (bool flag :
         {p.leftSigned, p.leftLeadingZero, p.rightSigned, p.rightLeadingZero, p.keyVoiceOff})
        out.writeBool(flag);
    out.writeU32(p.leftDecimals);
    out.writeU32(p.rightDecimals);
    out.writeBool(p.useBuzzer);
    out.writeI32(withPlace ? p.currentPage : 0);
    // The count comes before the pages so that the reader can bound it before reading any page.
    out.writeU32(quint32(p.pageCount()));
    for (const CLedPage& page : p.pages())
        out.writePage(page);
    out.writeTextList(p.options().texts());
    for (const QStringList& spare : p.spareLists)
        out.writeTextList(spare);
    for (const CLedRegister& reg : p.extraRegisters)
        out.writeRegister(reg);
}

// Reads fields 3..24 after the banner and version were accepted.
bool readProjectBody(ProjectStreamReader& in, CLedProject& p)
{
    p.plcVendorIndex = in.readU32();
    p.plcModelIndex = in.readU32();
    p.modelName = in.readText();
    p.portName = in.readText();
    p.filePath = in.readText();
    p.link = in.readLink();
    p.password = in.readU32();
    p.screenSaverTime = in.readU32();
    p.screenSaverMode = in.readU32();
    p.screenSaverBrightness = in.readI32();
    for (bool* flag : {&p.useKeyAddress, &p.useKeyLampAddress, &p.useTLampAddress, &p.useAlarm,
                       &p.useCustomLeft, &p.useCustomRight})
        *flag = in.readBool();
    for (CLedRegister* reg :
         {&p.keyRegister, &p.keyLampRegister, &p.tLampRegister, &p.alarmRegister, &p.leftRegister,
          &p.rightRegister, &p.buzzerRegister})
        *reg = in.readRegister();
    // The second copy of useCustomRight is the one that counts.
    p.useCustomRight = in.readBool();
    for (bool* flag :
         {&p.leftSigned, &p.leftLeadingZero, &p.rightSigned, &p.rightLeadingZero, &p.keyVoiceOff})
        *flag = in.readBool();
    p.leftDecimals = in.readU32();
    p.rightDecimals = in.readU32();
    p.useBuzzer = in.readBool();
    p.currentPage = in.readI32();

    // The count is bounded by kMaxPages and by kMinPageSize per page, and the loop also stops as
    // soon as the stream fails, so a short file never appends pages read past its end.
    const quint32 pageCount =
        in.readCount(CLedProject::kMaxPages, ProjectStreamReader::kMinPageSize);
    for (quint32 i = 0; i < pageCount && in.ok(); ++i)
        p.appendPage(in.readPage());

    const QStringList options = in.readTextList(ProjectStreamReader::kMaxOptionTexts);
    for (QStringList& spare : p.spareLists)
        spare = in.readTextList();
    for (CLedRegister& reg : p.extraRegisters)
        reg = in.readRegister();
    // The options are applied last and through replaceOptions, so the assignment arrays are
    // rebuilt from the texts instead of the texts being set through options().
    p.replaceOptions(options);
    return in.ok();
}

} // namespace

QByteArray toBytes(const CLedProject& project, Leave leave)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ProjectStreamWriter out(&buffer);
    writeProject(out, project, leave);
    // A write error on the buffer gives an empty array, which encode reports as "cannot encode the
    // project".
    return out.ok() ? bytes : QByteArray();
}

bool encode(const CLedProject& project, QByteArray& bytes, QString* error)
{
    bytes = toBytes(project);
    QString reason;
    if (bytes.isEmpty())
        reason = QStringLiteral("cannot encode the project");
    else if (bytes.size() > kMaxFileSize)
        reason = QStringLiteral("the project would be %1 bytes, more than the %2 MB a project "
                                "file may have")
                     .arg(bytes.size())
                     .arg(kMaxFileSize / (1024 * 1024));
    if (reason.isEmpty())
        return true;
    // On refusal the output is cleared, so a caller never holds bytes that load would refuse.
    bytes.clear();
    if (error)
        *error = reason;
    return false;
}

bool save(const CLedProject& project, const QString& path, QString* error)
{
    // The whole file is made in memory first, so that nothing on disk is
    // touched before every byte of it is known.
    QByteArray bytes;
    return encode(project, bytes, error) && OutputFile::write(path, bytes, error);
}

LoadResult load(CLedProject& project, const QString& path, const CLedManager& models, QString* why)
{
    // Reset first, so that every failure, CannotOpen included, leaves the project at its initial
    // values and not open.
    project = CLedProject();
    QByteArray bytes;
    switch (InputFile::read(path, kMaxFileSize, bytes)) {
    case InputFile::Read:
        break;
    case InputFile::CannotOpen:
        return CannotOpen;
    // A file over kMaxFileSize is refused without being read whole and counts as not a project.
    case InputFile::TooLarge:
        return InvalidFormat;
    }
    return fromBytes(project, bytes, models, why);
}

LoadResult fromBytes(CLedProject& project, const QByteArray& bytes, const CLedManager& models,
                     QString* why)
{
    project = CLedProject();
    // Fields go into a separate project, which is moved into `project` only after every check
    // passes, so a half-read file never shows through.
    CLedProject loaded;
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    ProjectStreamReader in(&file);
    loaded.banner = in.readText();
    if (!in.ok() || loaded.banner != kBanner)
        return InvalidFormat;
    loaded.version = in.readText();
    if (!in.ok() || loaded.version != kVersion)
        return InvalidFormat;
    if (!readProjectBody(in, loaded))
        return InvalidFormat;
    // Every byte belongs to the project: more is a file that a write left
    // half old, half new, or one cut short and filled up.
    if (!file.atEnd()) {
        // For example, a 510-byte file whose project ends at offset 500 gives "10 bytes after the
        // project's end at offset 500".
        if (why)
            *why = QStringLiteral("%1 bytes after the project's end at offset %2")
                       .arg(file.size() - file.pos())
                       .arg(file.pos());
        return InvalidFormat;
    }

    // Retired or empty names are replaced before the index lookup below, so they find the current
    // model's position.
    if (isRetiredModelName(loaded.modelName))
        loaded.modelName = QStringLiteral("DX-PANEL-9A");
    // The file keeps the panel model by name only, but the image carries its
    // position in the model list; without this a reopened project would
    // compile as model 0.
    loaded.modelIndex = quint32(std::max(0, models.indexOf(loaded.modelName)));
    loaded.isOpen = true;
    project = std::move(loaded);
    return Loaded;
}

} // namespace CLedProjectFile

bool CLedProject::save(const QString& path)
{
    // The in-memory banner and version are set to what the file carries, so a saved project
    // matches one that was just loaded.
    banner = CLedProjectFile::kBanner;
    version = CLedProjectFile::kVersion;
    return CLedProjectFile::save(*this, path);
}

int CLedProject::load(const QString& path, const CLedManager& models)
{
    // The int is the LoadResult value: 0 loaded, 1 cannot open, 2 invalid format.
    return CLedProjectFile::load(*this, path, models);
}
