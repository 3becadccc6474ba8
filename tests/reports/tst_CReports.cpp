/*
 * Builds reports through CReports with a scripted writer and a fixed clock, then checks them in
 * several ways: byte for byte against approved RTF, line by line as the text CRtfReader makes of
 * it, and by the position of figures on the laid-out page. The Fill helpers supply the inputs, and
 * Lines, Section and LoadProfileLines cut the text into comparable pieces. Failures are switched
 * on in the writer, and the tests then look at the returned text, the pending log lines and the
 * count of open documents. The LibreOffice tests send the same RTF through external programs, and
 * are skipped when no office program is found. init resets the locale and the log, which are
 * shared by the whole process.
 */
#include "CError.h"
#include "CLoadProfile.h"
#include "CMiscLoad.h"
#include "CMtrLoad.h"
#include "CReports.h"
#include "CRtfReader.h"
#include "CRtfWriter.h"
#include "mdlLog.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <QtTest>
#include <signal.h>
#include <unistd.h>

namespace {

// Our writer, with failures and a missing document on demand.
class ScriptedWriter : public CRtfWriter {
public:
    bool noDocument = false;
    QString failOnText; // an RcgInsertText whose text contains this fails
    // The number is an offset from the base for object errors: ObjectError(77) appears in the log
    // as -2147221427, which is -2147221504 + 77. The other scripted errors use 78 to 80, so an
    // expected log line shows which call failed.
    CError error{ObjectError(77), "ScriptedWriter::RcgInsertText", "The disk is full."};

    // The closing calls that fail.
    bool failGetData = false;
    bool failCopyBefore = false; // before any text is copied
    bool failCopyAfter = false;  // once the text is copied
    bool failEndDoc = false;     // once the document is released

