#pragma once
#include "report/ReportHandlers.h"
#include "store/PdfArchive.h"
#include "store/ReceiptNumbers.h"

#include <QList>

#include <functional>
#include <optional>
#include <utility>

// The files an output wrote, kept in the archive and told to the register entries they hold.
namespace KeptFiles {
// The file each entry went out in: a file and the runs of consecutive 記録番号 of its entries,
// a few bytes a file however long the run.
class EntryFiles {
public:
    void add(qint64 id, qsizetype file);
    qsizetype addFile(const ReceiptNumbers::OutputFile& file);
    // Once every entry is added.
    void sort();
    std::optional<ReceiptNumbers::OutputFile> of(qint64 id) const;

private:
    struct Run {
        qint64 first = 0;
        qint64 last = 0;
        qsizetype file = 0; // index in files_
        bool operator<(const Run& other) const { return first < other.first; }
    };
    QList<ReceiptNumbers::OutputFile> files_;
    QList<Run> runs_; // by first 記録番号 once sorted
};

// Keeps a copy of each file that holds a recorded receipt (`entryOf` gives a cell's 記録番号,
// 0 for none), tells `files` the entries it holds, and notes the copies on the pending entries
// `ids`. Returns "" or why a file could not be kept or noted.
QString keep(const PdfArchive& archive, const QList<WrittenFile>& written, const std::function<qint64(int cell)>& entryOf,
             const ReceiptNumbers& numbers, const QList<qint64>& ids, EntryFiles* files);
} // namespace KeptFiles
