/*
 * Turns a file into a decoded panel image and a verdict. The bytes, capped at the project-file
 * size limit, are first tried as a project file. When they parse, the project's panel model must
 * be in the model list and the project must compile, and the project is then handed back through
 * `source`. Either way the same `bytes` are then decoded as an image, and the decoded page count
 * is checked against the panel's capacity. A failed read is CannotRead; every later refusal is
 * Broken, with its message put in `error` when one is given.
 */
#include "simulator/ImageSource.h"

#include "project/CLedManager.h"
#include "project/CLedProject.h"
#include "project/CLedProjectFile.h"
#include "project/CompileCheck.h"
#include "project/InputFile.h"

namespace ImageSource {

namespace {

// A panel image is below 4000 bytes; a project file below its own limit.
constexpr qint64 kMaxInput = CLedProjectFile::kMaxFileSize;

// Maps a decoder failure to the message shown to the user, keeping the decoder's own detail in
// brackets; any other result passes the detail through unchanged.
QString decodeError(CLedImageDecoder::Result result, const QString& detail)
{
    switch (result) {
    case CLedImageDecoder::NotAnImage:
        return QStringLiteral("not a panel image or project");
    case CLedImageDecoder::Truncated:
        return QStringLiteral("the image is cut short (%1)").arg(detail);
    case CLedImageDecoder::ChecksumMismatch:
        return QStringLiteral("the page area does not match the image's CRC (%1)").arg(detail);
    case CLedImageDecoder::BadRegisterType:
        return QStringLiteral("the image is damaged (%1)").arg(detail);
    case CLedImageDecoder::Decoded:
        break;
    }
    return detail;
}

} // namespace

namespace {

// Why the project's model cannot be looked up; empty when it is listed.
QString modelProblem(const CLedProject& project, bool listRead, const CLedManager& models,
                     const QString& modelListFile)
{
    if (!listRead)
        return QStringLiteral("cannot read the panel model list %1").arg(modelListFile);
    if (models.indexOf(project.modelName) < 0)
        return QStringLiteral("the project's panel model \"%1\" is not in %2")
            .arg(project.modelName, modelListFile);
    return QString();
}

} // namespace

Result load(const QString& path, const QString& modelListFile, CLedDecodedImage& out,
            QString* error, std::optional<CLedProject>* source)
{
    QByteArray bytes;
    if (InputFile::read(path, kMaxInput, bytes) != InputFile::Read) {
        if (error)
            *error = QStringLiteral("cannot read the file");
        return CannotRead;
    }
    CLedManager models;
    // The list is loaded before it is known whether the bytes are a project; a failed load only
    // matters on the project path, where modelProblem reports it.
    const bool listRead = models.load(modelListFile);
    CLedProject project;
    if (CLedProjectFile::fromBytes(project, bytes, models) == CLedProjectFile::Loaded) {
        if (const QString problem = modelProblem(project, listRead, models, modelListFile);
            !problem.isEmpty()) {
            if (error)
                *error = problem;
            return Broken;
        }
        QString detail;
        const ImageCheck check = compileImage(project, bytes, &detail);
        if (check != ImageCheck::Ok) {
            // Only a NotDescribable failure keeps compileImage's own detail; any other failure is
            // reported as the capacity breach for this size and page count, and as a generic
            // message when that is empty.
            if (check != ImageCheck::NotDescribable)
                detail = capacityBreach(bytes.size(), project.pageCount());
            if (error)
                *error =
                    detail.isEmpty() ? QStringLiteral("the project cannot be compiled") : detail;
            return Broken;
        }
        // `source` is filled before the image is decoded, so it can hold the project even when
        // load goes on to return Broken.
        if (source)
            *source = std::move(project);
    }
    QString detail;
    const CLedImageDecoder::Result result = CLedImageDecoder::decode(bytes, out, &detail);
    if (result != CLedImageDecoder::Decoded) {
        if (error)
            *error = decodeError(result, detail);
        return Broken;
    }
    if (const QString refusal = capacityBreach(bytes.size(), out.project.pageCount());
        !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return Broken;
    }
    return Loaded;
}

} // namespace ImageSource