    // A handle of 0 means that no document could be opened. The base call is left out in that
    // case, so nothing is opened that would have to be released.
    qint32 RcgNewDoc() override { return noDocument ? 0 : CRtfWriter::RcgNewDoc(); }
    void RcgInsertText(qint32 doc, const QString& text) override {
        // The test for an empty failOnText is needed because every string contains the empty
        // string: without it a writer with nothing scripted would fail on its first insert. The
        // match is case-sensitive, which lets a test pick one line, such as "genset rating"
        // without also hitting "Genset Rating @".
        if (!failOnText.isEmpty() && text.contains(failOnText))
            throw error;
        CRtfWriter::RcgInsertText(doc, text);
    }
    qint32 RcgGetData(qint32 doc, qint32* length) override {
        if (failGetData)
            throw CError(ObjectError(78), "ScriptedWriter::RcgGetData", "No data.");
        return CRtfWriter::RcgGetData(doc, length);
    }
    // The two switches leave the caller in different states. With failCopyBefore the buffer is
    // untouched when the error is raised; with failCopyAfter the base class has already done its
    // copy, so the text is there although the call failed. loadSummaryClosingFailures depends on
    // that difference.
    void RcgHandleToStr(QByteArray& buffer, qint32 length, qint32 dataHandle) override {
        if (failCopyBefore)
            throw CError(ObjectError(79), "ScriptedWriter::RcgHandleToStr", "Copy failed.");
        CRtfWriter::RcgHandleToStr(buffer, length, dataHandle);
        if (failCopyAfter)
            throw CError(ObjectError(79), "ScriptedWriter::RcgHandleToStr", "Copy failed.");
    }
    void RcgEndDoc(qint32 doc) override {
        // The base call comes first, so the document is already released when the scripted error
        // is raised. The failure then concerns only the reporting of the release, and
        // OpenDocuments still comes back to 0.
        CRtfWriter::RcgEndDoc(doc);
        if (failEndDoc)
            throw CError(ObjectError(80), "ScriptedWriter::RcgEndDoc", "Release failed.");
    }
};

// The moment at which the reports believe they are made; it prints as "March 7, 2024; 04:45:30
// PM". Without a fixed clock neither the approved files nor the comparisons of two reports would
// hold from one run to the next.
const QDateTime kNow(QDate(2024, 3, 7), QTime(16, 45, 30));

struct Builder {
    // Not owned. It points at the writer handed over to reports, so it may be used only while
    // reports is alive.
    ScriptedWriter* writer;
    std::unique_ptr<CReports> reports;
};

Builder MakeBuilder() {
    auto writer = std::make_unique<ScriptedWriter>();
    // The pointer has to be fetched before the move, since the unique_ptr is null afterwards. It
    // is the only way for a test to reach the failure switches once CReports holds the writer.
    ScriptedWriter* raw = writer.get();
    return {raw, std::make_unique<CReports>(std::move(writer), [] { return kNow; })};
}

// One recommended genset: 100 m and 20 degrees C reach the builder as feet and degrees F.
void FillRecommended(CReports& r) {
    // Braces and the backslash are control characters in RTF, so the name comes back intact only
    // if the writer escapes them and the reader undoes it. The customer name does the same for
    // characters outside ASCII, two of which are outside Latin-1 as well.
    r.SetProjectName("Bldg {A} \\ North");
    r.SetCustomer(QString("M\u00fcller \u2013 Nord \u03a9"));
    r.SetUserName("J. Smith");
    r.SetParallelSets(1);
    r.SetLLVoltage(480);
    r.SetConnCode(1);
    r.SetPhases(3);
    r.SetFrequency(60);
    r.SetAltRise(3);
    r.SetMetricUnits(false);
    r.SetAmbTemp(68);
    r.SetAltitude(328.084);
    r.SetTotalRunKW(100);
    r.SetPeakStartingKVA(300);
    r.SetProgVersion("8.0.0");
    r.SetCreatedDate(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    r.SetModifiedDate(QDateTime(QDate(2024, 3, 6), QTime(9, 0, 0)));
    r.SetAllowedFreqDip(10);
    r.SetAllowedVTHD(15);
    r.SetFreqDipEnabled(true);
    r.SetVTHDEnabled(true);
    r.SetDBVersion("3.12");
    r.SetModelNum("DSL150");
    r.SetAlternatorNum("UC274H");
    r.SetEngineNum("QSB7-G5");
    r.SetFuel(1);
    // Together with the peak of 300 kVA this gives 300 x 100 / 420 = 71.43 % of the available kVA;
    // the running load gives 100 x 100 / 141.7 = 70.57 % of the derated kW. A change to one of
    // these inputs shifts the expected percentages in several tests and in the approved files.
    r.SetAvailKVA35(420);
    r.SetRatedKW(150);
    r.SetDeratedKW(141.7);
    r.SetMaxVoltDip(18.2);
    r.SetMaxFreqDip(6.35);
    r.SetMaxVTHD(4.1);
    r.SetCalcVTHD(true);
}

// Two undersized gensets in parallel on a metric site.
void FillUndersized(CReports& r) {
    // The recommended inputs go in first and the differing ones are set over them, so this call
    // has to stay on top. Whatever is not overridden below, such as the engine number, the dates
    // and the frequency dip of 6.35, is the same in both fixtures.
    FillRecommended(r);
    r.SetParallelSets(2);
    r.SetMetricUnits(true);
    r.SetAltitude(100);
    r.SetAmbTemp(20);
    r.SetConnCode(2);
    r.SetTotalRunKW(300);
    r.SetPeakStartingKVA(900);
    r.SetModelNum("DSL100");
    r.SetFuel(2);
    r.SetRatedKW(100);
    r.SetDeratedKW(94.5);
    r.SetAvailKVA35(280);
    r.SetMaxVoltDip(41.25);
    r.SetFreqDipEnabled(false);
    r.SetCalcVTHD(false);
    // 0x213 is 0x200 + 0x010 + 0x002 + 0x001, which gives four sentences in the report: voltage
    // dip, alternator kVA, genset rating and engine starting power. They are printed in the
    // report's own order and not by the value of the bit.
    r.SetRejectionReason(0x213);
}

// Power is given per piece in watts. For the lights, 1500 W at a power factor of 0.75 is 2 kVA
// each, so a quantity of 3 appears in the summary as 4.50 kW and 6.00 kVA.
std::unique_ptr<CMiscLoad> Misc(const QString& name, double watts, double pf, int qty) {
    auto load = std::make_unique<CMiscLoad>();
    load->SetName(name);
    load->SetRunningRealPower(watts);
    load->SetRunningPowerFactor(pf);
    load->SetQuantity(qty);
    return load;
}

std::unique_ptr<CMtrLoad> Motor(const QString& name, double hp, double kw, double kva, double startKVA,
                                double startPF, bool loaded) {
    auto load = std::make_unique<CMtrLoad>();
    load->SetName(name);
    load->SetHP(hp);
    load->SetCodeLetter("G");
    // The arguments are in kW and kVA while the load takes watts and volt-amperes, hence the
    // factor of 1000. The running power factor is not set: it follows from the two powers, 40 / 50
    // = 0.80 for the fire pump. The starting kW follows from the starting kVA and power factor,
    // 300 x 0.4 = 120.
    load->SetRunningRealPower(kw * 1000);
    load->SetRunningAppPower(kva * 1000);
    load->SetStartingAppPower(startKVA * 1000);
    load->SetStartingPF(startPF);
    load->SetStartsLoaded(loaded);
    return load;
}

// Three steps: a loaded fire pump with three light fittings, an empty step, and an unloaded
// fan with a spare circuit of 0 W.
void FillProfile(CLoadProfile& profile) {
    profile.AddLoadStep("Life safety", 20, 0);
    profile.AddLoadStep("Spare step", 20, 0);
    profile.AddLoadStep("HVAC", 20, 0);
    profile.LoadStep(1).AddLoad(Motor("Fire pump", 50, 40, 50, 300, 0.4, true));
    profile.LoadStep(1).AddLoad(Misc("Lights", 1500, 0.75, 3));
    profile.LoadStep(3).AddLoad(Motor("Fan", 10, 8, 10, 60, 0.5, false));
    profile.LoadStep(3).AddLoad(Misc("Spare", 0, 1, 1));
}

void FillLoadSummary(CReports& r, const CLoadProfile& profile) {
    FillRecommended(r);
    r.SetLoadProfile(&profile);
    // Each list has one entry per load step, in step order, so all five have to grow with
    // FillProfile; a list that is too short ends the report with "Subscript out of range". The
    // second step has the largest distortion, 6.5 to 6.7, while the last has 3.2 to 3.44. That is
    // how a test can tell that the grand totals show the last step and not the maximum.
    r.SetStepVoltDips({10, 0, 12.5});
    r.SetStepFreqDips({4.25, 0, 3});
    r.SetStepVTHDs_A({4.0, 6.5, 3.2});
    r.SetStepVTHDs_B({4.1, 6.6, 3.3});
    r.SetStepVTHDs_C({4.2, 6.7, 3.44});
    r.SetFreqDipAvailable(true);
}

// Tabs and paragraph breaks survive in the plain text, so a table row can be compared as one
// string with \t between its cells. Fonts, weights and tab stops are lost here and have tests of
// their own.
QString Projection(const QString& rtf) {
    QTextDocument doc;
    CRtfReader::Read(rtf, doc);
    return doc.toPlainText();
}

QStringList Lines(const QString& rtf) {
    return Projection(rtf).split('\n');
}

const QString kRule(59, '_');

// The lines of the block that begins after the heading, up to the next rule.
QStringList Section(const QStringList& lines, const QString& heading) {
    // The heading must match a whole line. The block starts two lines further on, past the heading
    // and the empty line below it. A missing heading and a block without lines both give an empty
    // list, so a test that expects an empty block has to look for the heading itself, as
    // rejectionReasons does.
    const qsizetype at = lines.indexOf(heading);
    if (at < 0)
        return {};
    QStringList out;
    for (qsizetype i = at + 2; i < lines.size() && lines[i] != kRule; ++i)
        out.append(lines[i]);
    return out;
}

QString Golden(const QString& name) {
    return QStringLiteral(AMPELLO_GOLDEN_DIR "/") + name;
}

using Setup = std::function<void(CReports&)>;

// Runs a tool bounded in time, in a process group of its own so that a tool that hangs is ended
// with everything it started. "" when it ran and succeeded, otherwise what went wrong.
QString RunBounded(const QString& program, const QStringList& args, int timeoutMs,
                   QByteArray* output = nullptr,
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    // The output is stored before the exit code is examined, so a caller can receive output and an
    // error text together and has to judge by the returned string.
    QProcess p;
    p.setProcessEnvironment(env);
    // This runs in the child before the program starts and makes the child the leader of a new
    // process group whose id is its own pid. That is what allows the kill with a negative pid
    // below to reach helper processes too; soffice, for one, is a launcher that starts the real
    // program.
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return program + " did not start: " + p.errorString();
    if (!p.waitForFinished(timeoutMs)) {
        ::kill(-static_cast<pid_t>(p.processId()), SIGKILL);
        // After SIGKILL the process still has to be collected, or QProcess would be destroyed
        // while it counts as running. The wait is limited to 5 s, so even this path comes to an
        // end.
        p.waitForFinished(5000);
        return program + " took longer than " + QString::number(timeoutMs / 1000) + " s";
    }
    if (output)
        *output = p.readAllStandardOutput();
    // exitStatus is asked first because the exit code means nothing after a crash. Either case
    // returns what the program wrote to its error channel, which ends up in the test's failure
    // message.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return program + " failed: " + QString::fromLocal8Bit(p.readAllStandardError());
    return QString();
}

// Installations differ in the name of the command, so both are tried. The result is empty when
// neither is on the path, and the callers then skip their test instead of failing it.
QString OfficeProgram() {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    return soffice.isEmpty() ? QStandardPaths::findExecutable("libreoffice") : soffice;
}

// The RTF converted to PDF by LibreOffice; "" when that worked. LibreOffice writes its profile
// into HOME: it gets a home of its own for the whole run, since its first start is the slow one.
// A report already converted is not converted again, which keeps the run well inside the test's
// time limit.
QString ConvertToPdf(const QString& office, const QString& rtf, QString* pdf) {
    static QTemporaryDir home;
    // The key is the complete RTF text. Both LibreOffice tests make the same load summary from the
    // same fixture and the fixed clock, so the second finds the PDF of the first here. Both
    // statics live until the process ends, and the temporary folder with its PDFs goes with them.
    static QHash<QString, QString> converted;
    if (!home.isValid())
        return "no folder for LibreOffice";
    if (converted.contains(rtf)) {
        *pdf = converted.value(rtf);
        return QString();
    }
    // The number is the count of successful conversions so far: report0, report1 and so on. Two
    // different reports therefore do not overwrite each other's PDF in the shared folder.
    const QString name = "report" + QString::number(converted.size());
    QFile file(home.filePath(name + ".rtf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf.toLatin1()) != rtf.size())
        return "cannot write " + file.fileName();
    // Closing writes out what QFile still holds in its buffer. It has to happen before LibreOffice
    // starts, which would otherwise read a file that may be cut short.
    file.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    // Its decimal tabs align on its own locale's separator: it runs in the C locale that wrote
    // the report, whatever the machine's.
    env.insert("LC_ALL", "C.UTF-8");
    // The UserInstallation setting takes a URL and not a plain path, hence the conversion to the
    // file: form.
    const QString profile = QUrl::fromLocalFile(home.filePath("profile")).toString();
    const QString failed = RunBounded(office,
                                      {"--headless", "--norestore", "-env:UserInstallation=" + profile,
                                       "--convert-to", "pdf", "--outdir", home.path(), file.fileName()},
                                      120000, nullptr, env);
    if (!failed.isEmpty())
        return failed;
    *pdf = home.filePath(name + ".pdf");
    // An exit code of 0 does not prove that a PDF was written, so the file itself is looked for.
    // Only then is the report entered in the cache below; a failed conversion is tried again at
    // the next call.
    if (!QFile::exists(*pdf))
        return "LibreOffice made no PDF";
    converted.insert(rtf, *pdf);
    return QString();
}

// A word of a PDF page as pdftotext -bbox gives it: its left edge in points and its top.
struct PdfWord {
    double x;
    double y;
    QString text;
};

// The words of the pages, line by line from the top, each line from the left: the words of a
// line share their top. pdftotext gives them column by column.
QList<QList<PdfWord>> PdfLines(const QString& html) {
    // The raw string needs its own delimiter because the pattern contains a closing parenthesis
    // followed by a quote, which would end an ordinary raw string. The three captures are the left
    // edge, the top and the text of a word.
    static const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
    QList<QList<PdfWord>> lines;
    // Tops are measured from the head of each page, so the pages are handled one by one; otherwise
    // lines at the same height on two pages would merge. The part before the first page tag holds
    // no words and adds nothing.
    for (const QString& page : html.split("<page ")) {
        QList<PdfWord> words;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            words.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
        }
        // Tops that differ by no more than half a point count as the same line, and the left edge
        // then decides. For example, a word at top 100.3 and x 50 goes before one at top 100.0 and
        // x 200, although it stands slightly lower.
        std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
            return qAbs(a.y - b.y) > 0.5 ? a.y < b.y : a.x < b.x;
        });
        for (qsizetype i = 0; i < words.size(); ++i) {
            // A new line starts at the first word of a page and wherever the top jumps by more
            // than half a point from the word before. This works only on the sorted list and has
            // to use the same tolerance as the sort.
            if (i == 0 || qAbs(words[i].y - words[i - 1].y) > 0.5)
                lines.append(QList<PdfWord>());
            lines.back().append(words[i]);
        }
    }
    return lines;
}

// x of the start of each figure in a block: the text after each TAB that is not empty.
QList<double> FigureStarts(const QTextBlock& block) {
    // The document must already be laid out, because the positions come from the block's text
    // lines. Two tabs in a row mark an empty cell, which is skipped, and so is a tab at the end.
    // "Grand Totals\t52.50\t65.98\t0.80\t\t\t\t\t3.2%/3.3%/3.4%" therefore gives four positions.
    QList<double> xs;
    const QString text = block.text();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '\t' && text[i + 1] != '\t') {
            const int at = int(i + 1);
            xs << block.layout()->lineForTextPosition(at).cursorToX(at);
        }
    }
    return xs;
}

