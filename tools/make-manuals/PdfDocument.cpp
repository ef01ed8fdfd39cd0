/*
 * Turns Markdown into an A4 PDF. write lays the text out in a QTextDocument whose pictures are
 * looked up relative to baseFolder, shrinks any picture wider than the text area, and prints
 * through QPdfWriter at 96 dpi. When SOURCE_DATE_EPOCH is set, it then overwrites the creation
 * date in the written file in place. writeMarkdown reads a UTF-8 file, takes its first line as the
 * title and calls write. Each failure returns false with a message in *error.
 */
#include "tools/make-manuals/PdfDocument.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace PdfDocument {

namespace {

// Pictures wider than the text are shown at the text's width.
bool fitPictures(QTextDocument& document, qreal width, QString* error)
{
    // Visits every fragment of every block; only image fragments are changed.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat picture = fragment.charFormat().toImageFormat();
            const QImage image =
                document.resource(QTextDocument::ImageResource, QUrl(picture.name()))
                    .value<QImage>();
            if (image.isNull()) {
                *error = QStringLiteral("picture %1 not found").arg(picture.name());
                return false;
            }
            // Pictures are only shrunk, never enlarged, and keep their aspect ratio. With a text
            // width of 600, an 800x400 image becomes 600x300, and a 300x200 image stays 300x200. A
            // null image has already returned, so image.width() is not zero here.
            const qreal shown = qMin<qreal>(width, image.width());
            picture.setWidth(shown);
            picture.setHeight(shown * image.height() / image.width());
            // Selecting exactly the fragment's span applies the new size to that picture alone.
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture);
        }
    }
    return true;
}

// QPdfWriter stamps the time of writing; a build stamps the date of its
// sources (SOURCE_DATE_EPOCH) instead, so that two builds of one commit give
// the same file. The stamp keeps its length: the file's cross-reference
// offsets stay right.
bool stampSourceDate(const QString& pdfPath, QString* error)
{
    bool set = false;
    // An unset or non-numeric variable leaves set false, so the file is left as written and the
    // call succeeds.
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&set);
    if (!set)
        return true;
    const QByteArray stamp = QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC)
                                 .toString(QStringLiteral("yyyyMMddhhmmss'Z'"))
                                 .toLatin1();
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadWrite)) {
        *error = QStringLiteral("cannot stamp %1: %2").arg(pdfPath, file.errorString());
        return false;
    }
    const QByteArray key = "/CreationDate (D:";
    const QByteArray bytes = file.readAll();
    const int at = bytes.indexOf(key);
    // The check requires "Z)" exactly where the new stamp's Z would land, which proves the
    // existing date has the same length as the stamp.
    if (at < 0 || bytes.mid(at + key.size() + stamp.size() - 1, 2) != "Z)") {
        *error = QStringLiteral("no creation date of the expected form in %1").arg(pdfPath);
        return false;
    }
    // Writing over the old date without inserting bytes keeps every later byte at its offset.
    if (!file.seek(at + key.size()) || file.write(stamp) != stamp.size()) {
        *error = QStringLiteral("cannot stamp %1: %2").arg(pdfPath, file.errorString());
        return false;
    }
    return true;
}

} // namespace

bool write(const QString& markdown, const QString& baseFolder, const QString& pdfPath,
           const QString& title, QString* error)
{
    QPdfWriter writer(pdfPath);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Segmo"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    writer.setResolution(96);
    QTextDocument document;
    // The trailing slash makes relative picture names resolve inside baseFolder rather than beside
    // it.
    document.setBaseUrl(QUrl::fromLocalFile(baseFolder + QLatin1Char('/')));
    QFont font = document.defaultFont();
    font.setPointSize(10);
    document.setDefaultFont(font);
    document.setMarkdown(markdown);
    const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
    document.setPageSize(page.size());
    // The usable width is the page's paint width minus the document margin on both sides.
    if (!fitPictures(document, page.width() - 2 * document.documentMargin(), error))
        return false;
    document.print(&writer);
    // print gives no success value, so an empty output file is treated as the failure signal.
    if (QFileInfo(pdfPath).size() == 0) {
        *error = QStringLiteral("cannot write %1").arg(pdfPath);
        return false;
    }
    if (!stampSourceDate(pdfPath, error))
        return false;
    return true;
}

bool writeMarkdown(const QString& markdownPath, const QString& pdfPath, QString* error)
{
    QFile file(markdownPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(markdownPath);
        return false;
    }
    const QString markdown = QString::fromUtf8(file.readAll());
    // Only the first line is used, with every '#' in it removed, so "# User guide" becomes "User
    // guide".
    const QString title =
        markdown.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('#')).trimmed();
    return write(markdown, QFileInfo(markdownPath).absolutePath(), pdfPath, title, error);
}

} // namespace PdfDocument
