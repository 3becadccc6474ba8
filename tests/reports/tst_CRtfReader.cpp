/*
 * Checks that CRtfReader turns RTF text into a QTextDocument with the paragraphs, character
 * formats and tab stops the RTF asks for. Most tests hand it literal RTF, and one hands it the
 * bytes a CRtfWriter produced. RTF gives positions in whole twips and Qt in pixels, so expected
 * values are converted at 15 twips to a pixel. The landing test lets Qt lay the paragraph out and
 * reads where the text begins; that depends on the fonts installed, so its data is measured when
 * the test runs.
 */
#include "CRtfReader.h"
#include "CRtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>
#include <cmath>

namespace {

struct Fragment {
    QString text;
    QTextCharFormat format;
};

// One entry for each run of equally formatted text. A blank line has no run and gives an empty
// list, so its format has to be read from the block itself.
QList<Fragment> Fragments(const QTextBlock& block) {
    QList<Fragment> out;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        out.append({it.fragment().text(), it.fragment().charFormat()});
    return out;
}

QString Face(const QTextCharFormat& f) {
    // value(0) gives an empty string when the format names no family.
    return f.fontFamilies().toStringList().value(0);
}

QByteArray Rtf(CRtfWriter& w, qint32 doc) {
    qint32 length = 0;
    // The call returns a handle and reports the byte count through length; the buffer needs that
    // size before the text is copied into it.
    const qint32 data = w.RcgGetData(doc, &length);
    QByteArray buffer(length, ' ');
    w.RcgHandleToStr(buffer, length, data);
    return buffer;
}

} // namespace

class tst_CRtfReader : public QObject {
    Q_OBJECT
private slots:
    // decimalStops() changes the default locale, which decides the decimal sign the reader looks
    // for, so every test starts again from the C locale.
    void init() { QLocale::setDefault(QLocale::c()); }
    void plainTextShownAsIs();
    void roundTripOfWriterOutput();
    void decimalStops_data();
    void decimalStops();
    void tabLanding_data();
    void tabLanding();
    void unknownGroupsAndWordsSkipped();
};

void tst_CRtfReader::plainTextShownAsIs() {
    // Braces and control words further inside do not make a text RTF. It has to begin with the RTF
    // opening, though spaces may come before it.
    const QString text = "Not a report {\\b x}\nsecond line";
    QVERIFY(!CRtfReader::IsRtf(text));
    QVERIFY(CRtfReader::IsRtf("  {\\rtf1 x}"));
    QTextDocument doc;
    CRtfReader::Read(text, doc);
    QCOMPARE(doc.toPlainText(), text);
}

