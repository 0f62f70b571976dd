#include "report/PrintSystem.h"

#include <QLibrary>
#include <QList>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

#include <cups/cups.h>

namespace {

// The parts of libcups used here, loaded once and never changed afterwards.
struct Cups {
    decltype(&cupsServer) server = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpSetTimeout) setTimeout = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&ippNewRequest) newRequest = nullptr;
    decltype(&cupsDoRequest) doRequest = nullptr;
    decltype(&ippDelete) deleteIpp = nullptr;
    decltype(&ippAddString) addString = nullptr;
    decltype(&ippFindAttribute) findAttribute = nullptr;
    decltype(&ippGetString) getString = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsGetJobs2) getJobs = nullptr;
    decltype(&cupsFreeJobs) freeJobs = nullptr;
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    bool loaded = false;
};

template <typename Function>
bool resolve(QLibrary& library, const char* name, Function* function)
{
    *function = reinterpret_cast<Function>(library.resolve(name));
    return *function != nullptr;
}

const Cups& libcups()
{
    static const Cups loaded = [] {
        QLibrary library(QStringLiteral("cups"), 2); // stays loaded: the one Qt's printing uses too
        Cups c;
        if (!library.load())
            return c;
        c.loaded = resolve(library, "cupsServer", &c.server) && resolve(library, "ippPort", &c.port) &&
                   resolve(library, "cupsEncryption", &c.encryption) && resolve(library, "httpConnect2", &c.connect) &&
                   resolve(library, "httpSetTimeout", &c.setTimeout) && resolve(library, "httpClose", &c.close) &&
                   resolve(library, "ippNewRequest", &c.newRequest) && resolve(library, "cupsDoRequest", &c.doRequest) &&
                   resolve(library, "ippDelete", &c.deleteIpp) && resolve(library, "ippAddString", &c.addString) &&
                   resolve(library, "ippFindAttribute", &c.findAttribute) &&
                   resolve(library, "ippGetString", &c.getString) && resolve(library, "cupsLastError", &c.lastError) &&
                   resolve(library, "cupsLastErrorString", &c.lastErrorString) &&
                   resolve(library, "cupsGetJobs2", &c.getJobs) && resolve(library, "cupsFreeJobs", &c.freeJobs) &&
                   resolve(library, "cupsGetNamedDest", &c.getNamedDest) &&
                   resolve(library, "cupsGetOption", &c.getOption) && resolve(library, "cupsFreeDests", &c.freeDests);
        return c;
    }();
    return loaded;
}

// A connection to the scheduler whose every wait ends after the limit.
class Connection {
public:
    explicit Connection(std::chrono::milliseconds limit) : cups_(libcups())
    {
        if (!cups_.loaded)
            return;
        http_ = cups_.connect(cups_.server(), cups_.port(), nullptr, AF_UNSPEC, cups_.encryption(), 1,
                              int(limit.count()), nullptr);
        if (http_)
            cups_.setTimeout(http_, double(limit.count()) / 1000.0, &Connection::giveUp, &timedOut_);
    }
    ~Connection()
    {
        if (http_)
            cups_.close(http_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return http_; }
    bool timedOut() const { return timedOut_; }
    const Cups& cups() const { return cups_; }

private:
    static int giveUp(http_t*, void* timedOut)
    {
        *static_cast<bool*>(timedOut) = true;
        return 0;
    }

    const Cups& cups_;
    http_t* http_ = nullptr;
    bool timedOut_ = false;
};

constexpr std::chrono::seconds askingLimit{3};

// A queue's name without its instance ("office/duplex" is the queue "office").
QByteArray queueOf(const QString& printer) { return printer.section(QLatin1Char('/'), 0, 0).toLocal8Bit(); }

QString refusal(ipp_status_t status, const QString& printer)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("プリンタ「%1」は印刷ジョブの受け付けを止めています。").arg(printer);
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("プリンタ「%1」は印刷システムにありません。").arg(printer);
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        return QStringLiteral("プリンタ「%1」で印刷する権限がありません。").arg(printer);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("印刷システムに接続できませんでした。");
    default:
        return QStringLiteral("印刷システムが印刷ジョブを受け付けませんでした。");
    }
}

// What the queue's administrator or the scheduler last said about the printer.
QString stateMessage(const QString& printer)
{
    const Connection connection(askingLimit);
    if (!connection.http())
        return {};
    const Cups& c = connection.cups();
    ipp_t* request = c.newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/printers/" + QUrl::toPercentEncoding(QString::fromLocal8Bit(queueOf(printer)));
    c.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    c.addString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state-message");
    QString message;
    if (ipp_t* answer = c.doRequest(connection.http(), request, "/")) {
        if (ipp_attribute_t* attribute = c.findAttribute(answer, "printer-state-message", IPP_TAG_TEXT))
            message = QString::fromUtf8(c.getString(attribute, 0, nullptr));
        c.deleteIpp(answer);
    }
    return message.trimmed();
}

