#pragma once
#include <QString>
#include <QStringList>

// A hidden folder beside the place outputs go, for their files until they move in: noted in the
// data folder before it is made, and removed with this object. A run killed before it removed
// its own leaves complete files there, which the next start removes (see StagingFolders).
class StagingFolder {
public:
    explicit StagingFolder(const QString& parent);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    bool isValid() const { return error_.isEmpty(); }
    QString errorString() const { return error_; } // the system's text, as Qt words it
    QString path() const { return path_; }
    QString filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }

private:
    QString path_;
    QString error_;
};

namespace StagingFolders {
// The note's file in the data folder.
inline constexpr const char* NoteFileName = "Ledrium.staging";
// Notes `folder`, to be made by this process (nothing without open data).
void note(const QString& folder);
// Removes the folders noted by processes that have ended and forgets them, and forgets those
// already gone; returns the folders removed.
QStringList clearLeftovers();
} // namespace StagingFolders
