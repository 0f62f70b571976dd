#include "report/ReadWindow.h"

#include <QIODevice>

#include <algorithm>

QByteArray ReadWindow::read(qint64 at, qint64 length)
{
    if (at < 0 || length < 0)
        return {};
    const qint64 end = from_ + window_.size();
    if (from_ >= 0 && at >= from_ && at + length <= end)
        return window_.mid(at - from_, length);
    if (length > Size) { // a large stream is read as it is, past the window
        if (!in_.seek(at))
            return {};
        return in_.read(length);
    }
    from_ = -1;
    if (!in_.seek(at))
        return {};
    window_.resize(Size);
    const qint64 read = in_.read(window_.data(), Size);
    if (read < 0) {
        window_.clear();
        return {};
    }
    window_.truncate(read);
    from_ = at;
    return window_.first(std::min<qint64>(length, read));
}