// "label: " and, for each figure, the heading column (1 "Qty", 2 running "kW" ... 9 "THD") that
// begins where it begins, or "?".
QString ColumnsOf(const QString& label, const QList<double>& heading, const QList<double>& figures,
                  double tolerance) {
    // Columns are numbered from 1 in the order of the heading row. With headings at 10, 20 and 30
    // and figures at 20.2 and 26, a tolerance of 0.5 gives "label: 2 ?". An empty heading list
    // makes every figure a "?", so a row met before its headings cannot pass by accident.
    QStringList columns;
    for (const double x : figures) {
        QString column = "?";
        for (qsizetype i = 0; i < heading.size(); ++i) {
            if (qAbs(heading[i] - x) < tolerance)
                column = QString::number(i + 1);
        }
        columns << column;
    }
    return label + ": " + columns.join(' ');
}

// The totals rows of the fixture's three steps: every figure under its own heading.
const QStringList kTotalsColumns{"Step Totals: 2 3 4 5 6 7 8 9", "Cum. Totals: 2 3 4",
                                 "Step Totals: 2 3 4 5 6 7 8 9", "Cum. Totals: 2 3 4",
                                 "Step Totals: 2 3 4 5 6 7 8 9", "Cum. Totals: 2 3 4",
                                 "Grand Totals: 2 3 4 9"};

} // namespace

// Lets a std::function travel through the data tables, where addColumn and QFETCH work with
// registered types. The macro specializes a template in the global namespace, so it has to stand
// outside the unnamed namespace above.
Q_DECLARE_METATYPE(Setup)

class tst_CReports : public QObject {
    Q_OBJECT
private slots:
    void init();
    void golden_data();
    void golden();
    void recommendedReportText();
    void searchFailureReportText();
    void undersizedReportText();
    void labelsBoldValuesPlain();
    void sizingBody_data();
    void sizingBody();
    void rejectionReasons_data();
    void rejectionReasons();
    void noReasonsIsTheSizingReportRetitled();
    void failedRejectionStepIsPassedOver();
    void noDocument();
    void unknownReportType();
    void failureGoesToTheLog_data();
    void failureGoesToTheLog();
    void searchFailureFailureReachesTheCaller();
    void logThatFailsDoesNotRaise();
    void storedTexts();
    void defaultsAndBrand();
    void inputsSurviveBetweenReports();
    void formatRatio_data();
    void formatRatio();
    void columnsLineUp();
    void libreOfficeReadsTheSameText_data();
    void libreOfficeReadsTheSameText();
    void loadSummaryColumnsLineUp();
    void libreOfficeLinesUpTheLoadSummary();
    void loadSummaryText();
    void loadSummaryUndersizedIsRetitled();
    void loadSummaryNotes_data();
    void loadSummaryNotes();
    void loadSummaryFailures_data();
    void loadSummaryFailures();
    void loadSummaryClosingFailures_data();
    void loadSummaryClosingFailures();
    void loadSummaryWithoutSteps();
};

// Qt Test calls this before each test function and before each row of its data. It also cleans up
// after a test that left early: a failed QCOMPARE returns at once, so a log sink or pending lines
// set up there could otherwise reach the next test. With no sink set, the tests read what was
// logged from PendingLogLines.
void tst_CReports::init() {
    QLocale::setDefault(QLocale::c());
    SetLogSink(nullptr);
    ClearPendingLogLines();
}

void tst_CReports::golden_data() {
    // kind chooses both fixture and report: 0 is the recommended sizing report, 1 the undersized
    // one, 2 the search failure report and 3 the load summary.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::newRow("recommended") << "recommended.rtf" << 0;
    QTest::newRow("undersized") << "undersized.rtf" << 1;
    QTest::newRow("search failure") << "search_failure.rtf" << 2;
    QTest::newRow("load summary") << "load_summary.rtf" << 3;
}

// Our own approved output of fixed inputs; AMPELLO_UPDATE_GOLDEN=1 writes it afresh.
void tst_CReports::golden() {
    QFETCH(QString, file);
    QFETCH(int, kind);
    Builder b = MakeBuilder();
    CLoadProfile profile;
    FillProfile(profile);
    kind == 1 ? FillUndersized(*b.reports) : FillRecommended(*b.reports);
    if (kind == 3)
        FillLoadSummary(*b.reports, profile);
    // The first argument of CreateReport is the report type, 0 for sizing and 1 for the load
    // summary; the second asks for the undersized variant. The search failure report has a method
    // of its own.
    const QString rtf = kind == 2   ? b.reports->CreateNoMatchReport()
                        : kind == 3 ? b.reports->CreateReport(1, false)
                                    : b.reports->CreateReport(0, kind == 1);
    QVERIFY(!rtf.isEmpty());
    const QByteArray bytes = rtf.toLatin1();
    QFile f(Golden(file));
    // In update mode the test returns before comparing anything, so a run with the variable set
    // says nothing about correctness. The new files have to be looked over before they are
    // accepted.
    if (qEnvironmentVariableIntValue("AMPELLO_UPDATE_GOLDEN") == 1) {
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return;
    }
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    QCOMPARE(bytes, f.readAll());
    // Checked apart from the approved file, so that a refreshed file in which the project name is
    // no longer escaped would still fail.
    QVERIFY(bytes.contains("Bldg \\{A\\} \\\\ North"));
    QVERIFY(PendingLogLines().isEmpty());
}

void tst_CReports::recommendedReportText() {
    Builder b = MakeBuilder();
    FillRecommended(*b.reports);
    // 100 kW x 100 / 141.7 kW = 70.57 %; 300 kVA x 100 / 420 kVA = 71.43 %.
    const QStringList expected{
        "Ampello",
        "Generator Set Sizing",
        "",
        "Project\t\tBldg {A} \\ North",
        QString("Customer\tM\u00fcller \u2013 Nord \u03a9"),
        kRule,
        "Generator Set",
        "",
        "Model No.\tDSL150\tGensets\t1",
        "Engine\tQSB7-G5 (Diesel)",
        "Alternator\tUC274H",
        kRule,
        "Performance Summary",
        "",
        "LN / LL Voltage\t277/480\tvolts\tAltitude\t328\tfeet",
        "Frequency\t60\thertz\tAmbient Temp.\t68\tF",
        "Phase(s)\t3\tphase",
        "",
        "Genset Rating @ 130C Rise\t150.00 kW",
        "Genset Derated Rating\t141.70 kW",
        "Total Running Power\t100.00 kW",
        "Percent of Available kW Used\t70.57 %",
        "",
        "Alternator Starting kVA\t420.00 kVA @ 35% dip",
        "Peak Starting kVA\t300.00 kVA",
        "Percent of Available kVA Used\t71.43 %",
        "",
        "Maximum Voltage Dip\t18.20 %",
        "Maximum Frequency Dip\t6.35 %\t( 10% allowed )",
        "Voltage THD\t4.10 %\t( 15% allowed )",
        kRule,
        "Informational",
        "",
        "Program Version\t8.0.0",
        "Database Version\t3.12",
        "",
        "Project Created\tMarch 5, 2024; 02:07:09 PM",
        "Project Last Saved\tMarch 6, 2024; 09:00:00 AM",
        "Report Created\tMarch 7, 2024; 04:45:30 PM",
        "",
        "Project Created By\tJ. Smith",
    };
    // The whole list is compared, so an extra, missing or moved line fails as well as a wrong
    // figure. The line-to-neutral voltage is 480 / 1.732 = 277 on connection code 1, and the
    // altitude of 328.084 feet is printed without decimals.
    QCOMPARE(Lines(b.reports->CreateReport(0, false)), expected);
}

