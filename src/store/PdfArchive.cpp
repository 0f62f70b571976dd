#include "store/PdfArchive.h"

#include "domain/Clock.h"
#include "domain/MemberFileName.h"
#include "store/ArchiveFolder.h"
#include "store/Connections.h"
#include "store/DurableFiles.h"
#include "store/WriteFailure.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QUuid>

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

// The text of the mark in `folder`; empty when it has none.
QString markIn(const QString& folder)
{
    QFile file(QDir(folder).filePath(PdfArchive::markName()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine(256)).trimmed();
}

// Whether `name` is a folder in `parent`, made here if it was not.
bool folderThere(const QDir& parent, const QString& name)
{
    return QFileInfo(parent.filePath(name)).isDir() || parent.mkdir(name) || QFileInfo(parent.filePath(name)).isDir();
}

// A name the register gives a kept file: relative, and inside the archive.
bool insideArchive(const QString& name)
{
    return !name.isEmpty() && QDir::isRelativePath(name) && QDir::cleanPath(name) == name &&
           name != QLatin1String("..") && !name.startsWith(QLatin1String("../"));
}

} // namespace

PdfArchive PdfArchive::chosen(QString folder, QString mark)
{
    PdfArchive archive(std::move(folder));
    archive.chosen_ = true;
    archive.mark_ = std::move(mark);
    return archive;
}

PdfArchive PdfArchive::ofOpenData()
{
    const std::optional<ArchiveFolder::Choice> choice = ArchiveFolder::readChoice(Connections::mainDb());
    if (!choice || choice->folder.isEmpty())
        return inDataFolder();
    QString mark = choice->mark;
    if (mark.isEmpty() && QFileInfo(choice->folder).isDir()) {
        QString error; // unmarked, the folder is refused when a file is to be kept
        if (const QString made = markFolder(choice->folder, &error);
            !made.isEmpty() && ArchiveFolder::recordMark(Connections::mainDb(), made))
            mark = made;
    }
    return chosen(choice->folder, mark);
}

QString PdfArchive::unusable() const
{
    if (!chosen_)
        return {};
    const QString where = QDir::toNativeSeparators(folder_);
    if (!QFileInfo(folder_).isDir())
        return QStringLiteral("保存フォルダ %1 が見つかりません。名前や場所が変わったか、保存フォルダのあるディスクや"
                              "ネットワークのフォルダがつながっていません。保存PDF はこのフォルダに置きます。"
                              "元に戻してから、もう一度出力してください。")
            .arg(where);
    if (mark_.isEmpty() || markIn(folder_) != mark_)
        return QStringLiteral("%1 は、選んである保存フォルダではありません（保存フォルダの目印 %2 がないか、違います）。"
                              "保存フォルダのあるディスクやネットワークのフォルダがつながっていないようです。"
                              "保存PDF はそのディスクの %1 に置きます。つないでから、もう一度出力してください。")
            .arg(where, markName());
    return {};
}

QString PdfArchive::markFolder(const QString& folder, QString* error)
{
    if (const QString found = markIn(folder); !found.isEmpty())
        return found;
    const QString mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSaveFile file(QDir(folder).filePath(markName()));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(mark.toUtf8() + "\n" + QStringLiteral("Ledrium の保存フォルダの目印です。消さないでください。\n").toUtf8()) < 0 ||
        !file.commit()) {
        *error = QStringLiteral("保存フォルダに目印のファイルを書けません：") + file.fileName() + QStringLiteral("\n") +
                 file.errorString();
        return {};
    }
    return mark;
}

PdfArchive PdfArchive::inDataFolder() { return PdfArchive(Connections::dataFolder() + folderName()); }

