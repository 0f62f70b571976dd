#include "store/ArchiveFolder.h"

#include "store/SqlRunner.h"
#include "store/Transaction.h"

namespace ArchiveFolder {

std::optional<Choice> readChoice(QSqlDatabase db)
{
    SqlRunner sql(db);
    if (!sql.exec(QStringLiteral("SELECT フォルダ, 目印 FROM 保存先")))
        return std::nullopt;
    if (!sql.query().next())
        return Choice{};
    return Choice{sql.query().value(0).toString(), sql.query().value(1).toString()};
}

std::optional<QString> read(QSqlDatabase db)
{
    const std::optional<Choice> choice = readChoice(db);
    return choice ? std::optional<QString>(choice->folder) : std::nullopt;
}

StoreResult write(QSqlDatabase db, const QString& folder, const QString& mark)
{
    return Transaction::run(db, [&]() -> StoreResult {
        SqlRunner sql(db);
        const QVariant storedMark = mark.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(mark);
        if (!sql.exec(QStringLiteral("DELETE FROM 保存先")) ||
            (!folder.isEmpty() &&
             !sql.exec(QStringLiteral("INSERT INTO 保存先 (フォルダ, 目印) VALUES (?, ?)"), {folder, storedMark})))
            return StoreResult::failure(sql.error());
        return StoreResult::success();
    });
}

StoreResult recordMark(QSqlDatabase db, const QString& mark)
{
    SqlRunner sql(db);
    if (!sql.exec(QStringLiteral("UPDATE 保存先 SET 目印 = ? WHERE 目印 IS NULL"), {mark}))
        return StoreResult::failure(sql.error());
    return StoreResult::success();
}

} // namespace ArchiveFolder