void tst_CReports::searchFailureReportText() {
    Builder b = MakeBuilder();
    FillRecommended(*b.reports);
    const QStringList lines = Lines(b.reports->CreateNoMatchReport());
    const QStringList head{"Ampello",
                           "Search Failure Report",
                           "",
                           "Project\t\tBldg {A} \\ North",
                           QString("Customer\tM\u00fcller \u2013 Nord \u03a9"),
                           kRule,
                           "Suggestions",
                           ""};
    QCOMPARE(lines.mid(0, head.size()), head);
    // Exactly six body lines between the heading and the informational section's rule.
    const QStringList body{"No Generator Sets were found that meet your requirements.",
                           "(1) Check that the voltage/frequency/connection combination is available.",
                           "(2) Change the minimum/maximum allowed loading.",
                           "(3) Increase the allowed alternator temperature rise.",
                           "(4) Increase the maximum voltage or frequency dip.",
                           "(5) Increase the maximum Vthd."};
    QCOMPARE(Section(lines, "Suggestions"), body);
    // The section starts right after the 8 head lines and 6 body lines. The 11 lines counted below
    // are the rule, the heading, an empty line, two versions, an empty line, three dates, an empty
    // line and the creator.
    QCOMPARE(lines.value(head.size() + body.size()), kRule);
    QCOMPARE(lines.value(head.size() + body.size() + 1), QString("Informational"));
    QCOMPARE(lines.size(), head.size() + body.size() + 11);
    // Looks for the heading of the genset section, which has no place in this report. The line
    // break in the pattern matters: the first body line contains "Generator Sets", which must not
    // count as a match.
    QVERIFY(!Projection(b.reports->CreateNoMatchReport()).contains("Generator Set\n"));
}

void tst_CReports::undersizedReportText() {
    Builder b = MakeBuilder();
    FillUndersized(*b.reports);
    const QStringList lines = Lines(b.reports->CreateReport(0, true));
    QCOMPARE(lines.mid(0, 2), QStringList({"Ampello", "Undersized Generator Set"}));
    QVERIFY(lines.contains("Generator Sets"));
    QVERIFY(lines.contains("Engine\tQSB7-G5 (Nat. Gas)"));
    // 480 V on connection code 2: 240 V line to neutral.
    QVERIFY(lines.contains("LN / LL Voltage\t240/480\tvolts\tAltitude\t100\tmeters"));
    // 300 kW / 2 sets = 150 kW per set; 300 x 100 / (2 x 94.5) = 158.73 %.
    const QStringList performance{
        "Genset Rating @ 130C Rise\t100.00 kW",
        "Genset Derated Rating\t94.50 kW",
        "Total Running Power\t150.00 kW per set",
        "Percent of Available kW Used\t158.73 %",
        "",
        "Alternator Starting kVA\t280.00 kVA @ 35% dip",
        "Peak Starting kVA\t450.00 kVA per set",
        "Percent of Available kVA Used\t160.71 %",
        "",
        "Maximum Voltage Dip\t41.25 %",
        "Maximum Frequency Dip\t6.35 %\t( no restriction )",
        "Voltage THD\tN/A",
    };
    // mid(4) drops the voltage, frequency and phase lines and the empty line after them. The
    // starting load is 900 kVA / 2 sets = 450 per set, and 900 x 100 / (2 x 280) = 160.71 %.
    QCOMPARE(Section(lines, "Performance Summary").mid(4), performance);
    QCOMPARE(Section(lines, "Reasons for Rejection"),
             QStringList({"The engine does not have enough starting power.",
                          "The alternator does not have enough kVA to start at least one load step.",
                          "The genset rating has been exceeded.",
                          "The allowed voltage dip was exceeded on at least one load step."}));
    // Seven lines on from the heading: one empty line, four sentences and the rule come in
    // between. This proves that the reasons stand directly before the informational section.
    QCOMPARE(lines.at(lines.indexOf("Reasons for Rejection") + 7), QString("Informational"));
}

