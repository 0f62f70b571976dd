#include "report/CellTexts.h"

#include <algorithm>
#include <cstring>

namespace {

// Large enough that a run needs few blocks, small enough that the last one wastes little.
constexpr size_t BlockBytes = 64 * 1024;

size_t sizeOfNumber(quint64 value)
{
    size_t size = 1;
    for (; value >= 0x80; value >>= 7)
        ++size;
    return size;
}

void putNumber(quint64 value, std::vector<char>& out)
{
    for (; value >= 0x80; value >>= 7)
        out.push_back(char(0x80 | (value & 0x7F)));
    out.push_back(char(value));
}

quint64 takeNumber(const char*& at)
{
    quint64 value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*at++);
        value |= quint64(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return value;
    }
}

bool isLatin1(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; });
}

// A text's length with its width bit, as stored.
quint64 lengthOf(const QString& text)
{
    return quint64(text.size()) << 1 | (isLatin1(text) ? 0 : 1);
}

// Walks one stored cell: its own texts by slot.
class Reader {
public:
    explicit Reader(const char* record) : at_(record) { left_ = takeNumber(at_); }
    bool next()
    {
        if (left_ == 0)
            return false;
        --left_;
        slot_ = int(takeNumber(at_));
        const quint64 length = takeNumber(at_);
        size_ = qsizetype(length >> 1);
        wide_ = length & 1;
        text_ = at_;
        at_ += wide_ ? 2 * size_ : size_;
        return true;
    }
    int slot() const { return slot_; }
    QString text() const
    {
        if (!wide_)
            return QString::fromLatin1(text_, size_);
        QString text(size_, Qt::Uninitialized);
        std::memcpy(text.data(), text_, size_t(size_) * 2);
        return text;
    }
    // Bytes from the record's start to past its last text.
    qsizetype bytesFrom(const char* record) const { return at_ - record; }

private:
    const char* at_;
    quint64 left_ = 0;
    int slot_ = 0;
    qsizetype size_ = 0;
    bool wide_ = false;
    const char* text_ = nullptr;
};

} // namespace

void CellTexts::clear()
{
    common_.clear();
    blocks_.clear();
    places_.clear();
}

size_t CellTexts::sizeOf(const QStringList& texts) const
{
    size_t own = 0;
    size_t bytes = 0;
    for (qsizetype slot = 0; slot < texts.size(); ++slot) {
        const QString& text = texts.at(slot);
        if (text == common_.at(slot))
            continue;
        ++own;
        const quint64 length = lengthOf(text);
        bytes += sizeOfNumber(quint64(slot)) + sizeOfNumber(length) + (length & 1 ? 2 : 1) * size_t(text.size());
    }
    return sizeOfNumber(own) + bytes;
}

void CellTexts::encode(const QStringList& texts, std::vector<char>& out) const
{
    quint64 own = 0;
    for (qsizetype slot = 0; slot < texts.size(); ++slot)
        own += texts.at(slot) != common_.at(slot);
    putNumber(own, out);
    for (qsizetype slot = 0; slot < texts.size(); ++slot) {
        const QString& text = texts.at(slot);
        if (text == common_.at(slot))
            continue;
        const quint64 length = lengthOf(text);
        putNumber(quint64(slot), out);
        putNumber(length, out);
        if (length & 1) {
            const auto* bytes = reinterpret_cast<const char*>(text.utf16());
            out.insert(out.end(), bytes, bytes + 2 * text.size());
        } else {
            for (QChar c : text)
                out.push_back(char(c.unicode()));
        }
    }
}

CellTexts::Place CellTexts::store(const QStringList& texts)
{
    const size_t bytes = sizeOf(texts);
    if (blocks_.empty() || blocks_.back().bytes.capacity() - blocks_.back().bytes.size() < bytes) {
        blocks_.emplace_back();
        blocks_.back().bytes.reserve(std::max(bytes, BlockBytes));
    }
    Block& block = blocks_.back();
    const Place place{quint32(blocks_.size() - 1), quint32(block.bytes.size())};
    encode(texts, block.bytes);
    ++block.cells;
    return place;
}

void CellTexts::append(const QStringList& texts)
{
    if (places_.empty())
        common_ = texts;
    places_.push_back(store(texts));
}

QStringList CellTexts::texts(qsizetype cell) const
{
    QStringList texts = common_;
    Reader reader(at(places_[size_t(cell)]));
    while (reader.next())
        texts[reader.slot()] = reader.text();
    return texts;
}

QString CellTexts::text(qsizetype cell, int slot) const
{
    Reader reader(at(places_[size_t(cell)]));
    while (reader.next())
        if (reader.slot() == slot)
            return reader.text();
    return common_.at(slot);
}

// A cell is changed in place where it still fits, else stored anew at the end: texts change
// rarely (renumbering, the copy mark), and mostly to texts no longer than before.
void CellTexts::setText(qsizetype cell, int slot, const QString& text)
{
    QStringList texts = this->texts(cell);
    if (texts.at(slot) == text)
        return;
    texts[slot] = text;
    Place& place = places_[size_t(cell)];
    const char* old = at(place);
    Reader reader(old);
    while (reader.next()) {
    }
    if (sizeOf(texts) > size_t(reader.bytesFrom(old))) {
        const quint32 left = place.block;
        place = store(texts);
        Block& block = blocks_[left];
        if (--block.cells == 0 && left + 1 != blocks_.size())
            std::vector<char>().swap(block.bytes); // frees it, which clear() would not
        return;
    }
    std::vector<char> record;
    encode(texts, record);
    std::copy(record.begin(), record.end(), blocks_[place.block].bytes.begin() + place.offset);
}
