#include "store/ReplacedFile.h"

#include "store/DurableFiles.h"
#include "store/WriteFailure.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

// Where a chain of links at `path` ends (a dangling link's target is created there).
QString followed(QString path)
{
    for (int hop = 0; hop < 40; ++hop) { // the system gives up after as many
        const QFileInfo info(path);
        if (!info.isSymLink())
            break;
        path = info.symLinkTarget();
    }
    return path;
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

} // namespace

ReplacedFile::ReplacedFile(const QString& target)
    : target_(followed(QFileInfo(target).absoluteFilePath())),
      staging_(QFileInfo(target_).path()), name_(QFileInfo(target).fileName())
{
}

QString ReplacedFile::open()
{
    if (!staging_.isValid())
        return WriteFailure::describe(staging_.errorString());
    const QFileInfo old(target_);
    // A file the user made read-only is not replaced behind their back.
    if (old.exists() && !old.isWritable())
        return WriteFailure::describe(EACCES);
    file_.setFileName(staging_.filePath(name_));
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return WriteFailure::describe(file_, target_, 0);
    // The new file reads as the old one did.
    if (old.exists())
        file_.setPermissions(old.permissions());
    return {};
}

QString ReplacedFile::finish(qint64 bytesNeeded)
{
    if (const QString unflushed = DurableFiles::flush(file_, target_, bytesNeeded); !unflushed.isEmpty())
        return unflushed;
    file_.close();
    return {};
}

QString ReplacedFile::putInPlace()
{
    // A second name keeps the old file while the target names the new one; where the file
    // system has no such names, the old file is moved aside instead.
    if (QFileInfo::exists(target_)) {
        aside_ = staging_.filePath(name_ + QStringLiteral("~old"));
        if (::link(native(target_).constData(), native(aside_).constData()) != 0 &&
            std::rename(native(target_).constData(), native(aside_).constData()) != 0) {
            aside_.clear();
            return WriteFailure::describe(errno);
        }
    }
    if (std::rename(native(file_.fileName()).constData(), native(target_).constData()) != 0) {
        const int error = errno;
        if (!aside_.isEmpty() && !QFileInfo::exists(target_))
            std::rename(native(aside_).constData(), native(target_).constData());
        return WriteFailure::describe(error);
    }
    placed_ = true;
    if (const QString unflushed = DurableFiles::flushFolder(QFileInfo(target_).path()); !unflushed.isEmpty()) {
        takeBack();
        return unflushed;
    }
    return {};
}

void ReplacedFile::takeBack()
{
    if (!placed_)
        return;
    placed_ = false;
    if (aside_.isEmpty())
        QFile::remove(target_);
    else
        std::rename(native(aside_).constData(), native(target_).constData());
    DurableFiles::flushFolder(QFileInfo(target_).path());
}
