#pragma once
#include <QFile>
#include <QString>
#include "store/StagingFolders.h"

// A file written beside the one it replaces and put in its place by one rename, only once it is
// whole and on the disk. Until this object goes, what stood at the target is kept aside and can
// be put back: a step after the rename that fails leaves the target as it was. A link at the
// target is followed, as an editor's save does: the file it leads to is the one replaced.
class ReplacedFile {
public:
    explicit ReplacedFile(const QString& target);

    // Opens the new file for writing, in a hidden folder beside the target; "" or why not.
    QString open();
    QFile& file() { return file_; }
    // Flushes the new file to the disk and closes it; "" or why not.
    QString finish(qint64 bytesNeeded);
    // Where the new file is until it is put in place.
    QString stagedPath() const { return file_.fileName(); }
    // Renames the finished file over the target, the old one kept aside; "" or why not (the
    // target then stands as it was).
    QString putInPlace();
    // Puts back what stood at the target before putInPlace: the old file, or none.
    void takeBack();

private:
    QString target_; // links followed
    StagingFolder staging_;
    QString name_; // as the user gave it: the new file is written under it
    QFile file_;
    QString aside_; // the old file, while it is kept
    bool placed_ = false;
};
