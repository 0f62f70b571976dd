// The command line writes the same PDF as the window's runs, issues the numbers as PDF保存
// does, and refuses bad requests with a Japanese message, writing nothing.
#include "PdfText.h"
#include "PgServer.h"
#include "ScriptedMessagePresenter.h"
#include "TestText.h"
#include "StartedWindow.h"
#include "app/ApplicationSetup.h"
#include "domain/Clock.h"
#include "preview/ReportPreview.h"
#include "printing/PrintRuns.h"
#include "store/ArchiveFolder.h"
#include "store/CategoryTaxTable.h"
#include "store/CodeMasterTable.h"
#include "store/CompanyTable.h"
#include "store/Connections.h"
#include "store/CustomerMasterTable.h"
#include "store/MailTemplateTable.h"
#include "store/PdfArchive.h"
#include "store/ServerAddress.h"
#include "store/SqlRunner.h"
#include "store/WorkTableProtocol.h"
#include "ui/NumberBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <csignal>
#include <unistd.h>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameAsTheWindow_data();
    void sameAsTheWindow();
    void refusals_data();
    void refusals();
    void standardErrorIsJapaneseOnly_data();
    void standardErrorIsJapaneseOnly();
    void taxClassAndStamps_data();
    void taxClassAndStamps();
    void neverWritesOverItsOwnData_data();
    void neverWritesOverItsOwnData();
    void twoComputersPrintFromOneServer();
    void onePdfPerMember();
    void provisoOfEachMember_data();
    void provisoOfEachMember();
    void helpNamesEveryOption();
    void mailFolderWritesAMessagePerAddress();
    void storedSenderRefusesAMailRunBeforeIssuing();
    void sealAsInTheWindowUnlessLeftOff();
    void damageFoundAfterARunEndedWithoutClosing_data();
    void damageFoundAfterARunEndedWithoutClosing();
    void fullDiskAnywhereRefusesTheRun_data();
    void fullDiskAnywhereRefusesTheRun();
    void failedRunLeavesTheOldFile_data();
    void failedRunLeavesTheOldFile();
    void archiveIsNoOutputTarget_data();
    void archiveIsNoOutputTarget();
    void killAtAnyStepLeavesNoFileForAVoidNumber_data();
    void killAtAnyStepLeavesNoFileForAVoidNumber();
};