void tst_CReports::labelsBoldValuesPlain() {
    Builder b = MakeBuilder();
    FillRecommended(*b.reports);
    QTextDocument doc;
    CRtfReader::Read(b.reports->CreateReport(0, false), doc);
    // The position in the plain text is also the position in the document, so indexOf leads
    // straight to the paragraph. A fragment is a run of equal formatting, which is why two
    // fragments mean one bold label, its tab included, and one plain value.
    const QTextBlock row = doc.findBlock(doc.toPlainText().indexOf("Genset Derated Rating"));
    QList<QTextFragment> parts;
    for (auto it = row.begin(); !it.atEnd(); ++it)
        parts.append(it.fragment());
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0].text(), QString("Genset Derated Rating\t"));
    QCOMPARE(parts[0].charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(parts[1].charFormat().fontWeight(), int(QFont::Normal));
    QCOMPARE(parts[1].charFormat().fontFamilies().toStringList(), QStringList("Times New Roman"));
    QCOMPARE(parts[1].charFormat().fontPointSize(), 12.0);
    const QTextBlock heading = doc.findBlock(doc.toPlainText().indexOf("Performance Summary"));
    QVERIFY(heading.begin().fragment().charFormat().fontItalic());
    QCOMPARE(heading.begin().fragment().charFormat().fontPointSize(), 14.0);
    QCOMPARE(doc.begin().blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(doc.begin().begin().fragment().charFormat().fontPointSize(), 20.0);
}

void tst_CReports::sizingBody_data() {
    // Each row changes a few of the recommended inputs and names only the lines that must then
    // appear; the rest of the report is not examined. The setup functions run after
    // FillRecommended, so their values win.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("connection 1: LL / root 3")
        << Setup([](CReports&) {}) << QStringList("LN / LL Voltage\t277/480\tvolts\tAltitude\t328\tfeet");
    QTest::newRow("other connection: LL / 2")
        << Setup([](CReports& r) { r.SetConnCode(2); })
        << QStringList("LN / LL Voltage\t240/480\tvolts\tAltitude\t328\tfeet");
    QTest::newRow("metric units, rounded to whole numbers")
        << Setup([](CReports& r) {
               r.SetMetricUnits(true);
               r.SetAltitude(152.4);
               r.SetAmbTemp(21.1);
           })
        << QStringList({"LN / LL Voltage\t277/480\tvolts\tAltitude\t152\tmeters",
                        "Frequency\t60\thertz\tAmbient Temp.\t21\tC"});
    QTest::newRow("rise code outside 0 to 4")
        << Setup([](CReports& r) { r.SetAltRise(7); }) << QStringList("Genset Rating @ 0C Rise\t150.00 kW");
    QTest::newRow("rise code 0") << Setup([](CReports& r) { r.SetAltRise(0); })
                                 << QStringList("Genset Rating @ 80C Rise\t150.00 kW");
    // Load figures are divided by the number of sets, ratings are not: 300 kW / 2 = 150 kW per
    // set, and 300 x 100 / (2 x 200) = 75 %. For the starting load, 300 kVA / 2 = 150 and 300 x
    // 100 / (2 x 420) = 35.71 %.
    QTest::newRow("two sets: per set, one set's rating")
        << Setup([](CReports& r) {
               r.SetParallelSets(2);
               r.SetTotalRunKW(300);
               r.SetDeratedKW(200);
           })
        << QStringList({"Model No.\tDSL150\tGensets\t2", "Total Running Power\t150.00 kW per set",
                        "Percent of Available kW Used\t75.00 %", "Peak Starting kVA\t150.00 kVA per set",
                        "Percent of Available kVA Used\t35.71 %"});
    // A rating of 0 gives dashes for the percentage and the report is still made. Zero gensets in
    // parallel is a different case and ends the report, as failureGoesToTheLog shows.
    QTest::newRow("no derated rating")
        << Setup([](CReports& r) { r.SetDeratedKW(0); })
        << QStringList({"Genset Derated Rating\t0.00 kW", "Percent of Available kW Used\t---- %"});
    QTest::newRow("no starting kVA") << Setup([](CReports& r) { r.SetAvailKVA35(0); })
                                     << QStringList({"Alternator Starting kVA\t0.00 kVA @ 35% dip",
                                                     "Percent of Available kVA Used\t---- %"});
    QTest::newRow("limits off") << Setup([](CReports& r) {
        r.SetFreqDipEnabled(false);
        r.SetVTHDEnabled(false);
    })
                                << QStringList({"Maximum Frequency Dip\t6.35 %\t( no restriction )",
                                                "Voltage THD\t4.10 %\t( no restriction )"});
    QTest::newRow("no THD figures whatever the limit") << Setup([](CReports& r) {
        r.SetCalcVTHD(false);
        r.SetMaxVTHD(99);
    }) << QStringList("Voltage THD\tN/A");
    // The double nearest to 2.675 lies slightly below it, so plain two-digit formatting would give
    // 2.67; the report is expected to show 2.68. Likewise 12.5 has to become 13, where rounding
    // halves to even would give 12.
    QTest::newRow("halves round away from zero") << Setup([](CReports& r) {
        r.SetMaxVoltDip(2.675);
        r.SetAllowedFreqDip(12.5);
    }) << QStringList({"Maximum Voltage Dip\t2.68 %", "Maximum Frequency Dip\t6.35 %\t( 13% allowed )"});
    QTest::newRow("fuel outside 1 to 4")
        << Setup([](CReports& r) { r.SetFuel(0); }) << QStringList("Engine\tQSB7-G5 (Unknown)");
}

void tst_CReports::sizingBody() {
    QFETCH(Setup, setup);
    QFETCH(QStringList, lines);
    // The expected lines belong to the part that both variants share, so each row is checked
    // against the recommended and the undersized report. Each round gets a new builder, so nothing
    // carries over between them.
    for (const bool undersized : {false, true}) {
        Builder b = MakeBuilder();
        FillRecommended(*b.reports);
        setup(*b.reports);
        const QStringList got = Lines(b.reports->CreateReport(0, undersized));
        for (const QString& line : lines)
            QVERIFY2(got.contains(line), qPrintable(QString("missing: ") + line));
    }
}

void tst_CReports::rejectionReasons_data() {
    QTest::addColumn<int>("bits");
    QTest::addColumn<QStringList>("sentences");
    const QStringList all{"The engine does not have enough starting power.",
                          "The alternator does not have enough kVA to start at least one load step.",
                          "The genset rating has been exceeded.",
                          "At least one phase of the alternator is overloaded.",
                          "The user specified max. loading was exceeded.",
                          "The allowed VTHD on at least one phase was exceeded.",
                          "The allowed voltage dip was exceeded on at least one load step.",
                          "The allowed frequency dip was exceeded on at least one load step.",
                          "At least one load step exceeded the genset's one step load capability."};
    // 0x3BF is all ten bits up to 0x200 except 0x040, which has no sentence. The sentences do not
    // follow the numeric order of the bits: 0x010 comes second, and 0x200 stands before 0x080 and
    // 0x100.
    QTest::newRow("all nine, in order") << 0x3BF << all;
    QTest::newRow("0x213") << 0x213 << QStringList({all[0], all[1], all[2], all[6]});
    QTest::newRow("below minimum loading alone: heading only") << 0x040 << QStringList();
    QTest::newRow("bits above 0x200 ignored") << (0x400 | 0x800 | 0x004) << QStringList(all[3]);
    QTest::newRow("frequency dip and one-step load") << 0x180 << QStringList({all[7], all[8]});
    // Each bit's own sentence, so that no two can change places unnoticed.
    const int bits[] = {0x001, 0x010, 0x002, 0x004, 0x008, 0x020, 0x200, 0x080, 0x100};
    for (int i = 0; i < 9; ++i)
        QTest::addRow("bit 0x%03x alone", bits[i]) << bits[i] << QStringList(all[i]);
}

void tst_CReports::rejectionReasons() {
    QFETCH(int, bits);
    QFETCH(QStringList, sentences);
    Builder b = MakeBuilder();
    FillRecommended(*b.reports);
    b.reports->SetRejectionReason(bits);
    const QStringList lines = Lines(b.reports->CreateReport(0, true));
    const qsizetype heading = lines.indexOf("Reasons for Rejection");
    // indexOf gives -1 for a missing heading, so this has to pass before the lines above the
    // heading are read. It also covers the row without sentences, where Section alone could not
    // tell an empty block from an absent one.
    QVERIFY(heading > 0);
    QCOMPARE(lines[heading - 1], kRule);
    QCOMPARE(lines[heading - 2], QString("Voltage THD\t4.10 %\t( 15% allowed )"));
    QCOMPARE(Section(lines, "Reasons for Rejection"), sentences);
    // A recommended genset's report never reads the reasons.
    QVERIFY(!Projection(b.reports->CreateReport(0, false)).contains("Rejection"));
}

void tst_CReports::noReasonsIsTheSizingReportRetitled() {
    Builder b = MakeBuilder();
    FillRecommended(*b.reports);
    b.reports->SetRejectionReason(0);
    // With no reason bits the whole section disappears, heading included, unlike 0x040 alone,
    // which leaves the heading. The comparison uses the RTF itself and not its text, so the
    // formatting has to agree too once the title is exchanged.
    QString undersized = b.reports->CreateReport(0, true);
    QVERIFY(undersized.contains("Undersized Generator Set"));
    undersized.replace("Undersized Generator Set", "Generator Set Sizing");
    QCOMPARE(undersized, b.reports->CreateReport(0, false));
}

void tst_CReports::failedRejectionStepIsPassedOver() {
    Builder b = MakeBuilder();
    FillRecommended(*b.reports);
    b.reports->SetRejectionReason(0x213);
    // Hits just the sentence "The genset rating has been exceeded."; the performance line begins
    // with a capital "Genset Rating" and is not affected. The other three sentences and the later
    // sections still follow, and nothing is logged.
    b.writer->failOnText = "genset rating";
    const QStringList lines = Lines(b.reports->CreateReport(0, true));
    QCOMPARE(Section(lines, "Reasons for Rejection"),
             QStringList({"The engine does not have enough starting power.",
                          "The alternator does not have enough kVA to start at least one load step.",
                          "The allowed voltage dip was exceeded on at least one load step."}));
    QVERIFY(lines.contains("Informational"));
    QVERIFY(PendingLogLines().isEmpty());
}

void tst_CReports::noDocument() {
    Builder b = MakeBuilder();
    FillRecommended(*b.reports);
    // Without a document each report comes back as an empty string and the log stays empty, so a
    // caller cannot tell the cause from the log in this case.
    b.writer->noDocument = true;
    QCOMPARE(b.reports->CreateReport(0, false), QString());
    QCOMPARE(b.reports->CreateReport(0, true), QString());
    QCOMPARE(b.reports->CreateNoMatchReport(), QString());
    QCOMPARE(b.reports->CreateReport(1, false), QString());
    QCOMPARE(b.reports->CreateReport(1, true), QString());
    QVERIFY(PendingLogLines().isEmpty());
}

void tst_CReports::unknownReportType() {
    // No inputs are filled in, because an unknown type is answered before they matter. The answer
    // is a message in place of a report and not an empty string, and no document is left open.
    Builder b = MakeBuilder();
    const QString text = "DEBUG: Unknown report type. (CReports::CreateReport)";
    QCOMPARE(b.reports->CreateReport(2, false), text);
    QCOMPARE(b.reports->CreateReport(2, true), text);
    QCOMPARE(b.reports->CreateReport(-1, false), text);
    QCOMPARE(b.writer->OpenDocuments(), 0);
}

void tst_CReports::failureGoesToTheLog_data() {
    QTest::addColumn<bool>("undersized");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("logged");
    // A logged entry is the source of the error, a line break, then the number and the
    // description. A writer error keeps the writer's method as its source, while an error that
    // arises in the report code itself, such as the division by zero, names the build method. This
    // is why the two variants log different sources below.
    const QString writerFailure = "ScriptedWriter::RcgInsertText\r\n-2147221427 : The disk is full.";
    QTest::newRow("library fails in the genset section") << false << Setup([](CReports&) {}) << writerFailure;
    QTest::newRow("library fails in the informational section, undersized")
        << true << Setup([](CReports&) {}) << writerFailure;
    QTest::newRow("no gensets in parallel: division by zero")
        << false << Setup([](CReports& r) { r.SetParallelSets(0); })
        << "CReports::BuildSizingReport\r\n11 : Division by zero";
    QTest::newRow("no gensets in parallel, undersized")
        << true << Setup([](CReports& r) { r.SetParallelSets(0); })
        << "CReports::BuildUndersizedSizingReport\r\n11 : Division by zero";
}

void tst_CReports::failureGoesToTheLog() {
    QFETCH(bool, undersized);
    QFETCH(Setup, setup);
    QFETCH(QString, logged);
    Builder b = MakeBuilder();
    FillRecommended(*b.reports);
    setup(*b.reports);
    // The failing text is chosen by variant so that one row breaks early, in the genset section,
    // and the other late, in the informational section. In both cases a document is already open,
    // and it must be released.
    if (logged.startsWith("ScriptedWriter"))
        b.writer->failOnText = undersized ? "Program Version" : "Model No.";
    QCOMPARE(b.reports->CreateReport(0, undersized), QString());
    QCOMPARE(PendingLogLines(), QStringList(logged));
    QCOMPARE(b.writer->OpenDocuments(), 0); // the failed document is released
}

void tst_CReports::searchFailureFailureReachesTheCaller() {
    Builder b = MakeBuilder();
    // The text belongs to the third suggestion, so the document is already partly written when the
    // error is raised. Unlike CreateReport, this method passes the error on instead of logging it,
    // yet it still has to release the document first, as the last check shows.
    b.writer->failOnText = "(3)";
    try {
        b.reports->CreateNoMatchReport();
        QFAIL("no error raised");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ObjectError(77));
        // The caller logs it the way the other reports do.
        CReports::LogReportFailure(e);
    }
    QCOMPARE(PendingLogLines(),
             QStringList("ScriptedWriter::RcgInsertText\r\n-2147221427 : The disk is full."));
    QCOMPARE(b.writer->OpenDocuments(), 0);
}

