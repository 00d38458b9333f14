/*
 * Turns each serial it is given into a pixmap on the label, keeping the serial itself for reading
 * back.
 */
#include "platform/widgets/barcodelabel.h"

#include "platform/barcode.h"

#include <QPixmap>

namespace qalvor {

BarcodeLabel::BarcodeLabel(const QString &objectName, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(objectName);
    setAlignment(Qt::AlignCenter);
    // Bars read left to right whatever the page's direction.
    setLayoutDirection(Qt::LeftToRight);
}

void BarcodeLabel::setSerial(const QString &serial)
{
    m_serial = serial;
    // A null image clears the label so the previous serial's bars don't linger; serial() still
    // returns the new value.
    const QImage image = barcode::code128(serial);
    if (image.isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(image));
}

} // namespace qalvor
