#include "store/DurableFiles.h"

#include "store/WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace DurableFiles {

namespace {

// A file system that cannot sync (some network and FUSE ones) says so: there is nothing more
// to do there.
bool synced(int descriptor) { return ::fsync(descriptor) == 0 || errno == EINVAL || errno == ENOTSUP; }

// Opens `path` as `flags` says and syncs it; "" or the system's error number's reason.
QString syncOpened(const QString& path, int flags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return WriteFailure::describe(errno);
    const bool done = synced(descriptor);
    const int error = errno;
    ::close(descriptor);
    return done ? QString() : WriteFailure::describe(error);
}

} // namespace

QString flush(QFileDevice& file, const QString& path, qint64 bytesNeeded)
{
    if (!file.flush())
        return WriteFailure::describe(file, path, bytesNeeded);
    if (synced(file.handle()))
        return {};
    const QString reason = WriteFailure::describe(errno);
    return QStringLiteral("ファイルをディスクに書き込めません：%1\n%2").arg(QDir::toNativeSeparators(path), reason);
}

QString flushPlaced(const QString& path)
{
    if (const QString failed = syncOpened(path, O_RDONLY); !failed.isEmpty())
        return QStringLiteral("ファイルをディスクに書き込めません：%1\n%2").arg(QDir::toNativeSeparators(path), failed);
    return flushFolder(QFileInfo(path).path());
}

QString flushFolder(const QString& folder)
{
    if (const QString failed = syncOpened(folder, O_RDONLY | O_DIRECTORY); !failed.isEmpty())
        return QStringLiteral("フォルダの内容をディスクに書き込めません：%1\n%2").arg(QDir::toNativeSeparators(folder), failed);
    return {};
}

} // namespace DurableFiles
