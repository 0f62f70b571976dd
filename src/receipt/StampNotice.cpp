#include "receipt/StampNotice.h"

#include "domain/AmountText.h"
#include "domain/QualifiedInvoice.h"
#include "domain/StampDuty.h"
#include "receipt/ReceiptTexts.h"
#include "receipt/TaxMarks.h"

namespace StampNotice {

QString of(const PrintRequest& request, const PrintRowSource& rows)
{
    qint64 receipts = 0;
    qint64 duty = 0;
    qint64 large = 0; // of ¥50,000 or more, for an issuer who has not said who it is
    for (qsizetype at = 0; at < rows.count; ++at) {
        const PrintRow row = rows.at(at);
        // Judged as the receipt will be printed.
        const std::optional<qint64> yen =
            ReceiptTexts::printedYen(request, row.領収額.isNull() ? QString() : row.領収額.toString());
        const ConsumptionTax::TaxClass taxClass = QualifiedInvoice::printedClass(
            request.Issuer, ConsumptionTax::fromKey(row.税区分.toString()).value_or(request.TaxClass));
        const qint64 due = yen ? TaxMarks::duesFor(request, taxClass, *yen).stampDuty : 0;
        receipts += due > 0;
        duty += due;
        large += yen && StampDuty::forAmount(*yen) > 0;
    }
    if (request.Issuer == IssuerKind::Unset && large > 0)
        return QStringLiteral("5 万円以上の領収証：%1 枚。紙で渡す領収証には収入印紙が必要なことがあります"
                              "（非営利の団体は不要）。設定の「事業者区分」を選ぶと、必要な枚数と金額を表示します。")
            .arg(large);
    if (receipts == 0)
        return {};
    return QStringLiteral("収入印紙が必要な領収証：%1 枚（%2 円）").arg(receipts).arg(AmountText::grouped(duty));
}

} // namespace StampNotice
