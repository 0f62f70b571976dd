#include "store/WorkTableModel.h"

#include "store/Transaction.h"

#include <QSqlError>

bool WorkTableModel::saved(const std::function<bool()>& write)
{
    Transaction transaction(database());
    if (!transaction.begun()) {
        setLastError(QSqlError(transaction.error(), {}, QSqlError::TransactionError));
        return false;
    }
    if (!write()) // its own error is set; the transaction rolls back
        return false;
    if (!transaction.commit()) {
        setLastError(QSqlError(transaction.error(), {}, QSqlError::TransactionError));
        return false;
    }
    return true;
}

bool WorkTableModel::updateRowInTable(int row, const QSqlRecord& values)
{
    return saved([&] { return QSqlTableModel::updateRowInTable(row, values); });
}

bool WorkTableModel::insertRowIntoTable(const QSqlRecord& values)
{
    return saved([&] { return QSqlTableModel::insertRowIntoTable(values); });
}

bool WorkTableModel::deleteRowFromTable(int row)
{
    return saved([&] { return QSqlTableModel::deleteRowFromTable(row); });
}
