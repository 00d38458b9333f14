#pragma once

#include <QLabel>

namespace qalvor {

// Shows a serial as its Code 128 barcode; its text is the serial.
class BarcodeLabel : public QLabel {
    Q_OBJECT
public:
    BarcodeLabel(const QString &objectName, QWidget *parent);

    void setSerial(const QString &serial);
    const QString &serial() const { return m_serial; }

private:
    QString m_serial;
};

} // namespace qalvor
