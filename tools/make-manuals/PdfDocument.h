#pragma once

#include <QString>

// A Markdown text laid out on A4 pages and written as PDF. Pictures are
// found relative to `baseFolder` and scaled down to the text's width.
namespace PdfDocument {

bool write(const QString& markdown, const QString& baseFolder, const QString& pdfPath,
           const QString& title, QString* error);
// The Markdown file's own folder holds its pictures; its first heading is the title.
bool writeMarkdown(const QString& markdownPath, const QString& pdfPath, QString* error);

} // namespace PdfDocument
