#include "receipt/ReceiptFormatter.h"

#include "domain/Clock.h"
#include "domain/QualifiedInvoice.h"
#include "receipt/KeptFiles.h"
#include "receipt/ReceiptFormat.h"
#include "receipt/ReceiptTexts.h"
#include "receipt/ReissueMark.h"
#include "receipt/TaxMarks.h"
#include "report/ReportRun.h"
#include "store/Connections.h"

#include <algorithm>
#include <utility>

ReceiptFormatter::ReceiptFormatter(PrintRequest request, ReceiptNumbers numbers, PdfArchive archive,
                                   RowClasses rowClasses)
    : request_(std::move(request)), rowClasses_(std::move(rowClasses)), numbers_(std::move(numbers)),
      archive_(std::move(archive)), nextNumber_(request_.ReceiptNo)
{
}

ReceiptFormatter::ReceiptFormatter(PrintRequest request, RowClasses rowClasses)
    : ReceiptFormatter(std::move(request), ReceiptNumbers(Connections::mainDb()), PdfArchive::ofOpenData(),
                       std::move(rowClasses))
{
}

void ReceiptFormatter::reportStart(ReportLayout& layout)
{
    // Empty until a receipt has gone out once: a later output shows it as the copy it is.
    if (request_.PrintNumberFlag)
        ReissueMark::addTo(layout, {});
    QList<ConsumptionTax::TaxClass> own;
    for (const std::optional<ConsumptionTax::TaxClass>& taxClass : rowClasses_)
        if (taxClass)
            own.append(*taxClass);
    TaxMarks::addTo(layout, request_, own);
    row_ = 0;
}

void ReceiptFormatter::detailFormat(ReportDetail& detail)
{
    ReceiptTexts::Row row = ReceiptTexts::rowOf(detail);
    row.taxClass = QualifiedInvoice::printedClass(request_.Issuer, rowClasses_.value(row_).value_or(request_.TaxClass));
    const ReceiptTexts texts = ReceiptTexts::of(request_, row, nextNumber_);
    texts.writeTo(detail);
    if (request_.PrintNumberFlag) { // only numbered receipts are recorded
        if (receipts_.isEmpty())
            common_ = texts.entry(request_);
        Receipt receipt{nextNumber_};
        const QVariant& amount = texts.amountValue;
        if (amount.typeId() == QMetaType::LongLong && std::in_range<qint32>(amount.toLongLong())) {
            receipt.amountKind = Amount::Small;
            receipt.amount = qint32(amount.toLongLong());
        } else if (!amount.isNull()) {
            receipt.amountKind = Amount::Aside;
            asideAmounts_.insert(receipts_.size(), amount);
        }
        receipt.taxClass = quint8(texts.taxClass);
        receipts_.append(receipt);
    }
}

RegisterEntry ReceiptFormatter::entryOf(const ReportRun& run, int cell) const
{
    RegisterEntry entry = common_;
    const Receipt& receipt = receipts_.at(cell);
    entry.領収証番号 = receipt.number;
    entry.領収額 = receipt.amountKind == Amount::Small   ? QVariant(qint64(receipt.amount))
                   : receipt.amountKind == Amount::Aside ? asideAmounts_.value(cell)
                                                         : QVariant();
    const auto taxClass = ConsumptionTax::TaxClass(receipt.taxClass);
    ReceiptTexts::recordClass(entry, taxClass);
    ReceiptTexts::recordDues(entry, request_, taxClass);
    if (sentAsFiles_ && !entry.領収額.isNull())
        entry.印紙税額 = qint64(0);
    entry.顧客名 = run.text(cell, QStringLiteral("txt氏名"));
    entry.但書 = run.text(cell, QStringLiteral("txt但書"));
    return entry;
}

void ReceiptFormatter::detailAfterPrint()
{
    ++row_;
    ++nextNumber_;
    issued_.resize(receipts_.size());
}

