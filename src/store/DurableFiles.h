#pragma once
#include <QString>

class QFileDevice;

// A file the register relies on is on the disk before it counts: its bytes are flushed before
// it is renamed into place (or a power cut may bring it back empty under its new name), and its
// folder after the rename (or the rename itself may be lost).
namespace DurableFiles {
// Qt's buffer, then the system's, of `file` open for writing `path`; "" or why not, in Japanese.
QString flush(QFileDevice& file, const QString& path, qint64 bytesNeeded);
// A file written, closed and renamed into place elsewhere (a copy), and then its folder.
QString flushPlaced(const QString& path);
// The entries of `folder`, after a file was renamed into or out of it; "" or why not.
QString flushFolder(const QString& folder);
} // namespace DurableFiles
