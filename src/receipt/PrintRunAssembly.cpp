#include "receipt/PrintRunAssembly.h"

#include "domain/AmountText.h"
#include "receipt/ReceiptRun.h"
#include "receipt/StampNotice.h"
#include "receipt/SealStamp.h"
#include "store/CustomerWorkTable.h"
#include "store/PrintRowTable.h"

namespace PrintRunAssembly {

namespace {
void build(PrintRequest request, const PrintRowSource& rows, std::shared_ptr<ReportRun>* run)
{
    SealStamp::takeStored(request);
    *run = ReceiptRun::build(request, rows);
}

const QString unreadable = QStringLiteral("顧客リストを読み込めません。");

// The members whose stored amount no receipt takes, named with the amount as stored.
QString amountRefusal(const QList<PrintRow>& outside)
{
    constexpr qsizetype Shown = 10;
    QStringList members;
    for (qsizetype i = 0; i < outside.size() && i < Shown; ++i)
        members << QStringLiteral("%1（%2）").arg(outside.at(i).顧客名.toString(), outside.at(i).領収額.toString());
    if (outside.size() > Shown)
        members << QStringLiteral("ほか %1 人").arg(outside.size() - Shown);
    return QStringLiteral("領収額が 0～%1 円の範囲にない会員がいるため、印刷できません。顧客の一覧で金額を直してください。\n%2")
        .arg(AmountText::grouped(AmountText::Maximum), members.join(QStringLiteral("、")));
}
} // namespace

StoreResult listRun(const PrintRequest& request, std::shared_ptr<ReportRun>* run, QString* stamps, QStringList* addresses)
{
    if (addresses) {
        bool read = false;
        *addresses = CustomerWorkTable::checkedAddresses(&read);
        if (!read)
            return StoreResult::failure(unreadable);
    }
    // Recorded first, then read back from the record a window at a time: the run's rows are
    // never held whole beside the formatted receipts.
    if (const StoreResult recorded = PrintRowTable::replaceWithMarkedCustomers(); !recorded)
        return recorded;
    // The amounts as stored, which another computer or tool may have written past the screens.
    bool read = false;
    const QList<PrintRow> outside = PrintRowTable::amountsOutside(AmountText::Maximum, &read);
    if (!read)
        return StoreResult::failure(unreadable);
    if (!outside.isEmpty())
        return StoreResult::failure(amountRefusal(outside));
    PrintRowTable::Reader rows;
    if (stamps)
        *stamps = StampNotice::of(request, rows.source());
    build(request, rows.source(), run);
    if (!rows.ok()) {
        run->reset();
        return StoreResult::failure(unreadable);
    }
    return StoreResult::success();
}

StoreResult blankRun(PrintRequest request, std::shared_ptr<ReportRun>* run)
{
    request.PrintNumberFlag = false;
    const QList<PrintRow> rows(qMax<qint64>(request.PrintCopies, 0), PrintRow{});
    if (const StoreResult recorded = PrintRowTable::replace(rows); !recorded)
        return recorded;
    build(request, rows, run);
    return StoreResult::success();
}

} // namespace PrintRunAssembly
