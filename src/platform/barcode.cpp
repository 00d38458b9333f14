/*
 * Draws a text as a Code 128 barcode by handing it to zint and wrapping the rendered pixels in a
 * QImage; a failure at any step gives a null image.
 */
#include "platform/barcode.h"

#include <zint.h>

#include <memory>

namespace qalvor::barcode {
namespace {

struct SymbolDeleter {
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

QImage code128(const QString &text, int pixelsPerModule)
{
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol || text.isEmpty())
        return {};
    symbol->symbology = BARCODE_CODE128;
    // zint's raster draws two pixels per module at scale 1.
    symbol->scale = static_cast<float>(pixelsPerModule) / 2.0f;
    symbol->height = 30;
    symbol->whitespace_width = 10;
    symbol->show_hrt = 1;
    const QByteArray data = text.toUtf8();
    // Warnings rank below ZINT_ERROR and still leave a bitmap, so only errors are turned away.
    if (ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                   static_cast<int>(data.size()), 0)
        >= ZINT_ERROR)
        return {};
    // Packed RGB rows without padding.
    const QImage view(symbol->bitmap, symbol->bitmap_width, symbol->bitmap_height, 3 * symbol->bitmap_width,
                      QImage::Format_RGB888);
    // The view only borrows zint's bitmap, which the deleter frees on return, so the pixels are
    // copied out.
    return view.copy();
}

} // namespace qalvor::barcode