namespace {

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// The built program copied into `folder`, with the data folder `folder`/data beside it.
bool installProgram(const QString& folder)
{
    const QString built = qEnvironmentVariable("LEDRIUM_BUILD_DIR") + u("/ledrium");
    return QFile::copy(built, folder + u("/ledrium"));
}

Result runProgram(const QString& folder, const QStringList& arguments)
{
    QProcess process;
    process.start(folder + u("/ledrium"), arguments);
    Result result;
    if (!process.waitForFinished(60000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Every database file of one folder (the logs included) into another.
bool copyData(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList({u("*.mdb*")}, QDir::Files))
        if (!QFile::copy(from + u("/") + name, to + u("/") + name))
            return false;
    return true;
}

int pdfPages(const QString& pdf)
{
    QProcess info;
    info.start(u("pdfinfo"), {pdf});
    info.waitForFinished();
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(u("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// A category with members and the company's settings, as a user would have stored them.
void arrange(const QString& era)
{
    QVERIFY(CompanyTable::writeFirst({u("みどり町内会"), u("東京都港区一丁目1番1号\n電話 03-1234-5678"), era, 40}));
    QVERIFY(CodeMasterTable::replaceKind(u("顧客区分"), {u("正会員"), u("賛助会員")}));
    QList<CustomerRecord> rows;
    const QStringList names = {u("相川 一郎"), u("井上 花子"), u("上田 \"三郎\""), u("江口 四郎"), u("小野 五郎")};
    for (int i = 0; i < names.size(); ++i)
        rows.append({i + 1, names[i], u("正会員"), i == 1 ? QVariant(u("年会費として")) : QVariant()});
    QVERIFY(CustomerMasterTable::replaceCategory(u("正会員"), rows));
    QVERIFY(CustomerMasterTable::replaceCategory(u("賛助会員"), {}));
}

// The program in `program`, its data folder arranged as above, with `more` members of
// `category` ("会員 6", "会員 7"…) when asked.
void installArranged(const QTemporaryDir& program, int more = 0, const QString& category = u("正会員"))
{
    {
        TestData data;
        arrange(u("西暦"));
        if (more > 0)
            QVERIFY(TestData::execMain(u("WITH RECURSIVE n(i) AS (SELECT 6 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                         "INSERT INTO 顧客マスタ (行番号, 顧客名, 区分) SELECT i, '会員 ' || i, ? FROM n"),
                                       {6 + more, category}));
        QVERIFY(copyData(data.folder(), program.filePath(u("data"))));
    }
    QVERIFY(installProgram(program.path()));
}

// `columns` of the register's original entries, lowest number first, read from the main
// database of `dataFolder` as another program would.
QList<QStringList> registerRows(const QString& dataFolder, const QString& columns)
{
    QList<QStringList> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), u("inspect"));
        db.setConnectOptions(u("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(dataFolder + u("/Ledrium.mdb"));
        if (db.open()) {
            QSqlQuery query(u("SELECT %1 FROM 発行記録 WHERE 原本 = 1 ORDER BY 領収証番号").arg(columns), db);
            while (query.next()) {
                QStringList row;
                for (int column = 0; column < query.record().count(); ++column)
                    row << query.value(column).toString();
                rows << row;
            }
        }
    }
    QSqlDatabase::removeDatabase(u("inspect"));
    return rows;
}

QStringList registerStates(const QString& dataFolder)
{
    QStringList states;
    for (const QStringList& row : registerRows(dataFolder, u("状態")))
        states << row.first();
    return states;
}

// Every file below `folder`, hidden ones too, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        files.insert(QDir(folder).relativeFilePath(file.fileName()), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return files;
}

// Everything in `folder`, hidden entries too.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A file system of its own, `bytes` large, on a fresh folder: mounted when the test may mount
// one (as root), unmounted at the end.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes)
    {
        mounted_ = ::geteuid() == 0 && QProcess::execute(u("mount"), {u("-t"), u("tmpfs"), u("-o"), u("size=%1").arg(bytes),
                                                                       u("tmpfs"), folder_.path()}) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            QProcess::execute(u("umount"), {folder_.path()});
    }
    bool mounted() const { return mounted_; }
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_; // outlives the mount
    bool mounted_ = false;
};

constexpr qint64 DiskPage = 4096;

// The kept copies' month folder as the program names it today.
QString thisMonth() { return QDate::currentDate().toString(u("yyyy-MM")); }

} // namespace

void TestCommandLine::initTestCase()
{
    if (!QFile::exists(qEnvironmentVariable("LEDRIUM_BUILD_DIR") + u("/ledrium")))
        QSKIP("the program is not built beside this test");
    ApplicationSetup::apply(*static_cast<QApplication*>(QCoreApplication::instance()));
    Clock::fixToday(QDate(2026, 12, 10));
}

void TestCommandLine::sameAsTheWindow_data()
{
    QTest::addColumn<QString>("era");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("blankForms"); // 0 = the category's list run
    QTest::addColumn<QStringList>("switches");
    QTest::newRow("era dates, 4-up") << u("和暦") << u("A4 x 4") << 0 << QStringList();
    QTest::newRow("8-up, no amount") << u("西暦") << u("A4 x 8 T3") << 0 << QStringList{u("--no-amount")};
    QTest::newRow("counterfoil, no date, no number") << u("和暦") << u("A4 x 4 控付") << 0
                                                    << QStringList{u("--no-date"), u("--no-number")};
    QTest::newRow("blank forms") << u("西暦") << u("A4 x 8") << 11 << QStringList();
    QTest::newRow("era dates as written by hand") << u("和暦（元年）") << u("A4 x 4") << 0 << QStringList();
}

// The same data, printed once through the window and once through the command line (each on
// its own copy of the data folder): the two PDFs read the same, page for page.
void TestCommandLine::sameAsTheWindow()
{
    QFETCH(QString, era);
    QFETCH(QString, paper);
    QFETCH(int, blankForms);
    QFETCH(QStringList, switches);
    ScriptedMessagePresenter::install();
    StartedWindow started([&] { arrange(era); });
    QTemporaryDir program;
    QVERIFY(copyData(started.data.folder(), program.filePath(u("data"))));
    QVERIFY(installProgram(program.path()));

    // The window, as a user does it.
    auto* category = started.get<QComboBox>("cmb顧客区分");
    category->setCurrentIndex(category->findText(u("正会員")));
    QTest::mouseClick(started.get<QAbstractButton>("cmd徴収読込"), Qt::LeftButton);
    QTest::mouseClick(started.get<QAbstractButton>("cmd徴収印刷"), Qt::LeftButton);
    auto* paperBox = started.get<QComboBox>("cmb用紙");
    paperBox->setCurrentIndex(paperBox->findText(paper));
    if (blankForms) {
        started.get<QRadioButton>("Opt白紙印刷")->setChecked(true);
        started.get<NumberBox>("num枚数")->setValue(blankForms);
    }
    started.get<QCheckBox>("Chk日付印刷")->setChecked(!switches.contains(u("--no-date")));
    started.get<QCheckBox>("Chk金額印刷")->setChecked(!switches.contains(u("--no-amount")));
    started.get<QCheckBox>("Chk番号印刷")->setChecked(!switches.contains(u("--no-number")));
    QTest::mouseClick(started.get<QAbstractButton>("cmd印刷実行"), Qt::LeftButton);
    ReportPreview* preview = started.window->printRuns()->lastPreview();
    QVERIFY(preview);
    QTemporaryDir out;
    const QString fromWindow = out.filePath(u("window.pdf"));
    QVERIFY(preview->saveAsPdfTo(fromWindow));

    // The command line, on the copy.
    const QString fromCommandLine = out.filePath(u("command line.pdf"));
    QStringList arguments = {u("--pdf"), fromCommandLine, u("--paper"), paper, u("--date"), u("2026-12-10")};
    arguments << (blankForms ? QStringList{u("--blank"), QString::number(blankForms)}
                             : QStringList{u("--category"), u("正会員")});
    const Result result = runProgram(program.path(), arguments + switches);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    const bool numbered = !blankForms && !switches.contains(u("--no-number"));
    QCOMPARE(result.out, numbered ? u("00041 00045\n") : QString());

    QCOMPARE(pdfPages(fromCommandLine), pdfPages(fromWindow));
    QCOMPARE(pdfText(fromCommandLine), pdfText(fromWindow));
    QVERIFY(pdfText(fromWindow).contains(blankForms ? u("領収証") : u("上田 \"三郎\"")));
    if (era == u("和暦（元年）"))
        QVERIFY(pdfText(fromWindow).contains(u("令和8年12月10日")));

    // The numbers are issued as PDF保存 issues them: the next run goes on after them.
    if (numbered) {
        const Result again = runProgram(program.path(), arguments);
        QCOMPARE(again.out, u("00046 00050\n"));
    }
}

void TestCommandLine::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString pdf = u("out.pdf");
    QTest::newRow("unknown paper type") << QStringList{u("--pdf"), pdf, u("--paper"), u("A5"), u("--category"), u("正会員")}
                                        << 1 << u("用紙タイプ「A5」はありません");
    QTest::newRow("unknown category") << QStringList{u("--pdf"), pdf, u("--paper"), u("A4 x 4"), u("--category"), u("幽霊")}
                                      << 1 << u("顧客区分「幽霊」はありません");
    QTest::newRow("category without members")
        << QStringList{u("--pdf"), pdf, u("--paper"), u("A4 x 4"), u("--category"), u("賛助会員")} << 1
        << u("印刷する顧客がいません");
    QTest::newRow("both category and blank")
        << QStringList{u("--pdf"), pdf, u("--paper"), u("A4 x 4"), u("--category"), u("正会員"), u("--blank"), u("3")}
        << 2 << u("どちらか一方");
    QTest::newRow("no file") << QStringList{u("--paper"), u("A4 x 4"), u("--blank"), u("3")} << 2 << u("--pdf");
    QTest::newRow("negative count") << QStringList{u("--pdf"), pdf, u("--paper"), u("A4 x 4"), u("--blank"), u("-3")}
                                    << 2 << u("1 から 99999");
    QTest::newRow("no such date") << QStringList{u("--pdf"), pdf, u("--paper"), u("A4 x 4"), u("--blank"), u("1"),
                                                 u("--date"), u("2026-02-30")}
                                  << 2 << u("存在する日付");
    QTest::newRow("date out of range") << QStringList{u("--pdf"), pdf, u("--paper"), u("A4 x 4"), u("--blank"), u("1"),
                                                      u("--date"), u("2100-01-01")}
                                       << 2 << u("2099-12-31");
    // Options are named as typed, dashes and all.
    QTest::newRow("unknown tax class") << QStringList{u("--pdf"), pdf, u("--paper"), u("A4 x 4"), u("--blank"), u("1"),
                                                      u("--tax"), u("５")}
                                       << 2 << u("--tax は 10・8・exempt・outside・none のどれかで指定してください。（指定：「５」）");
    for (const auto& [row, given] : {std::pair{"empty proviso", ""}, {"proviso of two lines", "但し\n会費として"},
                                     {"proviso of a tab", "\t"}})
        QTest::newRow(row) << QStringList{u("--pdf"), pdf, u("--paper"), u("A4 x 4"), u("--category"), u("正会員"), u("--proviso"), u(given)}
                           << 2 << u("--proviso には、改行や制御文字を含まない 32767 文字までの但書を指定してください。");
    QTest::newRow("unknown option") << QStringList{u("--pdf"), pdf, u("--colour")} << 2 << u("「--colour」");
    QTest::newRow("unknown option with a value") << QStringList{u("--pdf"), pdf, u("--fooo=1")} << 2 << u("「--fooo」");
    QTest::newRow("unknown short options") << QStringList{u("--pdf"), pdf, u("-xy")} << 2 << u("「-xy」");
    QTest::newRow("value missing") << QStringList{u("--pdf"), pdf, u("--paper"), u("A4 x 4"), u("--blank"), u("1"), u("--date")}
                                   << 2 << u("「--date」のあとに値を指定してください。");
    QTest::newRow("value to a switch") << QStringList{u("--pdf"), pdf, u("--paper"), u("A4 x 4"), u("--blank"), u("1"), u("--no-date=1")}
                                       << 2 << u("「--no-date」には値を付けません。");
    // The date exactly as YYYY-MM-DD, named in the refusal as given.
    for (const char* given : {"2024-02-03xyz", "2024-02-03T10:00", "2024-2-3", "20240203", "2024-02-03\n", "２０２４-02-03"}) {
        const QString value = u(given);
        QTest::newRow(given) << QStringList{u("--pdf"), pdf, u("--paper"), u("A4 x 4"), u("--blank"), u("1"), u("--date"), value}
                             << 2 << u("--date は YYYY-MM-DD の形の、存在する日付で指定してください。（指定：「") + value;
    }
    QTest::newRow("file cannot be written")
        << QStringList{u("--pdf"), u("/no-such-folder/out.pdf"), u("--paper"), u("A4 x 4"), u("--category"), u("正会員")}
        << 1 << u("PDF ファイルを保存できませんでした");
    QTest::newRow("database missing") << QStringList{u("--pdf"), pdf, u("--paper"), u("A4 x 4"), u("--blank"), u("1")}
                                      << 1 << u("Ledrium.mdb");
}

// Each refusal says why in Japanese, exits non-zero, writes no file and issues no number.
void TestCommandLine::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir program;
    installArranged(program);
    if (message == u("Ledrium.mdb"))
        QVERIFY(QFile::remove(program.filePath(u("data/Ledrium.mdb"))));
    // Relative paths are the user's current folder; it is left before the folder goes, or the
    // later tests' programs would start in a folder that no longer exists.
    const QString before = QDir::currentPath();
    const auto leave = qScopeGuard([before] { QDir::setCurrent(before); });
    QDir::setCurrent(program.path());
    const Result result = runProgram(program.path(), arguments);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    QVERIFY(!QFile::exists(program.filePath(u("out.pdf"))));
    if (message != u("Ledrium.mdb")) {
        const Result next = runProgram(program.path(), {u("--pdf"), u("out.pdf"), u("--paper"), u("A4 x 4"),
                                                         u("--category"), u("正会員")});
        QCOMPARE(next.out, u("00041 00045\n")); // nothing was issued by the refused run
    }
}

void TestCommandLine::standardErrorIsJapaneseOnly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("a run") << QStringList{u("--paper"), u("A4 x 4"), u("--category"), u("正会員")} << 0;
    QTest::newRow("a refusal") << QStringList{u("--paper"), u("A5"), u("--category"), u("正会員")} << 1;
}

