#pragma once

#include <QJsonObject>

struct CLedDecodedImage;

// A decoded panel image as JSON, section by section: header, page records,
// parameter block, key block and the checksum.
namespace DecodeJson {

QJsonObject toJson(CLedDecodedImage& image);

} // namespace DecodeJson
