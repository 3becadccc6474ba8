/*
 * Tests the spec export at two levels: the list of entries that SpecExportEntries builds from a
 * project, a power system and a report builder, and the bytes that ExportSpecFile puts on disk.
 * Fill sets up one known system, and a test then changes just what it is about before it exports.
 * The value table runs its setup after Fill, so a row states one deviation and the single value
 * that follows from it. The file tests compare raw bytes, which pins section order, CRLF line
 * ends, the encoding and the text that was in the file before.
 */
#include "CError.h"
#include "CProject.h"
#include "CPwrSys.h"
#include "CReports.h"
#include "mdlSpecExport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The three inputs of an export. A test makes its own Model, so nothing set in one test is seen by
// the next.
struct Model {
    CProject project{nullptr};
    CPwrSys pwrSys{nullptr};
    CReports reports;
};

// A 480 V wye system at 60 Hz, 130C standby, after the report of one diesel genset.
void Fill(Model& m, bool gensetReport = true) {
    m.project.SetProjName("North wing");
    m.pwrSys.SetVoltage(480);
    // With code 1 the lower voltage is the upper one divided by the square root of three: 480 /
    // 1.732 = 277, exported as 277/480.
    m.pwrSys.SetConnectCode(1);
    m.pwrSys.SetFreq(60);
    m.pwrSys.SetPhases(3);
    // Code 3 exports as a rise of 130. Other tests here use 0 for 80, 1 for 105 and 4 for 150.
    m.pwrSys.SetRiseDutyCode(3);
    // Leaving here keeps the fuel, model and alternator as a new CReports has them, the state
    // before a genset was reported on.
    if (!gensetReport)
        return;
    m.reports.SetFuel(1);
    m.reports.SetModelNum("DSL150");
    m.reports.SetAlternatorNum("UC274H");
}

// Opened without the Text flag, so CRLF pairs reach the comparison unchanged. A file that cannot
// be opened yields a marker text, which a failed comparison shows and which differs from an empty
// file.
QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The whole file for Fill's values, in the order the export writes sections to a new file. Other
// tests reuse it, in full or from [Fuel] on, so a change here reaches them too.
const QByteArray kFresh = "[Project]\r\nprojectname=North wing\r\n"
                          "[Fuel]\r\nfuel=Diesel\r\n"
                          "[Model No]\r\nmodel=DSL150\r\n"
                          "[Alternator]\r\nalternator=UC274H\r\n"
                          "[Voltage]\r\nvoltage=277/480\r\n"
                          "[Frequency]\r\nfrequency=60\r\n"
                          "[Phase]\r\nphase=3\r\n"
                          "[Rise]\r\nrise=130\r\n";

using Setup = std::function<void(Model&)>;

} // namespace

// Lets a std::function travel through the test table, which stores its cells as QVariant. The
// macro specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Setup)

class tst_mdlSpecExport : public QObject {
    Q_OBJECT
private slots:
    void values_data();
    void values();
    void beforeAnyGensetReport();
    void freshFile();
    void fileWithOtherSections();
    void fileWithByteOrderMark();
    void ansiText();
    void refusedWrite();
};

void tst_mdlSpecExport::values_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("empty project name") << Setup([](Model& m) { m.project.SetProjName(""); }) << "projectname"
                                        << "<none>";
    QTest::newRow("fuel code outside 1 to 4") << Setup([](Model& m) { m.reports.SetFuel(0); }) << "fuel"
                                              << "Unknown";
    QTest::newRow("connection 2 at 240 V: halved") << Setup([](Model& m) {
        m.pwrSys.SetConnectCode(2);
        m.pwrSys.SetVoltage(240);
    }) << "voltage"
                                                   << "120/240";
    // Half of 208 is 104. Division by the square root of three, as for code 1, would give 120.
    QTest::newRow("connection 3 at 208 V") << Setup([](Model& m) {
        m.pwrSys.SetConnectCode(3);
        m.pwrSys.SetVoltage(208);
    }) << "voltage"
                                           << "104/208";
    // 277 / 2 = 138.5 becomes 139. Truncation or rounding half to even would give 138.
    QTest::newRow("odd voltage halved: half away from zero") << Setup([](Model& m) {
        m.pwrSys.SetConnectCode(6);
        m.pwrSys.SetVoltage(277);
    }) << "voltage"
                                                             << "139/277";
    QTest::newRow("connection 2 is three-phase")
        << Setup([](Model& m) { m.pwrSys.SetConnectCode(2); }) << "phase"
        << "3";
    // Fill has set three phases, so the 1 can come just from the connection code.
    QTest::newRow("connection 3 is single-phase, whatever the phases")
        << Setup([](Model& m) { m.pwrSys.SetConnectCode(3); }) << "phase"
        << "1";
    QTest::newRow("connection 6 is single-phase")
        << Setup([](Model& m) { m.pwrSys.SetConnectCode(6); }) << "phase"
        << "1";
    QTest::newRow("rise code 0") << Setup([](Model& m) { m.pwrSys.SetRiseDutyCode(0); }) << "rise"
                                 << "80";
    QTest::newRow("rise code 4") << Setup([](Model& m) { m.pwrSys.SetRiseDutyCode(4); }) << "rise"
                                 << "150";
    QTest::newRow("rise code 7") << Setup([](Model& m) { m.pwrSys.SetRiseDutyCode(7); }) << "rise"
                                 << "Unknown";
    QTest::newRow("50 Hz") << Setup([](Model& m) { m.pwrSys.SetFreq(50); }) << "frequency"
                           << "50";
}