QString PdfArchive::copyInto(const QString& target, const QList<Recorded>& recorded, qint64* copied) const
{
    const QDir from(folder_);
    QStringList names;
    QStringList missing;
    for (const Recorded& r : recorded) {
        if (names.contains(r.archived))
            continue;
        names.append(r.archived);
        if (!insideArchive(r.archived) || !QFileInfo(from.filePath(r.archived)).isFile())
            missing.append(r.archived);
    }
    if (!missing.isEmpty()) {
        constexpr qsizetype Named = 20;
        QString list = missing.mid(0, Named).join(QLatin1Char('\n'));
        if (missing.size() > Named)
            list += QStringLiteral("\nほか %1 件").arg(missing.size() - Named);
        return QStringLiteral("発行記録にある保存ファイルのうち %1 件が、いまの保存フォルダ %2 にありません。"
                              "保存ファイルの確認で確かめてください。\n%3")
            .arg(missing.size())
            .arg(QDir::toNativeSeparators(folder_), list);
    }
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
    for (const QString& name : std::as_const(names)) {
        const QString source = from.filePath(name);
        const QString path = QDir(target).filePath(name);
        const QString sha256 = sha256Of(source);
        if (QFileInfo::exists(path)) {
            if (sha256Of(path) == sha256)
                continue;
            return fail(QStringLiteral("新しい保存フォルダに、同じ名前で内容の違うファイルがあります：") + path);
        }
        QFile file(source);
        if (!QDir(target).mkpath(QFileInfo(name).path()) || !file.copy(path))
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
    if (QString unready = unusable(); !unready.isEmpty())
        return {{}, {}, std::move(unready)};
    std::future<QString> digest = std::async(std::launch::async, &PdfArchive::sha256Of, path);
    const QString month = Clock::today().toString(QStringLiteral("yyyy-MM"));
    const QDir root(folder_);
    const QDir dir(root.filePath(month));
    QString copy;
    bool made = false; // the copy is there, made here
    QString notKept;
    // Only the data folder's own archive is made here; a chosen one is there (unusable() says so).
    if ((chosen_ || folderThere(QDir(QFileInfo(folder_).path()), QFileInfo(folder_).fileName())) &&
        folderThere(root, month)) {
        copy = dir.filePath(MemberFileName::unique(QFileInfo(path).fileName(), [&dir](const QString& candidate) {
            return QFileInfo::exists(dir.filePath(candidate));
        }));
        // QFile::copy writes a temporary file and renames it: no half copy is ever kept.
        QFile source(path);
        made = source.copy(copy);
        if (!made || !sameBytes(path, copy))
            notKept = QStringLiteral("PDF ファイルを保存用のフォルダに写せません：") + copy +
                      (made ? QString() : QStringLiteral("\n") + WriteFailure::intoFolder(dir.path(), source.size()));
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
    const QDir root(folder_);
    const QString canonicalRoot = QFileInfo(folder_).canonicalFilePath();
    // A kept copy is a file of the archive itself: a link, or a folder that leads elsewhere,
    // shows a file that is not kept here, whatever it holds.
    const auto keptHere = [&canonicalRoot](const QString& path) {
        const QFileInfo info(path);
        return !info.isSymLink() && info.isFile() && info.canonicalFilePath().startsWith(canonicalRoot + u'/');
    };
    // Files the register does not name, by content: where a missing one may have gone. Links
    // are not followed (QDir::System lists them, dangling ones too).
    QHash<QString, QString> unknownByHash;
    QStringList unknown;
    for (QDirIterator it(folder_, QDir::Files | QDir::System, QDirIterator::Subdirectories); it.hasNext();) {
        const QString relative = root.relativeFilePath(it.next());
        if (known.contains(relative))
            continue;
        unknown.append(relative);
        if (keptHere(it.filePath()))
            unknownByHash.insert(sha256Of(it.filePath()), relative);
    }
    QSet<QString> seen;
    QSet<QString> renamedTo;
    for (const Recorded& r : recorded) {
        if (seen.contains(r.archived))
            continue;
        seen.insert(r.archived);
        const QString path = root.filePath(r.archived);
        const QFileInfo info(path);
        if (info.isSymLink() || (info.exists() && !keptHere(path))) {
            result.findings.append({Finding::Kind::Linked, r.archived, {}});
        } else if (info.exists()) {
            if (sha256Of(path) == r.sha256)
                ++result.intact;
            else
                result.findings.append({Finding::Kind::Changed, r.archived, {}});
        } else if (unknownByHash.contains(r.sha256)) {
            result.findings.append({Finding::Kind::Renamed, r.archived, unknownByHash.value(r.sha256)});
            renamedTo.insert(unknownByHash.value(r.sha256));
        } else {
            result.findings.append({Finding::Kind::Missing, r.archived, {}});
        }
    }
    for (const QString& relative : std::as_const(unknown))
        if (!renamedTo.contains(relative))
            result.unrecorded.append(relative);
    result.unrecorded.sort();
    return result;
}