// Every control word the writer emits comes back as the format it stands for.
void tst_CRtfReader::roundTripOfWriterOutput() {
    CRtfWriter w;
    const qint32 doc = w.RcgNewDoc();
    w.RcgSetFlags(doc, -1, 1);
    w.RcgInitSect(doc);
    w.RcgBeginSectText(doc);
    w.RcgParaFlags(doc, IRtfLibrary::kParaTitle);
    w.RcgTextFont(doc, "Arial", 20, 6, true);
    w.RcgInsertText(doc, "Bldg {A} \\ North\r\n");
    // The third number picks styles and the flag switches them: 6 with true turned bold and italic
    // on, 4 with false takes italic away and leaves bold on, and 2 with false further down takes
    // bold away.
    w.RcgTextFont(doc, "", 14, 4, false);
    w.RcgInsertText(doc, "\r\n");
    w.RcgParaFlags(doc, IRtfLibrary::kParaBody);
    // The second argument is the kind of stop: 0, 1, 2 and 3 come back as left, right, centre and
    // decimal. The decimal stop comes fourth so that the fourth segment, "3.5", lands on it and
    // keeps it a delimiter tab.
    w.RcgParaTabStop(doc, 0, 1267, 0);
    w.RcgParaTabStop(doc, 1, 2966, 0);
    w.RcgParaTabStop(doc, 2, 3500, 0);
    w.RcgParaTabStop(doc, 3, 4320, 0);
    w.RcgTextFont(doc, "Times New Roman", 12, 2, true);
    w.RcgInsertText(doc, "Label\t");
    w.RcgTextFont(doc, "", 10, 2, false);
    w.RcgInsertText(doc, QString("Caf\u00e9 \u20ac \u03a9\t1\t2\t3.5\r\n"));
    // Drops the four stops, so the last paragraph must come back with none.
    w.RcgResetParaProp(doc);
    w.RcgTextFont(doc, "", 0, 6, true);
    w.RcgInsertText(doc, "last");
    const QByteArray rtf = Rtf(w, doc);

    QTextDocument d;
    CRtfReader::Read(QString::fromLatin1(rtf), d);
    QCOMPARE(d.blockCount(), 4);
    QCOMPARE(d.toPlainText(),
             QString("Bldg {A} \\ North\n\nLabel\tCaf\u00e9 \u20ac \u03a9\t1\t2\t3.5\nlast"));
    QCOMPARE(d.defaultTextOption().tabStopDistance(), CRtfWriter::kDefaultTab / 15.0);

    const QTextBlock title = d.begin();
    QCOMPARE(title.blockFormat().alignment(), Qt::AlignHCenter);
    const QTextCharFormat tf = Fragments(title).value(0).format;
    QCOMPARE(Face(tf), QString("Arial"));
    QCOMPARE(tf.fontPointSize(), 20.0);
    QVERIFY(tf.fontWeight() == QFont::Bold && tf.fontItalic());

    // A blank line keeps the size and style of its paragraph mark.
    const QTextBlock blank = title.next();
    QCOMPARE(blank.charFormat().fontPointSize(), 14.0);
    QVERIFY(blank.charFormat().fontWeight() == QFont::Bold && !blank.charFormat().fontItalic());

    const QTextBlock row = blank.next();
    QCOMPARE(row.blockFormat().alignment(), Qt::AlignLeft);
    const QList<QTextOption::Tab> tabs = row.blockFormat().tabPositions();
    QCOMPARE(tabs.size(), 4);
    QCOMPARE(tabs[0].position, 1267 / 15.0);
    QCOMPARE(tabs[0].type, QTextOption::LeftTab);
    QCOMPARE(tabs[1].type, QTextOption::RightTab);
    QCOMPARE(tabs[2].type, QTextOption::CenterTab);
    QCOMPARE(tabs[3].type, QTextOption::DelimiterTab);
    QCOMPARE(tabs[3].delimiter, QChar('.'));
    QCOMPARE(tabs[3].position, 4320 / 15.0);
    const QList<Fragment> parts = Fragments(row);
    // TABs do not split a run; only the change from bold 12 point to plain 10 point does.
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0].text, QString("Label\t"));
    QCOMPARE(Face(parts[0].format), QString("Times New Roman"));
    QCOMPARE(parts[0].format.fontPointSize(), 12.0);
    QVERIFY(parts[0].format.fontWeight() == QFont::Bold && !parts[0].format.fontItalic());
    QCOMPARE(parts[1].format.fontPointSize(), 10.0);
    QCOMPARE(parts[1].format.fontWeight(), int(QFont::Normal));

    const QTextBlock last = row.next();
    QVERIFY(last.blockFormat().tabPositions().isEmpty());
    QVERIFY(Fragments(last).value(0).format.fontItalic());
}

// Word processors place a segment without a decimal point by its end at a decimal stop.
void tst_CRtfReader::decimalStops_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QChar>("delimiter");
    QTest::newRow("with a decimal point")
        << QLocale::c() << "150.00 kW" << int(QTextOption::DelimiterTab) << QChar('.');
    QTest::newRow("placeholder") << QLocale::c() << "---- %" << int(QTextOption::RightTab) << QChar();
    QTest::newRow("whole number") << QLocale::c() << "152" << int(QTextOption::RightTab) << QChar();
    QTest::newRow("comma locale") << QLocale(QLocale::German) << "150,00 kW" << int(QTextOption::DelimiterTab)
                                  << QChar(',');
    QTest::newRow("point is no decimal in a comma locale")
        << QLocale(QLocale::German) << "1.5" << int(QTextOption::RightTab) << QChar();
}

void tst_CRtfReader::decimalStops() {
    QFETCH(QLocale, locale);
    QFETCH(QString, value);
    QFETCH(int, type);
    QFETCH(QChar, delimiter);
    // Must come before Read(), which chooses the type of each decimal stop while it builds the
    // paragraph.
    QLocale::setDefault(locale);
    QTextDocument d;
    // The value follows the only TAB, so it lands on the stop at 3787 and the one at 6000 stays
    // unused. The second paragraph's \pard must drop both stops.
    CRtfReader::Read("{\\rtf1\\pard\\tqdec\\tx3787\\tqdec\\tx6000 Label\\tab " + value +
                         "\\par\\pard 1.5\\tab 2\\par}",
                     d);
    const QList<QTextOption::Tab> tabs = d.begin().blockFormat().tabPositions();
    QCOMPARE(tabs.size(), 2);
    QCOMPARE(int(tabs[0].type), type);
    QCOMPARE(tabs[0].delimiter, delimiter);
    QCOMPARE(tabs[1].type, QTextOption::DelimiterTab); // no segment lands on it
    QVERIFY(d.begin().next().blockFormat().tabPositions().isEmpty());
}