void tst_CReports::logThatFailsDoesNotRaise() {
    int calls = 0;
    // The sink itself raises an error, as a log that cannot write its file would. Two calls are
    // expected, one from the failed report and one from the direct LogReportFailure, and neither
    // may let the error out.
    SetLogSink([&](const QString&) {
        ++calls;
        throw CError(75, "frmErrLog::LogMessage", "Path/File access error");
    });
    Builder b = MakeBuilder();
    FillRecommended(*b.reports);
    b.writer->failOnText = "Alternator";
    QCOMPARE(b.reports->CreateReport(0, false), QString());
    CReports::LogReportFailure(CError(5, "x", "y"));
    QCOMPARE(calls, 2);
    // The sink refers to the local variable calls, so it has to be removed before the function
    // ends.
    SetLogSink(nullptr);
}

void tst_CReports::storedTexts() {
    CReports r;
    // Before SetFuel the text is empty, not "Unknown". This is why the engine line of a report
    // without inputs reads "Engine\t ()", as defaultsAndBrand expects.
    QCOMPARE(r.FuelType(), QString());
    const QList<std::pair<int, QString>> fuels{{0, "Unknown"},  {1, "Diesel"},  {2, "Nat. Gas"}, {3, "L.P."},
                                               {4, "Gasoline"}, {5, "Unknown"}, {-1, "Unknown"}};
    for (const auto& [code, text] : fuels) {
        r.SetFuel(code);
        QCOMPARE(r.FuelType(), text);
    }
    r.SetModelNum("M");
    r.SetAlternatorNum("A");
    QCOMPARE(r.ModelNum(), QString("M"));
    QCOMPARE(r.AlternatorNum(), QString("A"));
}

void tst_CReports::defaultsAndBrand() {
    Builder b = MakeBuilder();
    // No setter has been called, so the genset count and the ratings are still 0. The report is
    // made all the same, with dashes for the percentage, whereas a count of 0 together with
    // filled-in ratings ends in a division by zero.
    QStringList lines = Lines(b.reports->CreateReport(0, false));
    QVERIFY(lines.contains("Project Created\tJanuary 1, 2000; 12:00:00 AM"));
    QVERIFY(lines.contains("Project Last Saved\tJanuary 1, 2000; 12:00:00 AM"));
    QVERIFY(lines.contains("Program Version\t0.0.0"));
    QVERIFY(lines.contains("Database Version\t0.00"));
    QVERIFY(lines.contains("Generator Sets")); // no sets in parallel yet
    QVERIFY(lines.contains("Engine\t ()"));
    QVERIFY(lines.contains("Percent of Available kW Used\t---- %"));
    // The brand changes the first line of every kind of report tried here, including the search
    // failure report, which is built by a separate method.
    b.reports->SetBrandLabel(1);
    QCOMPARE(Lines(b.reports->CreateReport(0, false)).first(), QString("Loadmark"));
    QCOMPARE(Lines(b.reports->CreateReport(0, true)).first(), QString("Loadmark"));
    QCOMPARE(Lines(b.reports->CreateNoMatchReport()).first(), QString("Loadmark"));
}

void tst_CReports::inputsSurviveBetweenReports() {
    Builder b = MakeBuilder();
    FillUndersized(*b.reports);
    // Making a report must not alter the inputs. A search failure report comes in between, and the
    // RTF is compared in full, so a changed input or leftover formatting would show.
    const QString first = b.reports->CreateReport(0, true);
    b.reports->CreateNoMatchReport();
    QCOMPARE(b.reports->CreateReport(0, true), first);
}

void tst_CReports::formatRatio_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 / 3") << 1.0 << 3.0 << "0.33";
    QTest::newRow("1 / 0") << 1.0 << 0.0 << "?.??";
    QTest::newRow("0 / 0") << 0.0 << 0.0 << "?.??";
    QTest::newRow("out of range") << 1e308 << 1e-10 << "?.??";
    QTest::newRow("negative") << -1.0 << 8.0 << "-0.13";
}

void tst_CReports::formatRatio() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(QString, text);
    QCOMPARE(CReports::FormatRatio(a, b), text);
}

// Laid out with the metric-compatible fonts, the columns fall where the tab stops put them.
void tst_CReports::columnsLineUp() {
    Builder b = MakeBuilder();
    FillRecommended(*b.reports);
    b.reports->SetDeratedKW(0); // "---- %" on a decimal stop
    QTextDocument doc;
    CRtfReader::Read(b.reports->CreateReport(0, false), doc);
    // The margin is set to 0 so that x counts from the edge of the text, as the tab stops do. The
    // width is the page less both margins; dividing by 15 turns the writer's units into those of
    // the layout, so the stop at 3787 is expected at 252.47.
    doc.setDocumentMargin(0);
    doc.setTextWidth((CRtfWriter::kPageWidth - 2 * CRtfWriter::kMargin) / 15.0);
    // Asking for the size forces the whole document to be laid out. Until that is done the blocks
    // have no lines, and the positions read below would not exist.
    doc.documentLayout()->documentSize();
    const QString plain = doc.toPlainText();
    // x of the character at offset within the line that starts with prefix.
    const auto x = [&](const QString& prefix, const QString& marker, bool after) {
        // The line break in the search ties the prefix to the start of a line, so the same words
        // inside another line are not found. The marker is searched from behind the prefix; after
        // = true measures its right edge instead of its left.
        const qsizetype start = plain.indexOf("\n" + prefix) + 1;
        const QTextBlock block = doc.findBlock(start);
        const qsizetype at = block.text().indexOf(marker, prefix.size()) + (after ? marker.size() : 0);
        return block.layout()->lineAt(0).cursorToX(int(at));
    };
    const double stop = 3787 / 15.0;
    // On a decimal tab the point itself stands on the stop. Text without a point, such as "----
    // %", ends there instead, which is why the third check measures behind the percent sign.
    QVERIFY(qAbs(x("Genset Rating", ".", false) - stop) < 0.5);
    QVERIFY(qAbs(x("Alternator Starting", ".", false) - stop) < 0.5);
    QVERIFY(qAbs(x("Percent of Available kW", " %", true) - stop) < 0.5);
    // The project block lines up on the default stops.
    QCOMPARE(x("Project", "Bldg", false), x("Customer", "M", false));
    // These columns are aligned on the right: the end of "/480" and the end of "328" stand on
    // their stops, whatever the number of digits.
    QVERIFY(qAbs(x("LN / LL", "/480", true) - 2966 / 15.0) < 0.5);
    QVERIFY(qAbs(x("LN / LL", "328", true) - 6307 / 15.0) < 0.5);
    // The rule fits on one line.
    QCOMPARE(doc.findBlock(plain.indexOf(kRule)).layout()->lineCount(), 1);
}

void tst_CReports::libreOfficeReadsTheSameText_data() {
    QTest::addColumn<int>("report");
    QTest::newRow("undersized genset sizing") << 0;
    QTest::newRow("load summary") << 1;
}

// A word processor of its own reads our file word for word as our view does.
void tst_CReports::libreOfficeReadsTheSameText() {
    QFETCH(int, report);
    const QString office = OfficeProgram();
    if (office.isEmpty())
        QSKIP("LibreOffice is not installed (tools/ampello.sh installs libreoffice-writer-nogui)");
    Builder b = MakeBuilder();
    CLoadProfile profile;
    FillProfile(profile);
    // The row's number serves as the report type, and type 0 is also made in its undersized
    // variant. Between them, the two rows cover the rejection reasons and the load table.
    report == 0 ? FillUndersized(*b.reports) : FillLoadSummary(*b.reports, profile);
    const QString rtf = b.reports->CreateReport(report, report == 0);
    QString pdf;
    const QString converted = ConvertToPdf(office, rtf, &pdf);
    QVERIFY2(converted.isEmpty(), qPrintable(converted));
    QByteArray text;
    const QString failed = RunBounded("pdftotext", {"-layout", pdf, "-"}, 60000, &text);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // Both texts are reduced to words with single spaces, since the PDF text fills columns with
    // blanks where ours has tabs. Spelling and order are compared here; the positions have their
    // own tests.
    const auto words = [](const QString& s) { return s.simplified().split(' ', Qt::SkipEmptyParts); };
    QCOMPARE(words(QString::fromUtf8(text)), words(Projection(rtf)));
}