// Without XDG_RUNTIME_DIR Qt has its own English line to say; among the program's messages on
// standard error it would only confuse.
void TestCommandLine::standardErrorIsJapaneseOnly()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QTemporaryDir program;
    installArranged(program);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    process.start(program.filePath(u("ledrium")), QStringList{u("--pdf"), program.filePath(u("out.pdf"))} + arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), exitCode);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    for (const QString& line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(std::any_of(line.begin(), line.end(), [](QChar c) { return c.unicode() > 0x7F; }), qPrintable(line));
}

void TestCommandLine::taxClassAndStamps_data()
{
    QTest::addColumn<QString>("issuer");     // the settings' 事業者区分
    QTest::addColumn<bool>("perMember");     // --pdf-per-member instead of --pdf
    QTest::addColumn<QStringList>("tax");    // the --tax option, if any
    QTest::addColumn<QString>("line");       // the tax line of ¥110,000, blanks left out; empty: none
    QTest::addColumn<QString>("stamps");     // told on standard error before the output; empty: nothing of stamps
    const QString qualified = u("qualified");
    const QString oneStamp = u("収入印紙が必要な領収証：1 枚（200 円）");
    const QString eight = u("※軽減税率対象（内消費税等8%¥8,148）"); // the category's default
    const QString maybe = u("5 万円以上の領収証：1 枚。紙で渡す領収証には収入印紙が必要なことがあります（非営利の団体は不要）。");
    QTest::newRow("the category's default") << qualified << false << QStringList() << eight << oneStamp;
    QTest::newRow("--tax 10") << qualified << false << QStringList{u("--tax"), u("10")} << u("（内消費税等10%¥10,000）") << oneStamp;
    QTest::newRow("--tax outside") << qualified << false << QStringList{u("--tax"), u("outside")} << QString() << oneStamp;
    QTest::newRow("--tax none") << qualified << false << QStringList{u("--tax"), u("none")} << u("（内消費税等10%¥10,000）") << oneStamp;
    QTest::newRow("no issuer kind, --tax 10") << QString() << false << QStringList{u("--tax"), u("10")}
                                              << u("（内消費税等10%¥10,000）") << maybe;
    QTest::newRow("no issuer kind") << QString() << false << QStringList() << eight << maybe;
    // Files per member are sent by mail: no stamp is due on them.
    QTest::newRow("qualified, file per member") << qualified << true << QStringList() << eight
                                                << QString();
    QTest::newRow("no issuer kind, file per member") << QString() << true << QStringList() << eight << QString();
}

