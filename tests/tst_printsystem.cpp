// Printing to a real print system: what the register records is what the scheduler did with
// the job, and a scheduler that does not answer never holds the program.
#include "CupsServer.h"
#include "ScriptedMessagePresenter.h"
#include "TestData.h"
#include "TestText.h"
#include "app/ApplicationSetup.h"
#include "domain/Clock.h"
#include "preview/ReportPreview.h"
#include "receipt/PrintRunAssembly.h"
#include "receipt/ReceiptRun.h"
#include "settings/ReceiptCounter.h"
#include "store/CompanyTable.h"
#include "store/RegisterTable.h"

#include <QApplication>
#include <QPrinter>
#include <QTest>

#include <memory>

class TestPrintSystem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void registerSaysWhatThePrintSystemDid_data();
    void registerSaysWhatThePrintSystemDid();

private:
    std::unique_ptr<CupsServer> cups_;
};

namespace {

PrintRequest request()
{
    PrintRequest r;
    r.paper = ReceiptLayouts::paperOrDefault(u("A4 x 4"));
    r.ReceiptTitle = u("領収証");
    r.CompanyName = u("ひまわり会");
    r.ReceiptDate = u("2026年12月10日");
    r.PrintDateFlag = r.PrintAmountFlag = r.PrintNumberFlag = true;
    r.ReceiptNo = Access自社情報(u("領収証番号"), u("Get"), 0).toLongLong();
    return r;
}

QList<PrintRow> rows() { return {{u("相川"), 1000, {}}, {u("井上"), 2000, {}}}; }

qint64 counter() { return CompanyTable::readFirst().value_or(CompanySettingsRecord{}).領収証番号.toLongLong(); }

} // namespace

void TestPrintSystem::initTestCase()
{
    ApplicationSetup::apply(*static_cast<QApplication*>(QCoreApplication::instance()));
    Clock::fixToday(QDate(2026, 12, 10));
    if (const QString missing = CupsServer::missing(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    cups_ = std::make_unique<CupsServer>();
    const QString started = cups_->start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    // Read by libcups at its first use, which comes after this: every client here asks this
    // scheduler, never the machine's own.
    qputenv("CUPS_SERVER", cups_->socket().toLocal8Bit());
}

void TestPrintSystem::registerSaysWhatThePrintSystemDid_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QStringList>("setUp"); // an administration command and its arguments, %1 the queue
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QString>("state");     // of the two receipts; empty: nothing recorded at all
    QTest::addColumn<QString>("told");      // in what the preview tells the treasurer; empty: nothing
    QTest::newRow("accepting") << u("accepting") << QStringList() << true << u("発行") << QString();
    QTest::newRow("refusing jobs") << u("refusing") << QStringList{u("cupsreject"), u("-r"), u("paper order"), u("%1")}
                                   << false << u("無効") << u("は印刷ジョブの受け付けを止めています");
    QTest::newRow("paused") << u("paused") << QStringList{u("cupsdisable"), u("%1")} << true << u("発行")
                            << u("一時停止しているため、印刷ジョブ");
    QTest::newRow("holding every job")
        << u("holding") << QStringList{u("lpadmin"), u("-p"), u("%1"), u("-o"), u("job-hold-until-default=indefinite")}
        << true << u("発行") << u("保留されています");
    QTest::newRow("not answering") << u("frozen") << QStringList{u("freeze")} << false << QString()
                                   << u("応答しないため、印刷を始められません");
}

void TestPrintSystem::registerSaysWhatThePrintSystemDid()
{
    QFETCH(QString, queue);
    QFETCH(QStringList, setUp);
    QFETCH(bool, printed);
    QFETCH(QString, state);
    QFETCH(QString, told);
    TestData data;
    ScriptedMessagePresenter::install();
    const QString added = cups_->addQueue(queue);
    QVERIFY2(added.isEmpty(), qPrintable(added));
    const auto run = ReceiptRun::build(request(), rows());
    auto* preview = new ReportPreview(run);
    QString message;
    connect(preview, &ReportPreview::outputFinished, preview, [&message](bool, const QString& text) { message = text; });
    QPrinter printer(QPrinter::HighResolution); // before a frozen scheduler: Qt asks it here
    printer.setPrinterName(queue);
    QCOMPARE(printer.printerName(), queue);
    if (setUp == QStringList{u("freeze")}) {
        QVERIFY(cups_->freeze());
    } else if (!setUp.isEmpty()) {
        const QString done = cups_->run(setUp.first(), setUp.mid(1).replaceInStrings(u("%1"), queue));
        QVERIFY2(done.isEmpty(), qPrintable(done));
    }
    const qint64 before = counter();
    QCOMPARE(preview->printOn(printer), printed);
    QVERIFY(cups_->thaw());
    delete preview;
    QVERIFY2(told.isEmpty() ? message.isEmpty() : message.contains(told), qPrintable(message));

    const QList<RegisterEntry> entries = RegisterTable::readAll({}, 0, Qt::AscendingOrder);
    if (state.isEmpty()) {
        QVERIFY(entries.isEmpty());
        QCOMPARE(counter(), before);
        return;
    }
    QCOMPARE(entries.size(), 2);
    for (const RegisterEntry& entry : entries) {
        QCOMPARE(entry.状態, state);
        QCOMPARE(entry.出力先, queue);
        if (state == u("無効"))
            QVERIFY2(entry.無効理由.contains(told) && entry.無効理由.contains(u("paper order")), qPrintable(entry.無効理由));
    }
}

QTEST_MAIN(TestPrintSystem)
#include "tst_printsystem.moc"
