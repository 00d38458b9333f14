#pragma once

#include <QImage>
#include <QString>

// Code 128 barcodes drawn by zint.
namespace qalvor::barcode {

// The Code 128 symbol of the text with its quiet zones and the text printed under the bars; each
// narrowest bar is `pixelsPerModule` pixels wide. A null image when the text cannot be encoded.
QImage code128(const QString &text, int pixelsPerModule = 2);

} // namespace qalvor::barcode
