#include "fees/receiptlist.h"

#include "fees/feesaccount.h"
#include "fees/feestexts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>


namespace qalvor::fees {

QByteArray receiptListBytes(const QList<ListedReceipt> &receipts)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = texts::kListHeader + crlf;
    for (const ListedReceipt &receipt : receipts)
        text += receipt.rec + QStringLiteral(" |  |     ") + receipt.mon + QStringLiteral("    |  |     ") + receipt.ser
                + QStringLiteral("  |  |     ") + shownDate(receipt.dat) + crlf;
    return text.toUtf8();
}

QString writeReceiptList(const QString &dataFolder, const QList<ListedReceipt> &receipts)
{
    const QDir folder(dataFolder);
    if (!folder.mkpath(QStringLiteral("Recus")))
        return QString();
    const QString path = folder.filePath(QStringLiteral("Recus/Recus.txt"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    const QByteArray bytes = receiptListBytes(receipts);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return QString();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

} // namespace qalvor::fees