// Every figure of the load summary's totals rows stands under its own heading, in our view.
void tst_CReports::loadSummaryColumnsLineUp() {
    Builder b = MakeBuilder();
    CLoadProfile profile;
    FillProfile(profile);
    FillLoadSummary(*b.reports, profile);
    QTextDocument doc;
    CRtfReader::Read(b.reports->CreateReport(1, false), doc);
    doc.setDocumentMargin(0);
    doc.setTextWidth((CRtfWriter::kPageWidth - 2 * CRtfWriter::kMargin) / 15.0);
    doc.documentLayout()->documentSize();
    QList<double> heading;
    QStringList rows;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QString label = text.section('\t', 0, 0);
        // This is the second heading row; the first begins with two tabs and is not taken. The
        // headings are met before the totals rows, so heading is filled by the time the rows need
        // it.
        if (text.startsWith("\tQty\t")) {
            heading = FigureStarts(block);
            // Our reader puts the headings on their stops.
            QCOMPARE(heading.size(), 9);
            QVERIFY(qAbs(heading[0] - 907 / 15.0) < 0.5);
            QVERIFY(qAbs(heading[8] - 7920 / 15.0) < 0.5);
        } else if (label.endsWith(" Totals")) {
            // A wrapped row would have figures on a second line, whose x starts again from the
            // left and could match a heading by chance.
            QCOMPARE(block.layout()->lineCount(), 1);
            rows << ColumnsOf(label, heading, FigureStarts(block), 0.5);
        }
    }
    QCOMPARE(rows, kTotalsColumns);
}

// The same, as LibreOffice lays the file out.
void tst_CReports::libreOfficeLinesUpTheLoadSummary() {
    const QString office = OfficeProgram();
    if (office.isEmpty())
        QSKIP("LibreOffice is not installed (tools/ampello.sh installs libreoffice-writer-nogui)");
    Builder b = MakeBuilder();
    CLoadProfile profile;
    FillProfile(profile);
    FillLoadSummary(*b.reports, profile);
    QString pdf;
    const QString converted = ConvertToPdf(office, b.reports->CreateReport(1, false), &pdf);
    QVERIFY2(converted.isEmpty(), qPrintable(converted));
    QByteArray html;
    const QString failed = RunBounded("pdftotext", {"-bbox", pdf, "-"}, 60000, &html);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QList<double> heading;
    QStringList rows;
    for (const QList<PdfWord>& line : PdfLines(QString::fromUtf8(html))) {
        QStringList texts;
        QList<double> xs;
        for (const PdfWord& word : line) {
            texts << word.text;
            xs << word.x;
        }
        // The PDF gives single words, so the heading row is recognized by its nine words. The
        // label of a totals row is two words, "Step" and "Totals", which is why the figures start
        // at mid(2). The tolerance is 1.5 points, wider than the 0.5 used for our own layout.
        if (texts == QStringList({"Qty", "kW", "kVA", "pF", "kW", "kVA", "Dip", "Dip", "THD"}))
            heading = xs;
        else if (texts.size() > 2 && texts[1] == "Totals")
            rows << ColumnsOf(texts[0] + " Totals", heading, xs.mid(2), 1.5);
    }
    QVERIFY(!heading.isEmpty());
    QCOMPARE(rows, kTotalsColumns);
}

// The lines of the load summary from the "Load Profile" heading to the informational rule.
QStringList LoadProfileLines(const QString& rtf) {
    const QStringList lines = Lines(rtf);
    const qsizetype from = lines.indexOf("Load Profile");
    const qsizetype to = lines.indexOf("Informational");
    return from < 0 || to < 0 ? QStringList() : lines.mid(from, to - 1 - from);
}

// The rule inside the load table is longer than the 59 characters of kRule, so a comparison of
// whole lines cannot mistake one for the other.
const QString kStepRule(68, '_');

void tst_CReports::loadSummaryText() {
    Builder b = MakeBuilder();
    CLoadProfile profile;
    FillProfile(profile);
    FillLoadSummary(*b.reports, profile);
    // The torque line appears for the fire pump alone, since the fan starts unloaded, although its
    // step has a dip of its own. The cumulative power factor is again kW over kVA: 52.5 / 65.98 =
    // 0.80 after the third step.
    const QStringList lines = Lines(b.reports->CreateReport(1, false));
    QCOMPARE(lines.mid(0, 2), QStringList({"Ampello", "Generator Load Profile"}));
    QVERIFY(lines.contains("Model No.\tDSL150\tGensets\t1"));
    // Step 1: the fire pump runs at 40 kW + j30 kvar, the lights at 3 x (1.5 kW + j1.323 kvar),
    // so 44.5 kW + j33.969 kvar = 55.98 kVA, pf 0.79; starting 120 kW + j274.95 kvar (300 kVA at
    // pf 0.4) plus the lights: 124.5 kW + j278.92 kvar = 305.45 kVA. The loaded motor across the
    // line at a 10 % dip keeps (1 - 0.10)^2 = 81 % of its torque.
    // Step 3: 8 kW at 10 kVA; the cumulative kVA adds the steps' kVA: 55.98 + 10 = 65.98.
    const QStringList expected{
        "Load Profile",
        "",
        "\t\tRun\tRun\tRun\tStart\tStart\tVolt\tFreq\tVolt (L-N)",
        "\tQty\tkW\tkVA\tpF\tkW\tkVA\tDip\tDip\tTHD",
        "",
        "Step #1\tLife safety",
        "   Fire pump  (50.00 HP, 3 phase, code G, loaded motor, w/ A.T.L. starting)",
        "   Rated motor torque from full voltage starting = 81.0%",
        "\t1\t40.00\t50.00\t0.80\t120.00\t300.00",
        "   Lights  (1.50 kW misc. load)",
        "\t3\t4.50\t6.00\t0.75\t4.50\t6.00",
        kStepRule,
        "Step Totals\t44.50\t55.98\t0.79\t124.50\t305.45\t10.00\t4.25\t4.0%/4.1%/4.2%",
        "Cum. Totals\t44.50\t55.98\t0.79",
        "",
        "Step #2\tSpare step",
        kStepRule,
        "Step Totals\t0.00\t0.00\t?.??\t0.00\t0.00\t0.00\t0.00\t6.5%/6.6%/6.7%",
        "Cum. Totals\t44.50\t55.98\t0.79",
        "",
        "Step #3\tHVAC",
        "   Fan  (10.00 HP, 3 phase, code G, unloaded motor, w/ A.T.L. starting)",
        "\t1\t8.00\t10.00\t0.80\t30.00\t60.00",
        "   Spare  (0.00 kW misc. load)",
        "\t1\t0.00\t0.00\t?.??\t0.00\t0.00",
        kStepRule,
        "Step Totals\t8.00\t10.00\t0.80\t30.00\t60.00\t12.50\t3.00\t3.2%/3.3%/3.4%",
        "Cum. Totals\t52.50\t65.98\t0.80",
        "",
        kStepRule,
        // The distortion of the last step, not the largest.
        "Grand Totals\t52.50\t65.98\t0.80\t\t\t\t\t3.2%/3.3%/3.4%",
        "",
    };
    QCOMPARE(LoadProfileLines(b.reports->CreateReport(1, false)), expected);
    QVERIFY(PendingLogLines().isEmpty());
}

void tst_CReports::loadSummaryUndersizedIsRetitled() {
    for (const bool calcVTHD : {true, false}) {
        Builder b = MakeBuilder();
        CLoadProfile profile;
        FillProfile(profile);
        FillLoadSummary(*b.reports, profile);
        // Has to follow FillLoadSummary, which switches the distortion figures on. Both settings
        // are tried because the end of the report is built differently with and without them.
        b.reports->SetCalcVTHD(calcVTHD);
        b.reports->SetRejectionReason(0x213); // not read by the load summary
        QString undersized = b.reports->CreateReport(1, true);
        QVERIFY(undersized.contains("Undersized Generator Load Profile"));
        undersized.replace("Undersized Generator Load Profile", "Generator Load Profile");
        QCOMPARE(undersized, b.reports->CreateReport(1, false));
    }
}

void tst_CReports::loadSummaryNotes_data() {
    QTest::addColumn<bool>("freqDipAvailable");
    QTest::addColumn<bool>("calcVTHD");
    // The tail shows what each setting removes. Without distortion figures the cell goes together
    // with the tabs before it; without frequency dip data the cells stay and only a note is added.
    // A second empty line appears only when at least one note follows.
    QTest::addColumn<QStringList>("tail"); // from the Grand Totals row to the informational rule
    QTest::newRow("both available") << true << true
                                    << QStringList(
                                           {"Grand Totals\t52.50\t65.98\t0.80\t\t\t\t\t3.2%/3.3%/3.4%", ""});
    QTest::newRow("no frequency dip data: cells still written")
        << false << true
        << QStringList({"Grand Totals\t52.50\t65.98\t0.80\t\t\t\t\t3.2%/3.3%/3.4%", "", "",
                        "*Contact the factory for frequency dip information."});
    QTest::newRow("no distortion figures")
        << true << false
        << QStringList({"Grand Totals\t52.50\t65.98\t0.80", "", "",
                        "*Contact the factory for single phase Vthd information."});
    QTest::newRow("neither: the second note follows the first directly")
        << false << false
        << QStringList({"Grand Totals\t52.50\t65.98\t0.80", "", "",
                        "*Contact the factory for frequency dip information.",
                        "*Contact the factory for single phase Vthd information."});
}

