/*
 * Turns the listed receipts into UTF-8 text and saves it under the data folder, every failure
 * ending in the empty path that the caller tests.
 */
#include "fees/receiptlist.h"

#include "fees/feesaccount.h"
#include "fees/feestexts.h"
#include "platform/outputfile.h"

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
    const QString listFolder = folder.filePath(QStringLiteral("Recus"));
    // mkpath also succeeds on a folder that exists, so the owner-only permissions are set again at
    // each write.
    if (!folder.mkpath(listFolder)
        || !QFile::setPermissions(listFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return QString();
    const QString path = folder.filePath(QStringLiteral("Recus/Recus.txt"));
    QSaveFile file(path);
    if (!outputfile::openOwnerOnly(file))
        return QString();
    const QByteArray bytes = receiptListBytes(receipts);
    // A short write returns before commit, and QSaveFile then drops its temporary file and leaves
    // the old list untouched.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return QString();
    return path;
}

} // namespace qalvor::fees