// A qualified issuer's run takes the category's default tax class unless --tax names another
// (表示なし is the standard rate for such an issuer), and says before writing how many receipts
// need a revenue stamp, or that one may be due when no issuer kind is set. A class given on the
// command line is printed whoever issues. Files per member bear no stamp.
void TestCommandLine::taxClassAndStamps()
{
    QFETCH(QString, issuer);
    QFETCH(bool, perMember);
    QFETCH(QStringList, tax);
    QFETCH(QString, line);
    QFETCH(QString, stamps);
    QTemporaryDir program;
    {
        TestData data;
        QVERIFY(CompanyTable::writeFirst({u("みどり商店"), u("東京都"), u("西暦"), 0, issuer, u("T7000012050002"), u("down")}));
        QVERIFY(CodeMasterTable::replaceKind(u("顧客区分"), {u("お得意様")}));
        QVERIFY(CustomerMasterTable::replaceCategory(
            u("お得意様"), {{1, u("相川 一郎"), u("お得意様"), {}, qint64(110'000)}, {2, u("井上 花子"), u("お得意様"), {}, qint64(3'000)}}));
        QVERIFY(CategoryTaxTable::write(u("お得意様"), u("8")));
        QVERIFY(copyData(data.folder(), program.filePath(u("data"))));
    }
    QVERIFY(installProgram(program.path()));
    const QString out = program.filePath(perMember ? u("out") : u("out.pdf"));
    QVERIFY(!perMember || QDir().mkpath(out));
    const Result result = runProgram(program.path(), QStringList{perMember ? u("--pdf-per-member") : u("--pdf"), out,
                                                                 u("--paper"), u("A4 x 4"), u("--category"), u("お得意様")} + tax);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.startsWith(u("00001 00002\n")), qPrintable(result.out));
    QVERIFY2(stamps.isEmpty() ? !result.err.contains(u("収入印紙")) : result.err.contains(stamps), qPrintable(result.err));
    const QString first = perMember ? result.out.split(u'\n').value(1) : out; // 相川's ¥110,000
    const QString text = pdfText(first, "-raw").remove(QRegularExpression(u("[\\s　]")));
    QCOMPARE(text.contains(u("登録番号T7000012050002")), issuer == u("qualified"));
    QCOMPARE(text.contains(u("内消費税等")), !line.isEmpty());
    if (!line.isEmpty())
        QVERIFY2(text.contains(line), qPrintable(text));
    QCOMPARE(text.contains(u("収入印紙")), !stamps.isEmpty() && issuer == u("qualified"));
}

void TestCommandLine::neverWritesOverItsOwnData_data()
{
    QTest::addColumn<QString>("link");   // made in the program's folder first, "" for none
    QTest::addColumn<QString>("target"); // what the link points to
    QTest::addColumn<QString>("pdf");    // the --pdf argument
    QTest::addColumn<QString>("named");  // the data file the refusal names
    QTest::newRow("the main database") << QString() << QString() << u("data/Ledrium.mdb") << u("Ledrium.mdb");
    QTest::newRow("the work database") << QString() << QString() << u("data/LedriumWork.mdb") << u("LedriumWork.mdb");
    QTest::newRow("a journal not there") << QString() << QString() << u("data/Ledrium.mdb-journal")
                                         << u("Ledrium.mdb-journal");
    QTest::newRow("the lock") << QString() << QString() << u("data/Ledrium.lock") << u("Ledrium.lock");
    QTest::newRow("by a roundabout path") << QString() << QString() << u("data/../data/./Ledrium.mdb") << u("Ledrium.mdb");
    QTest::newRow("through a link") << u("link.pdf") << u("data/Ledrium.mdb") << u("link.pdf") << u("Ledrium.mdb");
    QTest::newRow("through a dangling link") << u("link.pdf") << u("data/LedriumWork.mdb-journal") << u("link.pdf")
                                             << u("LedriumWork.mdb-journal");
    QTest::newRow("through a linked folder") << u("out") << u("data") << u("out/Ledrium.mdb") << u("Ledrium.mdb");
    QTest::newRow("through a chain of links") << u("b.pdf") << u("link.pdf") << u("b.pdf") << u("Ledrium.mdb");
    // The system takes ".." after a linked folder from where the link leads, not from the text.
    QTest::newRow("up from a linked folder") << u("sub/up") << u("../data") << u("sub/up/../data/Ledrium.mdb")
                                             << u("Ledrium.mdb");
}

