#pragma once
#include <QString>

#include <chrono>

// What the print system (CUPS) did with a job, asked directly and with a time limit. Qt's own
// printer support takes every job for printed (it drops the scheduler's answer) and waits
// without end for a scheduler that takes connections but never answers.
//
// libcups is loaded when first needed, as Qt's printer support loads it: a program that never
// prints starts without it. Without it, or without a scheduler to ask, nothing here stands in
// the way: Qt then finds no printer at once.
namespace PrintSystem {

// Why printing must not begin now: the scheduler took the connection but did not answer within
// the limit. Empty when it answered, or when there is none to ask.
QString notAnswering(std::chrono::milliseconds limit = std::chrono::seconds(3));

// The newest job of a printer before a job is sent to it, to tell that job from older ones.
struct JobMark {
    int lastId = 0;
};
JobMark markBefore(const QString& printer);

struct JobOutcome {
    enum class State { Accepted, Refused, Waiting, Held, Stopped };
    State state = State::Accepted;
    int jobId = 0;
    // For the treasurer, in Japanese, with the print system's own words where it gave some;
    // empty for a job accepted and on its way.
    QString text;
};
// What became of the job Qt has just handed to the print system on this thread.
JobOutcome jobSent(const QString& printer, const QString& title, JobMark before);

} // namespace PrintSystem