// A queue's jobs, finished ones included, as the scheduler lists them.
struct Job {
    int id = 0;
    QString title;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
};
QList<Job> jobsOf(const Connection& connection, const QByteArray& queue)
{
    const Cups& c = connection.cups();
    cups_job_t* jobs = nullptr;
    const int count = c.getJobs(connection.http(), &jobs, queue.constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<Job> listed;
    for (int i = 0; i < count; ++i)
        listed.append({jobs[i].id, QString::fromUtf8(jobs[i].title), jobs[i].state});
    c.freeJobs(count, jobs);
    return listed;
}

} // namespace

namespace PrintSystem {

QString notAnswering(std::chrono::milliseconds limit)
{
    const Connection connection(limit);
    if (!connection.http())
        return {};
    const Cups& c = connection.cups();
    if (ipp_t* answer = c.doRequest(connection.http(), c.newRequest(IPP_OP_CUPS_GET_DEFAULT), "/"))
        c.deleteIpp(answer);
    if (!connection.timedOut())
        return {};
    return QStringLiteral("印刷システム（CUPS）が %1 秒待っても応答しないため、印刷を始められません。\n"
                          "印刷システムが動いているか確かめてから、もう一度印刷してください。")
        .arg(limit.count() / 1000.0);
}

JobMark markBefore(const QString& printer)
{
    JobMark mark;
    const Connection connection(askingLimit);
    if (!connection.http())
        return mark;
    for (const Job& job : jobsOf(connection, queueOf(printer)))
        mark.lastId = std::max(mark.lastId, job.id);
    return mark;
}

JobOutcome jobSent(const QString& printer, const QString& title, JobMark before)
{
    JobOutcome outcome;
    const Cups& c = libcups();
    if (!c.loaded)
        return outcome;
    // Qt has just asked the scheduler on this thread to print the job; libcups keeps the answer
    // per thread.
    if (const ipp_status_t status = c.lastError(); status >= IPP_STATUS_ERROR_BAD_REQUEST) {
        outcome.state = JobOutcome::State::Refused;
        outcome.text = refusal(status, printer);
        if (const QString words = QString::fromUtf8(c.lastErrorString()); !words.isEmpty())
            outcome.text += QStringLiteral("（印刷システムの応答：%1）").arg(words);
        // Whoever stopped the queue may have said why.
        if (const QString why = stateMessage(printer); !why.isEmpty())
            outcome.text += QStringLiteral("\nプリンタの状態：%1").arg(why);
        return outcome;
    }
    const Connection connection(askingLimit);
    if (!connection.http())
        return outcome;
    const QByteArray queue = queueOf(printer);
    ipp_jstate_t state = IPP_JSTATE_COMPLETED;
    for (const Job& job : jobsOf(connection, queue)) {
        if (job.id > before.lastId && job.id > outcome.jobId && job.title == title) {
            outcome.jobId = job.id;
            state = job.state;
        }
    }
    // No job to be found: done and gone from a scheduler that keeps no history.
    if (outcome.jobId == 0)
        return outcome;
    const QString job = QString::number(outcome.jobId);
    switch (state) {
    case IPP_JSTATE_HELD:
        outcome.state = JobOutcome::State::Held;
        outcome.text = QStringLiteral("印刷ジョブ %1 は印刷システムで保留されています。保留が解除されるまで印刷されません。")
                           .arg(job);
        break;
    case IPP_JSTATE_STOPPED:
        outcome.state = JobOutcome::State::Stopped;
        outcome.text = QStringLiteral("印刷ジョブ %1 は止まっています。プリンタ「%2」の状態を確かめてください。").arg(job, printer);
        break;
    case IPP_JSTATE_PENDING:
        if (cups_dest_t* dest = c.getNamedDest(connection.http(), queue.constData(), nullptr)) {
            const char* printerState = c.getOption("printer-state", dest->num_options, dest->options);
            if (printerState && std::atoi(printerState) == IPP_PSTATE_STOPPED) {
                outcome.state = JobOutcome::State::Waiting;
                outcome.text = QStringLiteral("プリンタ「%1」が一時停止しているため、印刷ジョブ %2 は印刷を待っています。"
                                              "プリンタを再開すると印刷されます。")
                                   .arg(printer, job);
            }
            c.freeDests(1, dest);
        }
        break;
    default:
        break;
    }
    return outcome;
}

} // namespace PrintSystem