// A PDF over the program's own files is refused before any number is issued, naming the file;
// the databases stay byte for byte.
void TestCommandLine::neverWritesOverItsOwnData()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QString, pdf);
    QFETCH(QString, named);
    QTemporaryDir program;
    installArranged(program);
    QDir::setCurrent(program.path());
    if (link == u("b.pdf"))
        QVERIFY(QFile::link(u("data/Ledrium.mdb"), u("link.pdf")));
    if (link == u("sub/up")) // with a folder where the text seems to lead
        QVERIFY(QDir().mkpath(u("sub/data")));
    if (!link.isEmpty())
        QVERIFY(QFile::link(target, link));
    const auto bytesOf = [&](const QString& name) {
        QFile file(program.filePath(u("data/") + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray main = bytesOf(u("Ledrium.mdb"));
    const QByteArray work = bytesOf(u("LedriumWork.mdb"));
    QVERIFY(!main.isEmpty() && !work.isEmpty());

    const Result result = runProgram(program.path(), {u("--pdf"), pdf, u("--paper"), u("A4 x 4"), u("--category"), u("正会員")});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(u("/data/") + named), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    QCOMPARE(bytesOf(u("Ledrium.mdb")), main);
    for (const QString& name : {u("Ledrium.mdb-journal"), u("LedriumWork.mdb-journal"), u("Ledrium.lock")})
        QVERIFY2(!QFileInfo::exists(program.filePath(u("data/") + name)), qPrintable(name));
    const Result next = runProgram(program.path(), {u("--pdf"), u("out.pdf"), u("--paper"), u("A4 x 4"),
                                                     u("--category"), u("正会員")});
    QCOMPARE(next.out, u("00041 00045\n")); // nothing was issued by the refused run
}

// A data folder copied to a server, then two computers (two programs, each with its own data
// folder) printing the same list from that server at the same moments: every number once, each
// in its PDF, and the register holds them all. A server that cannot be reached writes nothing.
void TestCommandLine::twoComputersPrintFromOneServer()
{
    if (const QString missing = PgServer::missing(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    PgServer server;
    QVERIFY(server.start().isEmpty());
    QVERIFY(server.createDatabase(u("shared")).isEmpty());
    const QString shared = server.connection(u("shared"));
    QTemporaryDir first;
    installArranged(first);
    Result copied = runProgram(first.path(), {u("--copy-to-server"), u("--server"), shared});
    QVERIFY2(copied.exitCode == 0, qPrintable(copied.err));
    QVERIFY2(copied.out.contains(u("顧客 5 件")), qPrintable(copied.out));
    for (const QString& again : {u("--copy-to-server"), u("--init-server")}) {
        const Result refused = runProgram(first.path(), {again, u("--server"), shared});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(u("既に表があります")), qPrintable(refused.err));
    }
    QTemporaryDir second;
    QVERIFY(installProgram(second.path()));
    QVERIFY(copyData(qEnvironmentVariable("LEDRIUM_BUILD_DIR") + u("/data"), second.filePath(u("data"))));

    constexpr int rounds = 6;
    QStringList numbers;
    for (int round = 0; round < rounds; ++round) {
        QList<QProcess*> computers;
        for (const QTemporaryDir* computer : {&first, &second}) {
            auto* process = new QProcess;
            process->start(computer->filePath(u("ledrium")),
                           {u("--pdf"), computer->filePath(u("r%1.pdf").arg(round)), u("--paper"), u("A4 x 4"),
                            u("--category"), u("正会員"), u("--server"), shared});
            computers << process;
        }
        for (QProcess* process : computers) {
            QVERIFY(process->waitForFinished(60000));
            QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
            delete process;
        }
        for (const QTemporaryDir* computer : {&first, &second})
            numbers += numbersIn(computer->filePath(u("r%1.pdf").arg(round)));
    }
    QCOMPARE(numbers.size(), 2 * rounds * 5);
    QCOMPARE(QSet<QString>(numbers.cbegin(), numbers.cend()).size(), numbers.size());
    std::sort(numbers.begin(), numbers.end());
    QCOMPARE(numbers.first(), u("00041"));
    QCOMPARE(numbers.last(), u("%1").arg(40 + 2 * rounds * 5, 5, 10, QLatin1Char('0')));
    {
        QString error;
        QVERIFY(ServerAddress::parse(shared, &error)->open(u("check")).isEmpty());
        SqlRunner sql(QSqlDatabase::database(u("check")));
        QVERIFY(sql.exec(u("SELECT count(*) FROM 発行記録 WHERE 状態 = '発行' AND 原本 = 1")) && sql.query().next());
        QCOMPARE(sql.query().value(0).toInt(), numbers.size());
        QSqlDatabase::database(u("check")).close();
    }
    QSqlDatabase::removeDatabase(u("check"));

    // No server there: a message naming it, and nothing written on this computer.
    const QString mainPath = second.filePath(u("data/Ledrium.mdb"));
    QFile main(mainPath);
    QVERIFY(main.open(QIODevice::ReadOnly));
    const QByteArray before = main.readAll();
    main.close();
    server.stop();
    const Result unreachable = runProgram(second.path(), {u("--pdf"), second.filePath(u("none.pdf")), u("--paper"),
                                                          u("A4 x 4"), u("--blank"), u("4"), u("--server"), shared});
    QCOMPARE(unreachable.exitCode, 1);
    QVERIFY2(unreachable.err.contains(u("接続できません")), qPrintable(unreachable.err));
    QVERIFY(!QFileInfo::exists(second.filePath(u("none.pdf"))));
    QVERIFY(main.open(QIODevice::ReadOnly));
    QCOMPARE(main.readAll(), before);
}

// --pdf-per-member writes one file per member of the category into the folder and names them;
// it takes no blank forms.
void TestCommandLine::onePdfPerMember()
{
    QTemporaryDir program;
    installArranged(program);
    const QString folder = program.filePath(u("out"));
    QVERIFY(QDir().mkpath(folder));
    const Result refused = runProgram(program.path(), {u("--pdf-per-member"), folder, u("--paper"), u("A4 x 4"),
                                                       u("--blank"), u("3")});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains(u("--pdf-per-member には書き出すフォルダと --category を指定してください。")),
             qPrintable(refused.err));
    const Result done = runProgram(program.path(), {u("--pdf-per-member"), folder, u("--paper"), u("A4 x 4"),
                                                    u("--category"), u("正会員"), u("--date"), u("2026-12-10")});
    QCOMPARE(done.exitCode, 0);
    const QStringList names = {u("20261210_相川_一郎_No00041.pdf"), u("20261210_井上_花子_No00042.pdf"),
                               u("20261210_上田__三郎__No00043.pdf"),
                               u("20261210_江口_四郎_No00044.pdf"), u("20261210_小野_五郎_No00045.pdf")};
    QStringList lines = {u("00041 00045")};
    for (const QString& name : names)
        lines << QDir(folder).filePath(name);
    QCOMPARE(done.out.trimmed().split(QLatin1Char('\n')), lines);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), names.size());
    QVERIFY(pdfText(QDir(folder).filePath(names[1])).contains(u("井上 花子")));
}

void TestCommandLine::provisoOfEachMember_data()
{
    QTest::addColumn<QStringList>("proviso"); // the --proviso option, if any
    QTest::addColumn<QString>("others");      // the proviso of the members without their own
    QTest::newRow("the receipt form's default") << QStringList() << u("但し、品代として");
    QTest::newRow("--proviso") << QStringList{u("--proviso"), u("2026年度会費として")} << u("2026年度会費として");
}

// A member's own proviso prints as registered; the others take --proviso, else the default.
void TestCommandLine::provisoOfEachMember()
{
    QFETCH(QStringList, proviso);
    QFETCH(QString, others);
    QTemporaryDir program;
    installArranged(program);
    const QString folder = program.filePath(u("out"));
    QVERIFY(QDir().mkpath(folder));
    const Result done = runProgram(program.path(), QStringList{u("--pdf-per-member"), folder, u("--paper"), u("A4 x 4"),
                                                               u("--category"), u("正会員")} + proviso);
    QCOMPARE(done.exitCode, 0);
    const QStringList files = done.out.trimmed().split(QLatin1Char('\n')).mid(1);
    QStringList printed;
    for (const QString& file : files) {
        const QString text = pdfText(file);
        printed << (text.contains(u("年会費として")) ? u("年会費として") : text.contains(others) ? others : text);
    }
    QCOMPARE(printed, (QStringList{others, u("年会費として"), others, others, others}));
}