void tst_mdlSpecExport::values() {
    QFETCH(Setup, setup);
    QFETCH(QString, key);
    QFETCH(QString, value);
    Model m;
    Fill(m);
    // Runs after Fill so that the row's values replace the common ones.
    setup(m);
    const QList<SpecEntry> entries = SpecExportEntries(m.project, m.pwrSys, m.reports);
    QCOMPARE(entries.size(), 8);
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const SpecEntry& e) { return e.key == key; });
    // A failed QVERIFY returns from the function, so the end iterator is not dereferenced below.
    QVERIFY(it != entries.end());
    QCOMPARE(it->value, value);
}

void tst_mdlSpecExport::beforeAnyGensetReport() {
    Model m;
    Fill(m, false);
    const QList<SpecEntry> entries = SpecExportEntries(m.project, m.pwrSys, m.reports);
    // Entry 0 is the project; entries 1 to 3 depend on the genset. Comparing entire entries checks
    // section and key names along with the placeholder.
    QCOMPARE(entries.mid(1, 3), QList<SpecEntry>({{"Fuel", "fuel", "<none>"},
                                                  {"Model No", "model", "<none>"},
                                                  {"Alternator", "alternator", "<none>"}}));
}

void tst_mdlSpecExport::freshFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("north.aps");
    Model m;
    Fill(m);
    ExportSpecFile(path, m.project, m.pwrSys, m.reports, "panRecommend::ExportSpec");
    QCOMPARE(Read(path), kFresh);
}

// A second export with a new project name replaces the one value in place; what something else
// put in the file stays where it was.
void tst_mdlSpecExport::fileWithOtherSections() {
    QTemporaryDir dir;
    const QString path = dir.filePath("north.aps");
    // The [Project] section is neither first nor limited to the exported key, so the export has to
    // find its key inside a section that also holds "owner".
    const QByteArray theirs = "; tender 42\r\n[Tender]\r\nref=T-42\r\n\r\n[Project]\r\nowner=Council\r\n"
                              "projectname=Old name\r\n";
    {
        // The inner block closes the file, which flushes it before the export opens the same path.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(theirs);
    }
    Model m;
    Fill(m);
    ExportSpecFile(path, m.project, m.pwrSys, m.reports, "panRecommend::ExportSpec");
    // Sections the file lacked follow at the end, in the order of a fresh file; hence the tail of
    // kFresh from [Fuel].
    const QByteArray first = "; tender 42\r\n[Tender]\r\nref=T-42\r\n\r\n[Project]\r\nowner=Council\r\n"
                             "projectname=North wing\r\n" +
                             kFresh.mid(kFresh.indexOf("[Fuel]"));
    QCOMPARE(Read(path), first);
    m.project.SetProjName("South wing");
    m.pwrSys.SetRiseDutyCode(1);
    ExportSpecFile(path, m.project, m.pwrSys, m.reports, "panRecommend::ExportSpec");
    QByteArray second = first;
    second.replace("projectname=North wing", "projectname=South wing").replace("rise=130", "rise=105");
    QCOMPARE(Read(path), second);
    QCOMPARE(second.count("[Project]"), 1);
}

// A file an editor saved with a byte-order mark keeps one [Project] section and its mark.
void tst_mdlSpecExport::fileWithByteOrderMark() {
    QTemporaryDir dir;
    const QString path = dir.filePath("north.aps");
    const QByteArray mark = "\xEF\xBB\xBF";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(mark + "[Project]\r\nprojectname=Old name\r\n");
    }
    Model m;
    Fill(m);
    ExportSpecFile(path, m.project, m.pwrSys, m.reports, "panRecommend::ExportSpec");
    // If the mark were read as part of the first line, [Project] would not be recognised and a
    // second one would be added.
    QCOMPARE(Read(path), mark + kFresh);
}

void tst_mdlSpecExport::ansiText() {
    QTemporaryDir dir;
    const QString path = dir.filePath("north.aps");
    Model m;
    Fill(m);
    // The accented letter and the dash have Windows-1252 bytes, E9 and 96. The omega and the emoji
    // have none and become one question mark apiece, though the emoji takes two UTF-16 units. CR
    // and LF turn into a space each, which keeps the value on its line.
    m.project.SetProjName(QString("Caf\u00e9 \u2013 \u03a9 \U0001F600\r\nline two"));
    ExportSpecFile(path, m.project, m.pwrSys, m.reports, "panRecommend::ExportSpec");
    QVERIFY(Read(path).startsWith("[Project]\r\nprojectname=Caf\xe9 \x96 ? ?  line two\r\n[Fuel]"));
}

void tst_mdlSpecExport::refusedWrite() {
    QTemporaryDir dir;
    Model m;
    Fill(m);
    try {
        // The folder "gone" does not exist, so the file cannot be created. The last argument comes
        // back as the error's source.
        ExportSpecFile(dir.filePath("gone/north.aps"), m.project, m.pwrSys, m.reports,
                       "panRecommend::ExportSpec");
        QFAIL("no error raised");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), 75);
        QCOMPARE(e.Source(), QString("panRecommend::ExportSpec"));
    }
}

// The test class is declared in this source file, so the moc output has to be included after it.
QTEST_MAIN(tst_mdlSpecExport)
#include "tst_mdlSpecExport.moc"
