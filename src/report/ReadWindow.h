#pragma once
#include <QByteArray>

class QIODevice;

// Reads a file through one window of its bytes. Reads that follow one another through the file,
// as a copy in file order makes them, cost one system call per window instead of a seek and a
// read each: on a long run that is tens of thousands of calls fewer.
class ReadWindow {
public:
    explicit ReadWindow(QIODevice& in) : in_(in) {}

    // `length` bytes from `at`, fewer at the end of the file; empty when the file cannot be read
    // there.
    QByteArray read(qint64 at, qint64 length);

private:
    static constexpr qint64 Size = 128 * 1024;
    QIODevice& in_;
    QByteArray window_;
    qint64 from_ = -1; // where the window starts in the file; -1 while it holds nothing
};