void tst_CReports::loadSummaryNotes() {
    QFETCH(bool, freqDipAvailable);
    QFETCH(bool, calcVTHD);
    QFETCH(QStringList, tail);
    for (const bool undersized : {false, true}) {
        Builder b = MakeBuilder();
        CLoadProfile profile;
        FillProfile(profile);
        FillLoadSummary(*b.reports, profile);
        b.reports->SetFreqDipAvailable(freqDipAvailable);
        b.reports->SetCalcVTHD(calcVTHD);
        const QStringList lines = LoadProfileLines(b.reports->CreateReport(1, undersized));
        // The last rule of this kind stands directly above the grand totals, so everything after
        // it is the tail. The rules under the single steps come earlier and are passed by.
        QCOMPARE(lines.mid(lines.lastIndexOf(kStepRule) + 1), tail);
        const QString stepTotals = "Step Totals\t44.50\t55.98\t0.79\t124.50\t305.45\t10.00\t4.25";
        QVERIFY(lines.contains(calcVTHD ? stepTotals + "\t4.0%/4.1%/4.2%" : stepTotals));
    }
}

void tst_CReports::loadSummaryFailures_data() {
    QTest::addColumn<bool>("undersized");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("failOnText");
    QTest::addColumn<QString>("logged");   // "" when nothing is logged
    QTest::addColumn<QString>("lastLine"); // of the load profile block when the report is made
    const QString recommended = "CReports::BuildLoadSummaryReport\r\n";
    const QString undersized = "CReports::BuildUndersizedLoadSummaryReport\r\n";
    const QString writerFailure = "ScriptedWriter::RcgInsertText\r\n-2147221427 : The disk is full.";
    // Five tabs come before the distortion in the grand totals row but just one in the step rows,
    // so this text makes only the grand total cell fail.
    const QString grandCell = QString(5, '\t') + "3.2%";
    const Setup nothing = [](CReports&) {};
    const Setup shortDips = [](CReports& r) { r.SetStepVoltDips({10, 0}); };
    const Setup noProfile = [](CReports& r) { r.SetLoadProfile(nullptr); };
    // Two dips for three steps: the error arises at the third step, after rows have already been
    // written, and still no partial report is returned.
    QTest::newRow("dips cover fewer steps than the profile")
        << false << shortDips << "" << recommended + "9 : Subscript out of range"
        << "";
    QTest::newRow("dips cover fewer steps, undersized")
        << true << shortDips << "" << undersized + "9 : Subscript out of range"
        << "";
    QTest::newRow("no load profile") << false << noProfile << ""
                                     << recommended + "91 : Object variable or With block variable not set"
                                     << "";
    QTest::newRow("library fails in a load row") << true << nothing << "Lights" << writerFailure << "";
    // The recommended variant passes over a failure from this cell on and finishes the report; the
    // undersized variant, in the next row, ends the build and logs the same failure. The two build
    // methods must keep this difference.
    QTest::newRow("grand total distortion fails: the rest still follows")
        << false << nothing << grandCell << ""
        << "Grand Totals\t52.50\t65.98\t0.80";
    QTest::newRow("grand total distortion fails, undersized: the build ends")
        << true << nothing << grandCell << writerFailure << "";
    // The frequency dip data are switched off here because otherwise no note would be written and
    // there would be nothing to fail.
    QTest::newRow("note fails after the distortion cell: passed over")
        << false << Setup([](CReports& r) { r.SetFreqDipAvailable(false); }) << "*Contact"
        << ""
        << "Grand Totals\t52.50\t65.98\t0.80\t\t\t\t\t3.2%/3.3%/3.4%";
}

void tst_CReports::loadSummaryFailures() {
    QFETCH(bool, undersized);
    QFETCH(Setup, setup);
    QFETCH(QString, failOnText);
    QFETCH(QString, logged);
    QFETCH(QString, lastLine);
    Builder b = MakeBuilder();
    CLoadProfile profile;
    FillProfile(profile);
    FillLoadSummary(*b.reports, profile);
    setup(*b.reports);
    b.writer->failOnText = failOnText;
    const QString rtf = b.reports->CreateReport(1, undersized);
    QCOMPARE(PendingLogLines(), logged.isEmpty() ? QStringList() : QStringList(logged));
    QCOMPARE(b.writer->OpenDocuments(), 0);
    // An empty lastLine stands for a report that must not be produced. Otherwise the named line
    // has to be present and the report has to run on to its final line, which shows that the build
    // continued after the failure.
    if (lastLine.isEmpty()) {
        QCOMPARE(rtf, QString());
        return;
    }
    const QStringList lines = LoadProfileLines(rtf);
    QVERIFY(lines.contains(lastLine));
    QCOMPARE(Lines(rtf).last(), QString("Project Created By\tJ. Smith"));
}

void tst_CReports::loadSummaryClosingFailures_data() {
    QTest::addColumn<bool>("undersized");
    QTest::addColumn<bool>("calcVTHD");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("logged"); // "": the finished report stands
    const QString copyFailed = "ScriptedWriter::RcgHandleToStr\r\n-2147221425 : Copy failed.";
    const QString endFailed = "ScriptedWriter::RcgEndDoc\r\n-2147221424 : Release failed.";
    QTest::newRow("end of the document fails: the report stands") << false << true << "endDoc"
                                                                  << "";
    QTest::newRow("copy fails once the text is copied: the report stands") << false << true << "copyAfter"
                                                                           << "";
    QTest::newRow("copy fails before any text: nothing to keep")
        << false << true << "copyBefore" << copyFailed;
    QTest::newRow("no data: nothing to keep") << false << true << "getData"
                                              << "ScriptedWriter::RcgGetData\r\n-2147221426 : No data.";
    // Without distortion figures the grand total cell is not written, so the recommended build
    // does not reach the point from which failures are passed over. The same closing failure that
    // leaves the report standing in the first row ends it here.
    QTest::newRow("no distortion figures: the build ends") << false << false << "endDoc" << endFailed;
    QTest::newRow("undersized: the build ends") << true << true << "endDoc" << endFailed;
    QTest::newRow("undersized, copy after the text: the build ends")
        << true << true << "copyAfter" << copyFailed;
}

// From the Grand Totals distortion cell on, the recommended summary passes over failures; the
// closing calls come after the whole text is made.
void tst_CReports::loadSummaryClosingFailures() {
    QFETCH(bool, undersized);
    QFETCH(bool, calcVTHD);
    QFETCH(QString, failure);
    QFETCH(QString, logged);
    Builder b = MakeBuilder();
    CLoadProfile profile;
    FillProfile(profile);
    FillLoadSummary(*b.reports, profile);
    b.reports->SetCalcVTHD(calcVTHD);
    // The same builder first makes the report with no failure set, as the yardstick for the second
    // attempt. The switches may be set only afterwards. A report that stands has to equal this one
    // completely.
    const QString whole = b.reports->CreateReport(1, undersized);
    QVERIFY(!whole.isEmpty());
    b.writer->failGetData = failure == "getData";
    b.writer->failCopyBefore = failure == "copyBefore";
    b.writer->failCopyAfter = failure == "copyAfter";
    b.writer->failEndDoc = failure == "endDoc";
    const QString rtf = b.reports->CreateReport(1, undersized);
    QCOMPARE(PendingLogLines(), logged.isEmpty() ? QStringList() : QStringList(logged));
    QCOMPARE(rtf, logged.isEmpty() ? whole : QString());
}

void tst_CReports::loadSummaryWithoutSteps() {
    // An empty profile has no last step: the recommended summary passes over its distortion
    // cell, the undersized one ends there.
    Builder b = MakeBuilder();
    CLoadProfile profile;
    FillLoadSummary(*b.reports, profile);
    const QStringList lines = LoadProfileLines(b.reports->CreateReport(1, false));
    QCOMPARE(lines.mid(5), QStringList({kStepRule, "Grand Totals\t0.00\t0.00\t?.??", ""}));
    QVERIFY(PendingLogLines().isEmpty());
    QCOMPARE(b.reports->CreateReport(1, true), QString());
    QCOMPARE(PendingLogLines(),
             QStringList("CReports::BuildUndersizedLoadSummaryReport\r\n9 : Subscript out of range"));
}

// Creates the application object before the tests run, which the fonts and text layouts need. The
// moc file is included below because the test class, with its Q_OBJECT, is declared in a source
// file and not in a header.
QTEST_MAIN(tst_CReports)
#include "tst_CReports.moc"
