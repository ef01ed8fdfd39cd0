#pragma once

#include <QByteArray>

// A cheap look at the catalogue file before the DOM parser sees it. The DOM
// parser recurses once per element level and expands entities, so a file
// nested thousands of levels deep or built from nested entities would end the
// process; the XML readers also compare each attribute of an element with
// every other one. This check reads the file as a stream, in constant stack
// and in time that grows with its size alone.
namespace CatalogFileCheck {

// The catalogue is a few kilobytes; the loader reads no file larger than this.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
// The format has three levels below the document element; deeper elements
// are never read, so a generous bound costs a real catalogue nothing.
constexpr int kMaxDepth = 16;
// A real catalogue has a few dozen vendors, models and register types, each
// element some twenty attributes.
constexpr int kMaxAttributes = 64;
constexpr int kMaxChildren = 256;
constexpr int kMaxElements = 65536;

// True when the text may be handed to the DOM parser: well-formed as far as
// the stream reader sees, no element deeper than kMaxDepth, no element with
// more than kMaxAttributes attributes or kMaxChildren children, no more than
// kMaxElements elements, no entity declarations. The size is bounded by the
// caller's read.
bool isSafe(const QByteArray& xml);

} // namespace CatalogFileCheck
