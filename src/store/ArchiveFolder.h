#pragma once
#include "store/StoreResult.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// 保存先: the folder chosen once for the kept PDF files, stored with the main data so that every
// computer of a shared data set keeps its files in the same place (a network folder mounted
// alike on each). None chosen: each data folder keeps its own.
//
// With the folder goes the mark it was given (a file in it holding the same text): a folder
// without it is not the one chosen, such as the bare mount point of a disk no longer mounted.
namespace ArchiveFolder {
struct Choice {
    QString folder; // empty when none was chosen
    QString mark;   // empty for a folder chosen before folders were marked
};
// The chosen folder and its mark; nothing when they cannot be read.
std::optional<Choice> readChoice(QSqlDatabase db);
// The chosen folder, empty when none was chosen; nothing when it cannot be read.
std::optional<QString> read(QSqlDatabase db);
// Sets the chosen folder (empty: back to the data folder's own) and its mark.
StoreResult write(QSqlDatabase db, const QString& folder, const QString& mark = {});
// Records the mark of a folder chosen before folders were marked; a mark recorded already stays.
StoreResult recordMark(QSqlDatabase db, const QString& mark);
} // namespace ArchiveFolder