// --help explains every option the command line takes.
void TestCommandLine::helpNamesEveryOption()
{
    QTemporaryDir program;
    installArranged(program);
    const Result help = runProgram(program.path(), {u("--help")});
    QCOMPARE(help.exitCode, 0);
    for (const char* option : {"--pdf ", "--pdf-per-member", "--mail-folder", "--paper", "--category", "--blank", "--date",
                               "--no-date", "--no-amount", "--no-number", "--tax", "--proviso", "--no-seal", "--server",
                               "--init-server", "--copy-to-server", "--help"})
        QVERIFY2(help.out.contains(u("\n  ") + u(option)), option);
}

// --mail-folder beside --pdf-per-member writes one .eml per member with an address, named like
// the PDF, and names the members without one; alone it is refused.
void TestCommandLine::mailFolderWritesAMessagePerAddress()
{
    QTemporaryDir program;
    {
        TestData data;
        arrange(u("西暦"));
        QList<CustomerRecord> rows = CustomerMasterTable::readCategory(u("正会員"));
        rows[0].メールアドレス = u("aikawa@example.jp");
        rows[2].メールアドレス = u("ueda@example.jp");
        QVERIFY(CustomerMasterTable::replaceCategory(u("正会員"), rows));
        QVERIFY(copyData(data.folder(), program.filePath(u("data"))));
    }
    QVERIFY(installProgram(program.path()));
    const QString folder = program.filePath(u("out"));
    const QString mail = QDir(folder).filePath(u("メール"));
    QVERIFY(QDir().mkpath(folder));
    const Result refused = runProgram(program.path(), {u("--pdf"), program.filePath(u("a.pdf")), u("--mail-folder"), mail,
                                                       u("--paper"), u("A4 x 4"), u("--category"), u("正会員")});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains(u("--mail-folder には書き出すフォルダと --pdf-per-member を指定してください。")),
             qPrintable(refused.err));
    const Result done = runProgram(program.path(), {u("--pdf-per-member"), folder, u("--mail-folder"), mail, u("--paper"),
                                                    u("A4 x 4"), u("--category"), u("正会員"), u("--date"), u("2026-12-10")});
    QVERIFY2(done.exitCode == 0, qPrintable(done.err));
    const QStringList messages = {u("20261210_相川_一郎_No00041.eml"), u("20261210_上田__三郎__No00043.eml")};
    QStringList found = QDir(mail).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    found.sort();
    QStringList expected = messages;
    expected.sort();
    QCOMPARE(found, expected);
    const QStringList lines = done.out.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(6), (QStringList{QDir(mail).filePath(messages[0]), QDir(mail).filePath(messages[1])}));
    QVERIFY2(done.err.contains(u("メールアドレスのない会員（3 人）：井上 花子、江口 四郎、小野 五郎")), qPrintable(done.err));
}

// A sender address stored past the dialog's check (by another computer or tool) would go into
// every message's header: the run is refused before a number is issued or a file written.
void TestCommandLine::storedSenderRefusesAMailRunBeforeIssuing()
{
    QTemporaryDir program;
    {
        TestData data;
        arrange(u("西暦"));
        QVERIFY(MailTemplateTable::write(u("領収証"), u("本文"), u("kaikei@example.jp\r\nBcc: spy@evil.example"),
                                         MailTemplateTable::read()->version));
        QVERIFY(copyData(data.folder(), program.filePath(u("data"))));
    }
    QVERIFY(installProgram(program.path()));
    const QString folder = program.filePath(u("out"));
    const QString mail = program.filePath(u("メール"));
    QVERIFY(QDir().mkpath(folder));
    const Result refused = runProgram(program.path(), {u("--pdf-per-member"), folder, u("--mail-folder"), mail,
                                                       u("--paper"), u("A4 x 4"), u("--category"), u("正会員")});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(u("差出人のメールアドレス")), qPrintable(refused.err));
    QVERIFY(refused.out.isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!QFileInfo::exists(mail));
    const Result next = runProgram(program.path(), {u("--pdf"), program.filePath(u("a.pdf")), u("--paper"), u("A4 x 4"),
                                                     u("--category"), u("正会員")});
    QCOMPARE(next.out, u("00041 00045\n")); // nothing was issued by the refused run
}

