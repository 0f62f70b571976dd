#include "store/PdfArchive.h"

#include "domain/Clock.h"
#include "domain/MemberFileName.h"
#include "store/ArchiveFolder.h"
#include "store/Connections.h"
#include "store/DurableFiles.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <future>

namespace {

// Whether two files hold the same bytes.
bool sameBytes(const QString& one, const QString& other)
{
    QFile a(one);
    QFile b(other);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    constexpr qint64 Chunk = 64 * 1024;
    for (qint64 left = a.size(); left > 0; left -= Chunk) {
        const QByteArray bytes = a.read(Chunk);
        if (bytes.isEmpty() || bytes != b.read(Chunk))
            return false;
    }
    return true;
}

} // namespace

PdfArchive PdfArchive::ofOpenData()
{
    const std::optional<QString> chosen = ArchiveFolder::read(Connections::mainDb());
    return chosen && !chosen->isEmpty() ? PdfArchive(*chosen) : inDataFolder();
}

PdfArchive PdfArchive::inDataFolder() { return PdfArchive(Connections::dataFolder() + folderName()); }

QString PdfArchive::copyInto(const QString& target, qint64* copied) const
{
    QStringList made;
    const auto fail = [&made](const QString& reason) {
        for (const QString& path : made) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(path);
        }
        return reason;
    };
    if (!QDir().mkpath(target))
        return QStringLiteral("保存用のフォルダを作れません：") + target;
    const QDir from(folder_);
    for (QDirIterator it(folder_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString source = it.next();
        const QString name = from.relativeFilePath(source);
        const QString path = QDir(target).filePath(name);
        const QString sha256 = sha256Of(source);
        if (QFileInfo::exists(path)) {
            if (sha256Of(path) == sha256)
                continue;
            return fail(QStringLiteral("新しい保存フォルダに、同じ名前で内容の違うファイルがあります：") + path);
        }
        QFile file(source);
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.copy(path))
            return fail(QStringLiteral("PDF ファイルを新しい保存フォルダに写せません：") + path + QStringLiteral("\n") +
                        file.errorString());
        made.append(path);
        if (sha256.isEmpty() || sha256Of(path) != sha256)
            return fail(QStringLiteral("写した PDF ファイルが元と一致しません：") + path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    if (copied)
        *copied = made.size();
    return {};
}

QString PdfArchive::sha256Of(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

PdfArchive::Kept PdfArchive::keep(const QString& path) const
{
    // The digest is worked out on another processor while the file is copied; the copy is then
    // compared with the file byte for byte.
    std::future<QString> digest = std::async(std::launch::async, &PdfArchive::sha256Of, path);
    const QString month = Clock::today().toString(QStringLiteral("yyyy-MM"));
    const QDir dir(folder_ + QLatin1Char('/') + month);
    QString copy;
    bool made = false; // the copy is there, made here
    QString notKept;
    if (dir.mkpath(QStringLiteral("."))) {
        copy = dir.filePath(MemberFileName::unique(QFileInfo(path).fileName(), [&dir](const QString& candidate) {
            return QFileInfo::exists(dir.filePath(candidate));
        }));
        // QFile::copy writes a temporary file and renames it: no half copy is ever kept.
        QFile source(path);
        made = source.copy(copy);
        if (!made || !sameBytes(path, copy))
            notKept = QStringLiteral("PDF ファイルを保存用のフォルダに写せません：") + copy +
                      (made ? QString() : QStringLiteral("\n") + source.errorString());
        else // on the disk before the register records its digest
            notKept = DurableFiles::flushPlaced(copy);
    } else {
        notKept = QStringLiteral("保存用のフォルダを作れません：") + dir.path();
    }
    Kept kept;
    kept.sha256 = digest.get();
    if (kept.sha256.isEmpty())
        notKept = QStringLiteral("保存用に PDF ファイルを読めません：") + path;
    if (!notKept.isEmpty()) {
        if (made) // a copy unlike the file, or of a file that cannot be read, is no kept copy
            QFile::remove(copy);
        kept.error = notKept;
        return kept;
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    kept.archived = month + QLatin1Char('/') + QFileInfo(copy).fileName();
    return kept;
}

PdfArchive::Check PdfArchive::check(const QList<Recorded>& recorded) const
{
    Check result;
    QSet<QString> known;
    for (const Recorded& r : recorded)
        known.insert(r.archived);
    // Files the register does not name, by content: where a missing one may have gone.
    QHash<QString, QString> unknownByHash;
    const QDir root(folder_);
    for (QDirIterator it(folder_, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString relative = root.relativeFilePath(it.next());
        if (!known.contains(relative))
            unknownByHash.insert(sha256Of(it.filePath()), relative);
    }
    QSet<QString> seen;
    for (const Recorded& r : recorded) {
        if (seen.contains(r.archived))
            continue;
        seen.insert(r.archived);
        const QString path = root.filePath(r.archived);
        if (QFileInfo::exists(path)) {
            if (sha256Of(path) == r.sha256)
                ++result.intact;
            else
                result.findings.append({Finding::Kind::Changed, r.archived, {}});
        } else if (unknownByHash.contains(r.sha256)) {
            result.findings.append({Finding::Kind::Renamed, r.archived, unknownByHash.value(r.sha256)});
        } else {
            result.findings.append({Finding::Kind::Missing, r.archived, {}});
        }
    }
    return result;
}
