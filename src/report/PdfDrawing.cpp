#include "report/PdfDrawing.h"

#include "report/PagePainter.h"
#include "report/ReportRun.h"
#include "store/WriteFailure.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>

#include <algorithm>
#include <future>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Below this many pages a part costs more to start and join than it saves.
constexpr int LeastPagesPerPart = 150;
constexpr int MostParts = 4;

} // namespace

int PdfDrawing::Pages::take()
{
    const std::lock_guard lock(mutex);
    return next <= last ? next++ : -1;
}

int PdfDrawing::Pages::giveUpLaterHalf()
{
    const std::lock_guard lock(mutex);
    const int left = last - next + 1;
    if (left <= 0)
        return -1;
    const int kept = left - std::max(1, left / 2);
    last = next + kept - 1;
    return last + 1;
}

void PdfDrawing::Pages::stop()
{
    const std::lock_guard lock(mutex);
    last = next - 1;
}

bool PdfDrawing::endsAsAPdf(QIODevice& file)
{
    const QByteArray end = QByteArrayLiteral("%%EOF\n");
    return file.size() >= end.size() && file.seek(file.size() - end.size()) && file.read(end.size()) == end;
}

int PdfDrawing::partsFor(int first, int last)
{
    const int pages = last - first + 1;
    return std::clamp(std::min(QThread::idealThreadCount(), pages / LeastPagesPerPart), 1, MostParts);
}

QString PdfDrawing::draw(const ReportRun& run, Part& part, const Pictures& pictures)
{
    QTemporaryFile* file = part.file.get();
    Pages& pages = *part.pages;
    // A part of its own copy: the copies share the images, and no part changes another's cache.
    const std::shared_ptr<const PictureCache> prepared = pictures.valid() ? pictures.get() : nullptr;
    PagePainter pagePainter(prepared ? std::make_shared<PictureCache>(*prepared) : std::make_shared<PictureCache>());
    pagePainter.markSharedGlyphs();
    {
        QPdfWriter writer(file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(1440);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setTitle(run.layout().caption);
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("PDF を作成できません。");
        for (int index = pages.take(); index >= 0; index = pages.take()) {
            if (part.count > 0 && !writer.newPage()) {
                pages.stop();
                return QStringLiteral("PDF のページを作成できません。");
            }
            painter.save();
            PagePainter::useTwips(painter);
            pagePainter.paint(painter, run.page(index));
            painter.restore();
            ++part.count;
        }
        painter.end();
    }
    if (!file->flush() || !endsAsAPdf(*file))
        return WriteFailure::describe(*file, file->fileName(), 0);
    part.marked = pagePainter.markedCharacters();
    return {};
}

std::unique_ptr<PdfDrawing::Part> PdfDrawing::newPart(int first, int last)
{
    auto part = std::make_unique<Part>();
    part->file = std::make_unique<QTemporaryFile>();
    part->pages = std::make_unique<Pages>();
    part->pages->next = first;
    part->pages->last = last;
    if (!part->file->open() && error_.isEmpty())
        error_ = QStringLiteral("PDF を作成できません（一時ファイルを作れません：%1）。").arg(part->file->errorString());
    return part;
}

void PdfDrawing::start(Part& part)
{
    part.drawn = std::async(std::launch::async, draw, std::cref(run_), std::ref(part), pictures_);
}

PdfDrawing::PdfDrawing(const ReportRun& run, int first, int last, int parts, Pictures pictures)
    : run_(run), first_(first), last_(last), pictures_(std::move(pictures))
{
    parts = std::clamp(parts, 1, std::max(1, last - first + 1));
    if (parts == 1)
        return; // all drawn here, by finish()
    // One thread fewer than parts: the last thread's share is twice the others', and this
    // thread takes the later half of what it has left when it joins in.
    const int pages = last - first + 1;
    for (int part = 0; part + 1 < parts; ++part) {
        const int from = first + pages * part / parts;
        const int to = part + 2 < parts ? first + pages * (part + 1) / parts - 1 : last;
        parts_.push_back(newPart(from, to));
    }
    if (!error_.isEmpty())
        return;
    for (const auto& part : parts_)
        start(*part);
}

PdfDrawing::~PdfDrawing()
{
    for (const auto& part : parts_)
        part->pages->stop();
    for (const auto& part : parts_)
        if (part->drawn.valid())
            part->drawn.wait();
}

void PdfDrawing::finish()
{
    if (!error_.isEmpty())
        return;
    // This thread's part: everything, or the later half of what the last thread has left.
    const int from = parts_.empty() ? first_ : parts_.back()->pages->giveUpLaterHalf();
    if (from >= 0) {
        parts_.push_back(newPart(from, last_));
        Part& own = *parts_.back();
        if (error_.isEmpty())
            error_ = draw(run_, own, pictures_);
        if (!error_.isEmpty())
            for (const auto& part : parts_)
                part->pages->stop();
    }
    int drawn = 0;
    for (const auto& part : parts_) {
        if (part->drawn.valid())
            if (const QString why = part->drawn.get(); error_.isEmpty())
                error_ = why;
        drawn += part->count;
    }
    if (error_.isEmpty() && drawn != last_ - first_ + 1)
        error_ = QStringLiteral("PDF のページを作成できません。");
#ifdef __GLIBC__
    // What the other threads' writers used is free now, but the C library keeps it in their
    // own pools, out of reach of this thread, until told to give it back.
    if (parts_.size() > 1)
        malloc_trim(0);
#endif
}

QList<PdfRewriter::Part> PdfDrawing::parts() const
{
    QList<PdfRewriter::Part> parts;
    // A thread's part may have been left without a page; a run without pages still makes a file.
    for (const auto& part : parts_)
        if (part->count > 0 || parts_.size() == 1)
            parts.append({part->file.get(), part->marked});
    return parts;
}

qint64 PdfDrawing::size() const
{
    qint64 size = 0;
    for (const auto& part : parts_)
        size += part->file->size();
    return size;
}
