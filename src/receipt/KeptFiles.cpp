#include "receipt/KeptFiles.h"

#include <QFileInfo>

#include <algorithm>

namespace KeptFiles {

qsizetype EntryFiles::addFile(const ReceiptNumbers::OutputFile& file)
{
    files_.append(file);
    return files_.size() - 1;
}

void EntryFiles::add(qint64 id, qsizetype file)
{
    if (!runs_.isEmpty() && runs_.last().file == file && runs_.last().last + 1 == id)
        runs_.last().last = id;
    else
        runs_.append({id, id, file});
}

void EntryFiles::sort()
{
    std::sort(runs_.begin(), runs_.end());
}

std::optional<ReceiptNumbers::OutputFile> EntryFiles::of(qint64 id) const
{
    // The last run that starts at or before the entry.
    const auto after = std::upper_bound(runs_.cbegin(), runs_.cend(), Run{id, id, 0});
    if (after == runs_.cbegin() || std::prev(after)->last < id)
        return std::nullopt;
    return files_.at(std::prev(after)->file);
}

QString keep(const PdfArchive& archive, const QList<WrittenFile>& written, const std::function<qint64(int cell)>& entryOf,
             const ReceiptNumbers& numbers, const QList<qint64>& ids, EntryFiles* files)
{
    for (const WrittenFile& file : written) {
        if (std::none_of(file.cells.cbegin(), file.cells.cend(), [&entryOf](int cell) { return entryOf(cell) != 0; }))
            continue;
        const PdfArchive::Kept kept = archive.keep(file.staged.isEmpty() ? file.path : file.staged);
        if (!kept.error.isEmpty())
            return kept.error;
        const qsizetype index = files->addFile({QFileInfo(file.path).fileName(), kept.sha256, kept.archived});
        for (int cell : file.cells)
            if (const qint64 id = entryOf(cell); id != 0)
                files->add(id, index);
    }
    files->sort();
    if (const StoreResult noted = numbers.noteFiles(ids, [files](qint64 id) { return files->of(id); }); !noted)
        return QStringLiteral("発行記録に保存した控えを記録できませんでした。\n") + noted.error;
    return {};
}

} // namespace KeptFiles
