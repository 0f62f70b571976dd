#include "register/ArchiveReport.h"

#include <QStringList>

namespace ArchiveReport {

QString of(const PdfArchive::Check& check)
{
    using Kind = PdfArchive::Finding::Kind;
    qint64 changed = 0;
    qint64 missing = 0;
    qint64 renamed = 0;
    qint64 linked = 0;
    QStringList lines;
    for (const PdfArchive::Finding& f : check.findings) {
        switch (f.kind) {
        case Kind::Changed:
            ++changed;
            lines << QStringLiteral("内容が変わっています：") + f.archived;
            break;
        case Kind::Missing:
            ++missing;
            lines << QStringLiteral("見つかりません：") + f.archived;
            break;
        case Kind::Renamed:
            ++renamed;
            lines << QStringLiteral("名前が変わっています：%1 → %2").arg(f.archived, f.foundAs);
            break;
        case Kind::Linked:
            ++linked;
            lines << QStringLiteral("保存した PDF ではなく、リンクになっています：") + f.archived;
            break;
        }
    }
    QString text = QStringLiteral("保存ファイル %1 件：そのまま %2 件、内容の変更 %3 件、見つからない %4 件、名前の変更 %5 件")
                       .arg(check.intact + changed + missing + renamed + linked)
                       .arg(check.intact)
                       .arg(changed)
                       .arg(missing)
                       .arg(renamed);
    // Named only when there are any, as they should never be.
    if (linked > 0)
        text += QStringLiteral("、リンク %1 件").arg(linked);
    if (!check.unrecorded.isEmpty())
        text += QStringLiteral("、発行記録にないファイル %1 件").arg(check.unrecorded.size());
    for (const QString& file : check.unrecorded)
        lines << QStringLiteral("発行記録にありません（無効にした領収証の控えなど）：") + file;
    if (!lines.isEmpty())
        text += QStringLiteral("\n") + lines.join(QStringLiteral("\n"));
    return text;
}

} // namespace ArchiveReport