OutputClearance ReceiptFormatter::clearForOutput(ReportRun& run, const QString& outputName, OutputPages pages)
{
    output_ = {};
    if (!request_.PrintNumberFlag || receipts_.isEmpty())
        return {};
    const auto [firstCell, endCell] = run.cellsOn(pages);
    QList<int> copies;
    output_.firstCell = firstCell;
    output_.endCell = std::max(firstCell, std::min(endCell, int(receipts_.size())));
    for (int cell = output_.firstCell; cell < output_.endCell; ++cell)
        (issued_.at(cell) ? copies : output_.fresh).append(cell);
    // The entries of the cells, as they go out now: made one at a time as they are recorded.
    const auto stamped = [this, &run, outputName, now = Clock::now().toString(Qt::ISODate)](QList<int> cells) {
        return EntrySource(cells.size(), [this, &run, outputName, now, cells](qsizetype i) {
            RegisterEntry entry = entryOf(run, cells.at(i));
            entry.出力先 = outputName;
            entry.発行日時 = now;
            return entry;
        });
    };
    const QList<int> fresh = output_.fresh;
    const qint64 first = fresh.isEmpty() ? 0 : receipts_.at(fresh.first()).number;
    // The receipts of earlier pages that have not gone out: this output's numbers follow
    // theirs, so the numbers they show are given up and recorded 無効 with the reason.
    QList<int> passedOver;
    for (int cell = 0; cell < output_.firstCell && !fresh.isEmpty(); ++cell)
        if (!issued_.at(cell) && !givenUp_.value(cell) && receipts_.at(cell).number < first)
            passedOver.append(cell);
    const EntrySource passedOverEntries =
        stamped(passedOver).changed([](RegisterEntry& e, qsizetype) {
            e.出力先.clear(); // they go out in no file
            e.無効理由 = passedOverReason();
        });
    const ReceiptNumbers::Issued issued =
        fresh.isEmpty() ? ReceiptNumbers::Issued{numbers_.reissue(stamped(copies), &output_.copyIds), 0, {}, {}}
                        : numbers_.issue(first, fresh.size(), stamped(fresh), stamped(copies), passedOverEntries);
    if (!issued.result) {
        output_ = {};
        const QString what = fresh.isEmpty() ? QStringLiteral("発行記録") : QStringLiteral("領収証番号");
        return {false, what + QStringLiteral("を保存できなかったため、印刷を中止しました。\n") + issued.result.error, {}};
    }
    if (fresh.isEmpty())
        return {};
    givenUp_.resize(receipts_.size());
    for (int cell : passedOver)
        givenUp_[cell] = true;
    output_.originalIds = issued.ids.mid(0, fresh.size());
    output_.copyIds = issued.ids.mid(fresh.size());
    return {true, {}, renumber(run, first, issued)};
}

// The receipts this output issued carry the numbers it was given: the ones previewed, unless
// another output took them meanwhile or an output of this run failed and voided them.
QString ReceiptFormatter::renumber(ReportRun& run, qint64 first, const ReceiptNumbers::Issued& issued)
{
    const bool voided = std::exchange(voided_, false);
    bool moved = false;
    for (qsizetype i = 0; i < output_.fresh.size(); ++i) {
        const int cell = output_.fresh.at(i);
        moved = moved || receipts_.at(cell).number != issued.first + i;
        receipts_[cell].number = issued.first + i;
        ReceiptTexts::writeNumber(run, cell, ReceiptFormat::number(issued.first + i));
    }
    if (!moved)
        return {};
    QString numbers = ReceiptFormat::number(issued.first);
    if (output_.fresh.size() > 1)
        numbers += QStringLiteral("～") + ReceiptFormat::number(issued.first + output_.fresh.size() - 1);
    bool takenHere = false; // by an earlier output of another page of this run
    for (qsizetype cell = 0; cell < receipts_.size(); ++cell)
        takenHere = takenHere || (issued_.at(cell) && receipts_.at(cell).number >= first);
    const bool passedOver = std::any_of(output_.fresh.cbegin(), output_.fresh.cend(),
                                        [this](int cell) { return givenUp_.value(cell); });
    const QString why = voided ? QStringLiteral("前回の出力ができなかった番号は無効として発行記録に残したため")
                        : passedOver ? QStringLiteral("後のページが先に出力されたときに、このページの番号は無効として発行記録に残したため")
                        : issued.first == first ? QStringLiteral("出力するページの領収証に続き番号を振るため")
                        : takenHere ? QStringLiteral("この一覧のほかのページが先に出力されてこの番号を使ったため")
                        : issued.renumbered == ReceiptNumbers::Renumbered::CounterRaised
                            ? QStringLiteral("設定で領収証番号がこの番号より先に進められたため")
                            : QStringLiteral("ほかの出力が先にこの番号を使ったため");
    return QStringLiteral("%1、領収証番号を %2 に振り直しました。").arg(why, numbers);
}

