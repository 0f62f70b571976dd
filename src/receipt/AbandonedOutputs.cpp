#include "receipt/AbandonedOutputs.h"

#include "receipt/ReceiptFormat.h"
#include "store/PdfArchive.h"
#include "store/ReceiptNumbers.h"
#include "store/StagingFolders.h"

#include <QDir>

#include <QStringList>

namespace AbandonedOutputs {

namespace {

// 00041～00044、00050: runs of numbers, the first few of them.
QString rangesOf(const QList<qint64>& numbers)
{
    constexpr int shown = 5;
    QStringList ranges;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype end = i + 1;
        while (end < numbers.size() && numbers.at(end) == numbers.at(end - 1) + 1)
            ++end;
        if (ranges.size() == shown) {
            ranges << QStringLiteral("ほか");
            break;
        }
        ranges << (end - i == 1 ? ReceiptFormat::number(numbers.at(i))
                                : ReceiptFormat::number(numbers.at(i)) + QStringLiteral("～") +
                                      ReceiptFormat::number(numbers.at(end - 1)));
        i = end;
    }
    return ranges.join(QStringLiteral("、"));
}

} // namespace

QString settle(QSqlDatabase mainDb)
{
    // Files a killed run left in its hidden folders are no receipts: what of them was kept is
    // in the archive.
    StagingFolders::clearLeftovers();
    const PdfArchive archive = PdfArchive::ofOpenData();
    const ReceiptNumbers::Abandoned abandoned =
        ReceiptNumbers(std::move(mainDb)).voidAbandoned([&archive](const QString& archived, const QString& sha256) {
            return PdfArchive::sha256Of(QDir(archive.folder()).filePath(archived)) == sha256;
        });
    if (!abandoned.result)
        return QStringLiteral("出力の途中で終了した発行記録を確かめられませんでした。\n") + abandoned.result.error;
    QStringList told;
    if (!abandoned.confirmed.isEmpty())
        told << QStringLiteral("前回、出力の途中でプログラムが終了しましたが、領収証番号 %1 は PDF ファイルが控えとして"
                               "保存PDF に保存されていたため、「発行」として発行記録に残しました。"
                               "保存先にファイルが見当たらなければ、発行記録から控えを開いてください。")
                    .arg(rangesOf(abandoned.confirmed));
    if (!abandoned.numbers.isEmpty())
        told << QStringLiteral("前回、出力の途中でプログラムが終了したため、領収証番号 %1 の発行を「無効」として"
                               "発行記録に残しました（理由「%2」）。これらの番号が使われることはありません。"
                               "途中まで印刷された用紙があれば、発行記録と照らし合わせてください。")
                    .arg(rangesOf(abandoned.numbers), ReceiptNumbers::abandonedReason());
    return told.join(QLatin1Char('\n'));
}

} // namespace AbandonedOutputs
