#include "store/StagingFolders.h"

#include "store/Connections.h"
#include "store/IssuingProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>

StagingFolder::StagingFolder(const QString& parent)
{
    const QString folder = QFileInfo(parent).absoluteFilePath();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = folder + QStringLiteral("/.ledrium-") +
                QString::number(QRandomGenerator::global()->generate64(), 36).left(10);
        StagingFolders::note(path_);
        if (::mkdir(QFile::encodeName(path_).constData(), 0700) == 0)
            return;
        if (errno != EEXIST)
            break;
    }
    error_ = qt_error_string(errno);
    path_.clear();
}

StagingFolder::~StagingFolder()
{
    if (!path_.isEmpty())
        QDir(path_).removeRecursively();
}

namespace StagingFolders {

namespace {

QString notePath()
{
    const QString folder = Connections::dataFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1String(NoteFileName);
}

// Only a hidden folder of the name outputs give theirs is ever removed, whatever the note says.
bool isStaging(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && !info.isSymLink() && info.fileName().startsWith(QLatin1String(".ledrium-"));
}

} // namespace

void note(const QString& folder)
{
    const QString path = notePath();
    if (path.isEmpty())
        return;
    // One line, appended in one write: notes of processes running at once do not mix.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        file.write((IssuingProcess::current().process + QLatin1Char('\t') + QFileInfo(folder).absoluteFilePath() +
                    QLatin1Char('\n'))
                       .toUtf8());
}

QStringList clearLeftovers()
{
    const QString path = notePath();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const IssuingProcess self = IssuingProcess::current();
    QStringList removed;
    QByteArray kept;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            continue;
        const QString folder = QString::fromUtf8(line.mid(tab + 1));
        if (!isStaging(folder))
            continue; // gone, as most are
        if (self.sawEnd(QString::fromUtf8(line.left(tab))) && QDir(folder).removeRecursively())
            removed << folder;
        else
            kept += line + '\n';
    }
    file.close();
    QSaveFile rewritten(path);
    if (rewritten.open(QIODevice::WriteOnly) && rewritten.write(kept) == kept.size() && rewritten.flush())
        rewritten.commit();
    return removed;
}

} // namespace StagingFolders