// A cell's entry: the fresh cells have the original entries in order, the other cells the
// copies in order (the cells, and the fresh ones among them, come in increasing order).
qint64 ReceiptFormatter::entryIdOf(int cell) const
{
    if (cell < output_.firstCell || cell >= output_.endCell)
        return 0;
    const auto fresh = std::lower_bound(output_.fresh.cbegin(), output_.fresh.cend(), cell);
    const qsizetype freshBefore = fresh - output_.fresh.cbegin();
    return fresh != output_.fresh.cend() && *fresh == cell ? output_.originalIds.value(freshBefore)
                                                           : output_.copyIds.value(cell - output_.firstCell - freshBefore);
}

QList<qint64> ReceiptFormatter::entryIds() const
{
    return output_.copyIds.isEmpty() ? output_.originalIds : output_.originalIds + output_.copyIds;
}

QString ReceiptFormatter::filesReady(ReportRun&, const QList<WrittenFile>& files)
{
    kept_ = {};
    return KeptFiles::keep(archive_, files, [this](int cell) { return entryIdOf(cell); }, numbers_, entryIds(), &kept_);
}

QString ReceiptFormatter::outputCompleted(ReportRun& run)
{
    // Unconfirmed, the output stays the one under way, for outputFailed to put right.
    if (const StoreResult confirmed = numbers_.confirm(entryIds(), [this](qint64 id) { return kept_.of(id); }); !confirmed)
        return QStringLiteral("発行記録に出力の完了を記録できませんでした。\n") + confirmed.error;
    kept_ = {};
    const Output done = std::exchange(output_, {});
    for (int cell : done.fresh)
        issued_[cell] = true;
    // From now on these receipts exist on paper: any further output of them is a copy.
    for (int cell = done.firstCell; cell < done.endCell; ++cell)
        run.setText(cell, ReissueMark::control(), ReissueMark::text());
    return {};
}

void ReceiptFormatter::cellFilesOutput(ReportRun& run, bool starting)
{
    sentAsFiles_ = starting;
    if (starting) {
        paperStamps_.clear();
        for (int cell = 0; cell < run.cellCount(); ++cell) {
            paperStamps_.append(run.text(cell, TaxMarks::stampControl()));
            run.setText(cell, TaxMarks::stampControl(), {});
        }
        return;
    }
    for (int cell = 0; cell < paperStamps_.size() && cell < run.cellCount(); ++cell)
        run.setText(cell, TaxMarks::stampControl(), paperStamps_.at(cell));
    paperStamps_.clear();
}

void ReceiptFormatter::outputFailed(ReportRun&, const QString& reason)
{
    kept_ = {};
    const Output failed = std::exchange(output_, {});
    numbers_.withdraw(failed.copyIds);
    if (!failed.originalIds.isEmpty()) {
        numbers_.voidEntries(failed.originalIds, QStringLiteral("出力できませんでした：") + reason);
        voided_ = true;
    }
}
