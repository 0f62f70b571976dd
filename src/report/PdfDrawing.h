#pragma once
#include "report/PdfRewriter.h"

#include <QString>
#include <QTemporaryFile>

#include <future>
#include <memory>
#include <mutex>
#include <vector>

class PictureCache;
class ReportRun;

// Pages of a run drawn by Qt's PDF writer into temporary files, for PdfRewriter to copy into
// place. A long run is drawn in parts at the same time: each part has its own writer, painter
// and file, and reads the run only. The threads begin at once, so that they draw while the
// caller does other work (an output records its numbers meanwhile); finish() then joins in
// on this thread, taking the later half of what the last thread has left, and waits for all.
class PdfDrawing {
public:
    using Pictures = std::shared_future<std::shared_ptr<const PictureCache>>;
    // Pages first..last (0-based), in at most `parts` parts (see partsFor), each part starting
    // from its own copy of `pictures` when given (pictures rendered ahead).
    PdfDrawing(const ReportRun& run, int first, int last, int parts, Pictures pictures = {});
    // Stops the threads at their next page, unless finish() has let them end.
    ~PdfDrawing();
    PdfDrawing(const PdfDrawing&) = delete;
    PdfDrawing& operator=(const PdfDrawing&) = delete;

    // Draws what is left, here and on the threads, and waits for every part.
    void finish();

    // Qt's PDF engine reports no failed write: on a full disk it leaves a file cut short and says
    // it printed. Every file it finishes ends with "%%EOF".
    static bool endsAsAPdf(QIODevice& file);

    // How many parts pages first..last are best drawn in on this computer.
    static int partsFor(int first, int last);

    // After finish(): empty when every page was drawn and every file written whole; else why
    // not (in Japanese).
    QString error() const { return error_; }
    QList<PdfRewriter::Part> parts() const;
    qint64 size() const;

private:
    // The pages one part has yet to draw, taken one at a time; the caller's share may be cut
    // off its end.
    struct Pages {
        std::mutex mutex;
        int next = 0;
        int last = -1;
        // The next page to draw, or -1 when none is left.
        int take();
        // Gives up the later half of what is left: the first page given up, or -1 for none.
        int giveUpLaterHalf();
        void stop();
    };
    struct Part {
        std::unique_ptr<QTemporaryFile> file;
        std::unique_ptr<Pages> pages;
        std::future<QString> drawn; // why not, or empty; on a thread of its own unless the caller's
        QList<char32_t> marked;
        int count = 0; // pages drawn
    };
    const ReportRun& run_;
    int first_;
    int last_;
    Pictures pictures_;
    std::vector<std::unique_ptr<Part>> parts_;
    QString error_;

    std::unique_ptr<Part> newPart(int first, int last);
    void start(Part& part);
    // Draws the pages the part hands out, in order, into its file; counts them and keeps the
    // characters drawn with marked glyphs. Returns why not, or nothing.
    static QString draw(const ReportRun& run, Part& part, const Pictures& pictures);
};