namespace {

// The outer group is left open here; FirstLine() adds the body and the closing brace.
const QString kHead = "{\\rtf1{\\fonttbl{\\f0\\froman Times New Roman;}}";

// The laid-out line of the first paragraph of a document read from body.
QTextLine FirstLine(QTextDocument& d, const QString& body) {
    CRtfReader::Read(kHead + body + "}", d);
    // Asking for the rectangle makes Qt lay the block out; before that it may have no line to
    // return. The line belongs to the layout of d, so d must outlive it.
    d.documentLayout()->blockBoundingRect(d.begin());
    return d.begin().layout()->lineAt(0);
}

int Twips(double px) {
    return int(std::lround(px * CRtfReader::kTwipsPerPixel));
}

} // namespace

// Where the text after a TAB goes, by stops set just before, at and past the end of "Label".
void tst_CRtfReader::tabLanding_data() {
    QTextDocument d;
    const double label = FirstLine(d, "\\pard\\f0\\fs24 Label\\par").naturalTextWidth();
    const double space = QFontMetricsF(d.begin().charFormat().font()).horizontalAdvance(' ');
    // The rows with a stop 1 px past the label claim to be less than a space away, which holds
    // only if a space is wider than that.
    QVERIFY(space > 2);
    const auto tx = [](const QString& kind, double px) { return kind + "\\tx" + QString::number(Twips(px)); };
    // A stop is written in whole twips, so the expected position takes the same rounding: 100.03
    // px becomes 1500 twips and comes back as 100 px.
    const auto at = [](double px) { return Twips(px) / CRtfReader::kTwipsPerPixel; };

    QTest::addColumn<QString>("paragraph"); // its stops, or the default stop distance
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("start"); // where the value begins
    QTest::newRow("left stop a space past the label")
        << tx("", label + space + 3) << "7" << at(label + space + 3);
    QTest::newRow("left stop passed, the next one taken")
        << tx("", label - 10) + tx("", label + 60) << "7" << at(label + 60);
    QTest::newRow("left stop less than a space away, taken")
        << tx("", label + 1) + tx("", label + 60) << "7" << at(label + 1);
    QTest::newRow("right stop with room: the value ends there")
        << tx("\\tqr", label + 100) << "12"
        << at(label + 100) - QFontMetricsF(d.begin().charFormat().font()).horizontalAdvance("12");
    QTest::newRow("right stop without room for the value, passed")
        << tx("\\tqr", label + 10) + tx("", label + 100) << "123456" << at(label + 100);
    QTest::newRow("decimal stop without room before the point, passed")
        << tx("\\tqdec", label + 10) + tx("", label + 100) << "1234.5" << at(label + 100);
    QTest::newRow("past the last stop, a default stop less than a space away taken")
        << "\\deftab" + QString::number(Twips(label + 1)) << "7" << at(label + 1);
}

void tst_CRtfReader::tabLanding() {
    QFETCH(QString, paragraph);
    QFETCH(QString, value);
    QFETCH(double, start);
    QTextDocument d;
    // \deftab belongs to the document and goes before \pard, while a paragraph's own stops go
    // after it, since \pard would clear them.
    const QString body = paragraph.startsWith("\\deftab") ? paragraph + "\\pard" : "\\pard" + paragraph;
    const QTextLine line = FirstLine(d, body + "\\f0\\fs24 Label\\tab " + value + "\\par");
    QCOMPARE(d.begin().text(), "Label\t" + value);
    // "Label" takes positions 0 to 4 and the TAB position 5, so the value begins at 6.
    const double x = line.cursorToX(6);
    QVERIFY2(qAbs(x - start) < 0.1, qPrintable(QString("%1, not %2").arg(x).arg(start)));
}

void tst_CRtfReader::unknownGroupsAndWordsSkipped() {
    QTextDocument d;
    CRtfReader::Read(
        "{\\rtf1{\\*\\generator Other 1.0;}{\\info{\\title T}}{\\colortbl;\\red0\\green0\\blue0;}"
        "\\viewkind4\\ul Hello\\'20\\u8364?\\par}",
        d);
    QCOMPARE(d.toPlainText(), QString("Hello \u20ac"));
    // Unbalanced input ends where it ends.
    CRtfReader::Read("{\\rtf1 a\\par {b", d);
    QCOMPARE(d.toPlainText(), QString("a\nb"));
}

QTEST_MAIN(tst_CRtfReader)
#include "tst_CRtfReader.moc"
