#pragma once
#include <QSqlDatabase>
#include <QString>

// At start: the register entries of an output that a killed program left pending are confirmed
// where their file was kept whole in the archive, and voided otherwise, their numbers kept; the
// treasurer is told which numbers to look for on paper. The hidden folders such a program left
// beside its outputs are removed.
namespace AbandonedOutputs {
// Empty when there were none; otherwise what to tell the user (also when voiding failed).
QString settle(QSqlDatabase mainDb);
} // namespace AbandonedOutputs