// A seal stored with the settings prints from the command line too, once per file; --no-seal
// leaves it off and nothing else changes.
void TestCommandLine::sealAsInTheWindowUnlessLeftOff()
{
    QImage seal(180, 180, QImage::Format_ARGB32);
    seal.fill(QColor(200, 30, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    seal.save(&buffer, "PNG");
    QTemporaryDir program;
    {
        TestData data;
        arrange(u("西暦"));
        QVERIFY(WorkTableProtocol::registerSettings({u("みどり町内会"), u("東京都"), u("西暦"), 40},
                                                    SealRecord{u("png"), png, 200, true}));
        QVERIFY(copyData(data.folder(), program.filePath(u("data"))));
    }
    QVERIFY(installProgram(program.path()));
    const QStringList blank = {u("--paper"), u("A4 x 8"), u("--blank"), u("9"), u("--pdf")};
    const QString with = program.filePath(u("with.pdf"));
    const QString without = program.filePath(u("without.pdf"));
    QCOMPARE(runProgram(program.path(), blank + QStringList{with}).exitCode, 0);
    QCOMPARE(runProgram(program.path(), blank + QStringList{without, u("--no-seal")}).exitCode, 0);
    QCOMPARE(imageObjects(with, seal.size()), 1);
    QCOMPARE(imageObjects(without, seal.size()), 0);
    QCOMPARE(pdfText(without), pdfText(with));
}

void TestCommandLine::damageFoundAfterARunEndedWithoutClosing_data()
{
    QTest::addColumn<bool>("lockLeftBehind");
    QTest::newRow("closed as usual") << false;
    QTest::newRow("a run ended without closing") << true;
}

// A page of another category's members overwritten with zeros, where neither the header nor the
// schema shows it. Every page is read when the last run ended without closing (its lock left
// behind), as the window does, and the run refused before anything is written; after a run that
// closed, opening does not grow with the data.
void TestCommandLine::damageFoundAfterARunEndedWithoutClosing()
{
    QFETCH(bool, lockLeftBehind);
    QTemporaryDir program;
    installArranged(program, 3000, u("賛助会員"));
    const auto runOnce = [&](const QString& name) {
        return runProgram(program.path(), {u("--pdf"), program.filePath(name), u("--paper"), u("A4 x 4"), u("--category"),
                                           u("正会員")});
    };
    QCOMPARE(runOnce(u("first.pdf")).exitCode, 0); // the files are known in this place from now on
    if (lockLeftBehind) { // the window started on the data and killed
        QProcess window;
        window.setProcessEnvironment([] {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(u("QT_QPA_PLATFORM"), u("offscreen"));
            return environment;
        }());
        window.start(program.filePath(u("ledrium")), {});
        QVERIFY(window.waitForStarted());
        QFileInfo lock(program.filePath(u("data/Ledrium.lock")));
        QTRY_VERIFY_WITH_TIMEOUT((lock.refresh(), lock.exists() && lock.size() > 0), 20000);
        window.kill();
        QVERIFY(window.waitForFinished());
    }
    {
        QFile file(program.filePath(u("data/Ledrium.mdb")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray header = file.read(100);
        const qint64 pageSize = qFromBigEndian<quint16>(header.constData() + 16);
        QVERIFY(file.seek(file.size() - pageSize));
        QVERIFY(file.write(QByteArray(pageSize, '\0')) == pageSize);
    }
    const Result second = runOnce(u("second.pdf"));
    QCOMPARE(second.exitCode != 0, lockLeftBehind);
    QCOMPARE(QFileInfo::exists(program.filePath(u("second.pdf"))), !lockLeftBehind);
    if (lockLeftBehind)
        QVERIFY2(second.err.contains(u("壊れています")), qPrintable(second.err));
}

void TestCommandLine::fullDiskAnywhereRefusesTheRun_data()
{
    // The disk's room in pages: a share of the pages the whole file takes, less some pages.
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("pagesShort");
    QTest::addColumn<bool>("fits");
    QTest::newRow("room for a page") << 0 << -1 << false;
    QTest::newRow("a quarter") << 25 << 0 << false;
    QTest::newRow("half") << 50 << 0 << false;
    QTest::newRow("three quarters") << 75 << 0 << false;
    QTest::newRow("all but the last 16 KiB") << 100 << 4 << false;
    QTest::newRow("all but the last 8 KiB") << 100 << 2 << false;
    QTest::newRow("all but the last page") << 100 << 1 << false;
    QTest::newRow("room enough") << 200 << 0 << true;
}

// A disk that fills at any point of the output, its very end included, refuses the run: no
// file is left, the numbers are void, nothing is kept; the run succeeds only with a whole file.
void TestCommandLine::fullDiskAnywhereRefusesTheRun()
{
    QFETCH(int, percent);
    QFETCH(int, pagesShort);
    QFETCH(bool, fits);
    QTemporaryDir program;
    installArranged(program);
    const QStringList arguments = {u("--paper"), u("A4 x 4"), u("--category"), u("正会員")};
    // The run's file where there is room: its size, and the first five numbers issued.
    const Result measured = runProgram(program.path(), QStringList{u("--pdf"), program.filePath(u("whole.pdf"))} + arguments);
    QCOMPARE(measured.exitCode, 0);
    const qint64 wholePages = (QFileInfo(program.filePath(u("whole.pdf"))).size() + DiskPage - 1) / DiskPage;
    const QString archive = program.filePath(u("data/") + PdfArchive::folderName());
    const QMap<QString, QByteArray> keptBefore = filesUnder(archive);

    SmallDisk disk(std::max<qint64>(1, wholePages * percent / 100 - pagesShort) * DiskPage);
    if (!disk.mounted())
        QSKIP("a small file system of its own needs root and tmpfs");
    const QString pdf = disk.filePath(u("r.pdf"));
    const Result result = runProgram(program.path(), QStringList{u("--pdf"), pdf} + arguments);
    const QStringList states = registerStates(program.filePath(u("data"))).mid(5);
    if (result.exitCode == 0) {
        QVERIFY2(fits, "a run without room for its file was reported done");
        QCOMPARE(pdfPages(pdf), 2);
        QCOMPARE(states, QStringList(5, u("発行")));
        return;
    }
    QVERIFY2(!fits, qPrintable(result.err));
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(u("ディスクの空き")), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    QCOMPARE(entriesOf(disk.path()), QStringList());
    QCOMPARE(states, QStringList(5, u("無効")));
    QCOMPARE(filesUnder(archive), keptBefore);
}

void TestCommandLine::failedRunLeavesTheOldFile_data()
{
    QTest::addColumn<bool>("archiveDiskFull"); // else the month's folder cannot be made
    QTest::newRow("the archive's month folder cannot be made") << false;
    QTest::newRow("the archive's disk is full") << true;
}

// A run whose file cannot be kept in the archive is refused, and the file that stood at its
// target stands there still, byte for byte; no staging is left beside it.
void TestCommandLine::failedRunLeavesTheOldFile()
{
    QFETCH(bool, archiveDiskFull);
    SmallDisk archiveDisk(2 * DiskPage);
    if (archiveDiskFull && !archiveDisk.mounted())
        QSKIP("a small file system of its own needs root and tmpfs");
    QTemporaryDir program;
    {
        TestData data;
        arrange(u("西暦"));
        if (archiveDiskFull)
            QVERIFY(ArchiveFolder::write(Connections::mainDb(), archiveDisk.path()));
        QVERIFY(copyData(data.folder(), program.filePath(u("data"))));
    }
    QVERIFY(installProgram(program.path()));
    if (!archiveDiskFull) { // a file where the month's folder would be
        QVERIFY(QDir().mkpath(program.filePath(u("data/") + PdfArchive::folderName())));
        QFile blocking(program.filePath(u("data/") + PdfArchive::folderName() + u("/") + thisMonth()));
        QVERIFY(blocking.open(QIODevice::WriteOnly));
    }
    const QString folder = program.filePath(u("out"));
    QVERIFY(QDir().mkpath(folder));
    const QByteArray old = "%PDF-1.4\n% the treasurer's earlier file\n";
    {
        QFile file(QDir(folder).filePath(u("r.pdf")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    const Result result = runProgram(program.path(), {u("--pdf"), QDir(folder).filePath(u("r.pdf")), u("--paper"),
                                                      u("A4 x 4"), u("--category"), u("正会員")});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(u("保存用")), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    QCOMPARE(filesUnder(folder), (QMap<QString, QByteArray>{{u("r.pdf"), old}}));
    QCOMPARE(entriesOf(folder), QStringList{u("r.pdf")});
    QCOMPARE(registerStates(program.filePath(u("data"))), QStringList(5, u("無効")));
}

void TestCommandLine::archiveIsNoOutputTarget_data()
{
    // MONTH stands for the month folder of the kept copies; a link is made first when named.
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("linkTo");
    const QString archive = u("data/") + PdfArchive::folderName();
    QTest::newRow("a kept copy") << u("--pdf") << archive + u("/MONTH/first.pdf") << QString() << QString();
    QTest::newRow("a new file in the archive") << u("--pdf") << archive + u("/MONTH/new.pdf") << QString() << QString();
    QTest::newRow("a link to a kept copy") << u("--pdf") << u("link.pdf") << u("link.pdf") << archive + u("/MONTH/first.pdf");
    QTest::newRow("through a linked archive folder") << u("--pdf") << u("kept/MONTH/first.pdf") << u("kept") << archive;
    QTest::newRow("the archive folder itself") << u("--pdf") << archive << QString() << QString();
    QTest::newRow("members' files into the archive") << u("--pdf-per-member") << archive << QString() << QString();
    QTest::newRow("members' files into a month of it") << u("--pdf-per-member") << archive + u("/MONTH") << QString() << QString();
    QTest::newRow("members' files through a link") << u("--pdf-per-member") << u("kept/MONTH") << u("kept") << archive;
}

// The archive of kept copies is the program's own: no output goes into it, under any name,
// and the refusal comes before any number is issued.
void TestCommandLine::archiveIsNoOutputTarget()
{
    QFETCH(QString, option);
    QFETCH(QString, target);
    QFETCH(QString, link);
    QFETCH(QString, linkTo);
    target.replace(u("MONTH"), thisMonth());
    linkTo.replace(u("MONTH"), thisMonth());
    QTemporaryDir program;
    installArranged(program);
    QDir::setCurrent(program.path());
    const QStringList arguments = {u("--paper"), u("A4 x 4"), u("--category"), u("正会員")};
    QCOMPARE(runProgram(program.path(), QStringList{u("--pdf"), u("first.pdf")} + arguments).exitCode, 0);
    if (!link.isEmpty())
        QVERIFY(QFile::link(linkTo, link));
    const QString archive = program.filePath(u("data/") + PdfArchive::folderName());
    const QMap<QString, QByteArray> kept = filesUnder(archive);
    QVERIFY(kept.contains(thisMonth() + u("/first.pdf")));

    const Result result = runProgram(program.path(), QStringList{option, target} + arguments);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(u("控えを保存するフォルダ")), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    QCOMPARE(filesUnder(archive), kept);
    const Result next = runProgram(program.path(), QStringList{u("--pdf"), u("next.pdf")} + arguments);
    QCOMPARE(next.out, u("00046 00050\n")); // nothing was issued by the refused run
}

void TestCommandLine::killAtAnyStepLeavesNoFileForAVoidNumber_data()
{
    QTest::addColumn<bool>("perMember");
    QTest::addColumn<QString>("step"); // what the test sees when it kills the run
    for (const bool perMember : {false, true})
        for (const char* step : {"drawing", "keeping", "placing"})
            QTest::addRow("%s, %s", perMember ? "a file per member" : "one file", step) << perMember << u(step);
}

// A run killed at any step, then a start: no file where the user looks carries a void number,
// no hidden folder is left beside them, and every receipt the register calls issued has its
// kept copy, whole.
void TestCommandLine::killAtAnyStepLeavesNoFileForAVoidNumber()
{
    QFETCH(bool, perMember);
    QFETCH(QString, step);
    QTemporaryDir program;
    installArranged(program, 55);
    const QString out = program.filePath(u("out"));
    QVERIFY(QDir().mkpath(out));
    const QString archive = program.filePath(u("data/") + PdfArchive::folderName());
    const auto seen = [&] {
        if (step == u("drawing"))
            return !QDir(out).entryList({u(".ledrium-*")}, QDir::Dirs | QDir::Hidden).isEmpty();
        if (step == u("keeping"))
            return QDirIterator(archive, QDir::Files, QDirIterator::Subdirectories).hasNext();
        return !QDir(out).entryList(QDir::Files).isEmpty(); // a file where the user looks
    };
    QProcess run;
    run.start(program.filePath(u("ledrium")), {perMember ? u("--pdf-per-member") : u("--pdf"),
                                               perMember ? out : out + u("/r.pdf"), u("--paper"), u("A4 x 4"),
                                               u("--category"), u("正会員")});
    QVERIFY(run.waitForStarted());
    while (run.state() == QProcess::Running && !seen())
        QThread::usleep(200);
    ::kill(static_cast<pid_t>(run.processId()), SIGKILL);
    run.waitForFinished();

    const Result start = runProgram(program.path(), {u("--pdf"), program.filePath(u("blank.pdf")), u("--paper"),
                                                     u("A4 x 4"), u("--blank"), u("1")});
    QVERIFY2(start.exitCode == 0, qPrintable(start.err));
    QHash<qint64, QString> stateOf;
    for (const QStringList& row : registerRows(program.filePath(u("data")), u("領収証番号, 状態, 保存ファイル, sha256"))) {
        stateOf.insert(row.at(0).toLongLong(), row.at(1));
        QVERIFY2(row.at(1) != u("出力中"), qPrintable(row.join(u' ')));
        if (row.at(1) == u("発行"))
            QCOMPARE(PdfArchive::sha256Of(QDir(archive).filePath(row.at(2))), row.at(3));
    }
    for (const QString& file : QDir(out).entryList(QDir::Files))
        for (const QString& number : numbersIn(QDir(out).filePath(file)))
            QVERIFY2(stateOf.value(number.toLongLong()) == u("発行"), qPrintable(file + u' ' + stateOf.value(number.toLongLong())));
    QCOMPARE(QDir(out).entryList({u(".ledrium-*")}, QDir::AllEntries | QDir::Hidden), QStringList());
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
