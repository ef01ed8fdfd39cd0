#pragma once

#include <QByteArray>

// A cheap look at the catalogue file before the DOM parser sees it. The DOM
// parser recurses once per element level and expands entities, so a file
// nested thousands of levels deep or built from nested entities would end the
// process; this check reads the file as a stream, in constant stack.
namespace CatalogFileCheck {

// The catalogue is a few kilobytes; the loader reads no file larger than this.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
// The format has three levels below the document element; deeper elements
// are never read, so a generous bound costs a real catalogue nothing.
constexpr int kMaxDepth = 16;

// True when the text may be handed to the DOM parser: well-formed as far as
// the stream reader sees, no element deeper than kMaxDepth, no entity
// declarations. The size is bounded by the caller's read.
bool isSafe(const QByteArray& xml);

} // namespace CatalogFileCheck
