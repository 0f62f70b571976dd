#pragma once
#include <QSqlTableModel>

#include <functional>

// The screens' table model of a work table: every row it writes is a save of its own
// (Transaction), so that page 1 goes into the journal first and a write cut off by a crash
// leaves a journal the next start plays back (see LeftoverLogs).
class WorkTableModel : public QSqlTableModel {
public:
    using QSqlTableModel::QSqlTableModel;

protected:
    bool updateRowInTable(int row, const QSqlRecord& values) override;
    bool insertRowIntoTable(const QSqlRecord& values) override;
    bool deleteRowFromTable(int row) override;

private:
    bool saved(const std::function<bool()>& write);
};
