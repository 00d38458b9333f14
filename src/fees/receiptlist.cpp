#include "fees/receiptlist.h"

#include "core/bulkreader.h"
#include "core/exactnumber.h"
#include "core/gridsort.h"
#include "fees/feesaccount.h"
#include "fees/feestexts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace qalvor::fees {

PeriodReceipts receiptsOfPeriod(const Database &db, const QDate &from, const QDate &to)
{
    PeriodReceipts period;
    ExactNumber total;
    BulkReader reader(db,
                      QStringLiteral("SELECT aut, rec, mon, ser, dat, cas FROM Trecus WHERE dat >= ? AND dat <= ? "
                                     "ORDER BY aut, rowid"),
                      {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    QString state;
    while (reader.next()) {
        ListedReceipt receipt{reader.integer(0), reader.text(1), reader.text(2), reader.text(3), reader.text(4)};
        total = total + ExactNumber::read(receipt.mon).value_or(ExactNumber());
        reader.readText(5, state);
        if (state == texts::kComplete)
            period.complete.append(std::move(receipt));
        else if (state == texts::kExempt)
            period.exempt.append(std::move(receipt));
        else if (state == texts::kWithdrawn)
            period.withdrawn.append(std::move(receipt));
    }
    for (QList<ListedReceipt> *list : {&period.complete, &period.exempt, &period.withdrawn})
        std::stable_sort(list->begin(), list->end(),
                         [](const ListedReceipt &a, const ListedReceipt &b) { return gridsort::lessThan(a.rec, b.rec); });
    period.total = total.toText();
    return period;
}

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
