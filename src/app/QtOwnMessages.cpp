#include "app/QtOwnMessages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace QtOwnMessages {

namespace {

void onMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", (QStringLiteral("Qt の内部エラーのため終了します：") + text).toLocal8Bit().constData());
}

} // namespace

void silence() { qInstallMessageHandler(onMessage); }

} // namespace QtOwnMessages
