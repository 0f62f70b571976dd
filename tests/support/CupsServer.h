#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away CUPS scheduler for tests: its own configuration, spool and Unix socket in a
// temporary folder, queues that print raw into /dev/null, and gone with the object. Clients
// reach it through CUPS_SERVER = socket().
class CupsServer {
public:
    // Why no scheduler can be run here (the cups-daemon and cups-client packages); empty when
    // one can. Tests skip with this reason.
    static QString missing();

    CupsServer() = default;
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Starts the scheduler and waits until it answers. Returns "" or what went wrong.
    QString start();
    QString socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }

    // Runs one of CUPS' own administration commands (lpadmin, cupsreject, cupsdisable, ...)
    // against this scheduler. Returns "" or what went wrong, with its output.
    QString run(const QString& command, const QStringList& arguments) const;
    // A queue that takes jobs and prints them into /dev/null.
    QString addQueue(const QString& name) const;

    // The scheduler stops answering (its process is stopped, its socket still takes
    // connections), then goes on.
    bool freeze();
    bool thaw();

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    bool frozen_ = false;
};
