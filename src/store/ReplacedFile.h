#pragma once
#include <QFile>
#include <QString>
#include <QTemporaryDir>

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
    // Flushes the new file to the disk and renames it over the target, the old one kept aside;
    // "" or why not (the target then stands as it was).
    QString putInPlace(qint64 bytesNeeded);
    // Puts back what stood at the target before putInPlace: the old file, or none.
    void takeBack();

private:
    QString target_; // links followed
    QTemporaryDir staging_;
    QString name_; // as the user gave it: the new file is written under it
    QFile file_;
    QString aside_; // the old file, while it is kept
    bool placed_ = false;
};
