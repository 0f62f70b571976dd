#include "CupsServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <csignal>

namespace {

const QString Daemon = QStringLiteral("/usr/sbin/cupsd");

bool write(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

QString CupsServer::missing()
{
    if (!QFileInfo(Daemon).isExecutable())
        return QStringLiteral("the CUPS scheduler is not installed (cups-daemon)");
    for (const char* command : {"lpadmin", "lpstat", "cupsreject", "cupsdisable"})
        if (QStandardPaths::findExecutable(QLatin1String(command)).isEmpty())
            return QStringLiteral("the CUPS commands are not installed (cups-client: %1)").arg(QLatin1String(command));
    return QString();
}

CupsServer::~CupsServer()
{
    if (daemon_.state() == QProcess::NotRunning)
        return;
    thaw();
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000)) {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
}

QString CupsServer::start()
{
    if (!dir_.isValid())
        return QStringLiteral("no temporary folder: %1").arg(dir_.errorString());
    const QDir root(dir_.path());
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log", "ppd"})
        if (!root.mkpath(QLatin1String(sub)))
            return QStringLiteral("cannot make %1").arg(root.filePath(QLatin1String(sub)));
    const QString r = root.path();
    const QString files = QStringLiteral(
                              "ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                              "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                              "PageLog %1/log/page_log\nPrintcap %1/printcap\nFileDevice Yes\nSystemGroup root\n")
                              .arg(r);
    const QString daemon = QStringLiteral(
                               "Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                               "PreserveJobHistory Yes\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                               .arg(socket());
    if (!write(root.filePath(QStringLiteral("cups-files.conf")), files) ||
        !write(root.filePath(QStringLiteral("cupsd.conf")), daemon))
        return QStringLiteral("cannot write the configuration into %1").arg(r);
    daemon_.setProcessChannelMode(QProcess::MergedChannels);
    daemon_.start(Daemon, {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("cupsd.conf")),
                           QStringLiteral("-s"), root.filePath(QStringLiteral("cups-files.conf"))});
    if (!daemon_.waitForStarted(10000))
        return QStringLiteral("cupsd did not start: %1").arg(daemon_.errorString());
    // Up once it answers a question.
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        if (daemon_.state() == QProcess::NotRunning) {
            QFile log(root.filePath(QStringLiteral("log/error_log")));
            log.open(QIODevice::ReadOnly);
            return QStringLiteral("cupsd ended at once:\n%1\n%2")
                .arg(QString::fromLocal8Bit(daemon_.readAll()), QString::fromLocal8Bit(log.readAll()));
        }
        if (run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).isEmpty())
            return QString();
        QThread::msleep(100);
    }
    return QStringLiteral("cupsd did not answer within 30 seconds");
}

QString CupsServer::run(const QString& command, const QStringList& arguments) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), socket());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 %2 failed:\n%3")
            .arg(command, arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAll()));
    return QString();
}

QString CupsServer::addQueue(const QString& name) const
{
    return run(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("file:///dev/null"),
                QStringLiteral("-m"), QStringLiteral("raw")});
}

bool CupsServer::freeze()
{
    frozen_ = daemon_.processId() > 0 && ::kill(pid_t(daemon_.processId()), SIGSTOP) == 0;
    return frozen_;
}

bool CupsServer::thaw()
{
    if (!frozen_)
        return true;
    frozen_ = ::kill(pid_t(daemon_.processId()), SIGCONT) != 0;
    return !frozen_;
}
