/*
 * Draws serials as Code 128 barcodes and reads them back with the external program zbarimg, so the
 * check rests on a real decoder and not on the drawing code.
 */
#include "platform/barcode.h"
#include "support/testregistry.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;

// What a scanner reads off the picture; empty when it finds no symbol.
static QString scanned(const QImage &image)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    if (!image.save(file))
        return {};
    QProcess zbar;
    // The raw option prints the data without the symbol type before it, and the quiet one leaves
    // out the statistics.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    if (!zbar.waitForFinished(30000))
        return {};
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

class BarcodeTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this first; a missing program fails here with a clear message and not as an
    // empty scan.
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(),
                 "zbarimg (zbar-tools) is needed to read barcodes back");
    }

    void serialScansBack_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("pixelsPerModule");
        // The leading zeros have to survive the scan.
        QTest::newRow("screen") << "0000042" << 2;
        QTest::newRow("eight digits") << "12345678" << 2;
        QTest::newRow("paper") << "0000001" << 6;
    }
    void serialScansBack()
    {
        QFETCH(QString, serial);
        QFETCH(int, pixelsPerModule);
        const QImage image = barcode::code128(serial, pixelsPerModule);
        QVERIFY(!image.isNull());
        QCOMPARE(scanned(image), serial);
    }

    void emptyTextHasNoBarcode() { QVERIFY(barcode::code128(QString()).isNull()); }
};

QALVOR_TEST(BarcodeTest)
#include "barcode_test.moc"
