/*
 * Pins down the exact bytes CRtfWriter produces and the errors it raises on misuse. Each test
 * drives a fresh writer through the same path: open a document, start its section, set formats,
 * insert text, then fetch the result by handle. Formats are only remembered when set and reach the
 * output with the text that follows, which is why the expected strings contain just the changes.
 * Tests that care only about the text compare the part after the section opening.
 */
#include "CError.h"
#include "CRtfWriter.h"

#include <QtTest>

namespace {

// Two steps: RcgGetData gives a data handle and the length, then RcgHandleToStr copies that many
// bytes into the buffer sized here.
QByteArray Finish(CRtfWriter& w, qint32 doc) {
    qint32 length = 0;
    const qint32 data = w.RcgGetData(doc, &length);
    QByteArray buffer(length, ' ');
    w.RcgHandleToStr(buffer, length, data);
    return buffer;
}

// The section must be initialised before its text begins, and text is accepted only after that;
// two rows of the failures test break this order.
qint32 Begin(CRtfWriter& w) {
    const qint32 doc = w.RcgNewDoc();
    w.RcgSetFlags(doc, -1, 1);
    w.RcgInitSect(doc);
    w.RcgBeginSectText(doc);
    return doc;
}

// The part of the document after the section opening, without the closing brace.
QByteArray Body(const QByteArray& rtf) {
    // The 8 is the length of \sectd plus CR and LF. The last brace in the output closes the
    // document, as escaped braces in the text come before it.
    const qsizetype start = rtf.indexOf("\\sectd\r\n") + 8;
    return rtf.mid(start, rtf.lastIndexOf('}') - start);
}

} // namespace

class tst_CRtfWriter : public QObject {
    Q_OBJECT
private slots:
    void wholeDocument();
    void text_data();
    void text();
    void fontTableInFirstUseOrder();
    void paragraphSettingsApplyFromNextParagraph();
    void failures_data();
    void failures();
    void handles();
};

// The exact output of a small document: header, font table, page, default tab, one styled
// paragraph with all tab kinds, and a blank line that keeps its font size.
void tst_CRtfWriter::wholeDocument() {
    // Builds the document with a new writer on each call, so the second comparison would show any
    // state kept between writers.
    const auto make = [] {
        CRtfWriter w;
        const qint32 doc = Begin(w);
        w.RcgParaFlags(doc, IRtfLibrary::kParaTitle);
        w.RcgTextFont(doc, "Arial", 20, 6, true);
        w.RcgInsertText(doc, "Title\r\n\r\n");
        w.RcgParaFlags(doc, IRtfLibrary::kParaBody);
        w.RcgParaTabStop(doc, 0, 100, 0);
        w.RcgParaTabStop(doc, 1, 200, 0);
        w.RcgParaTabStop(doc, 2, 300, 0);
        w.RcgParaTabStop(doc, 3, 400, 0);
        w.RcgTextFont(doc, "Times New Roman", 12, 2, true);
        // Clears italic (4) but keeps face, size and bold. The title left bold and italic on, so
        // the expected paragraph has \i0 and no \b.
        w.RcgTextFont(doc, "", 0, 4, false);
        w.RcgInsertText(doc, "a\t");
        w.RcgTextFont(doc, "", 0, 2, false);
        w.RcgInsertText(doc, "1.5\r\n");
        return Finish(w, doc);
    };
    // \fs counts half points, so size 20 is written as \fs40. The blank line repeats \pard\qc but
    // no font words, as character formatting carries over from the title.
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n"
        "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\\deftab864\r\n"
        "\\sectd\r\n"
        "\\pard\\qc\\f0\\fs40\\b\\i Title\\par\r\n"
        "\\pard\\qc\\par\r\n"
        "\\pard\\ql\\tx100\\tqr\\tx200\\tqc\\tx300\\tqdec\\tx400\\f1\\fs24\\i0 a\\tab\\b0 1.5\\par\r\n"
        "}\r\n";
    QCOMPARE(make(), expected);
    QCOMPARE(make(), expected); // nothing varies from one run to the next
}

void tst_CRtfWriter::text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("body");
    // What precedes the first text when no format was set. Its final space ends the last control
    // word; rows whose text starts with an escape drop it with chopped(1), since a backslash ends
    // the word too.
    const QByteArray open = "\\pard\\ql\\f0\\fs24\\b0\\i0 ";
    QTest::newRow("braces and backslash escaped")
        << QString("Bldg {A} \\ North") << open + "Bldg \\{A\\} \\\\ North\r\n";
    QTest::newRow("Latin-1 as hex") << QString("Caf\u00e9 M\u00fcller") << open + "Caf\\'e9 M\\'fcller\r\n";
    // A hex escape takes exactly two digits, so the 5 after \'80 is plain text and needs no space.
    QTest::newRow("code page 1252 specials")
        << QString("\u20ac5 \u2013 \u201cx\u201d") << open.chopped(1) + "\\'805 \\'96 \\'93x\\'94\r\n";
    QTest::newRow("beyond the code page as unicode") << QString("\u03a9") << open.chopped(1) + "\\u937?\r\n";
    QTest::newRow("astral as two signed units")
        << QString::fromUtf8("\xF0\x9F\x98\x80") << open.chopped(1) + "\\u-10179?\\u-8704?\r\n";
    QTest::newRow("tab") << QString("a\tb") << open + "a\\tab b\r\n";
    QTest::newRow("CR LF, lone LF and lone CR end paragraphs")
        << QString("1\r\n2\n3\r4")
        << open + "1\\par\r\n\\pard\\ql 2\\par\r\n\\pard\\ql 3\\par\r\n\\pard\\ql 4\r\n";
    // Without the space, the 12 would be read as the parameter of \tab.
    QTest::newRow("minus and digits after a control word") << QString("-5\t12") << open + "-5\\tab 12\r\n";
    // The literal is split because b is a hex digit and would otherwise join the \x7f escape.
    QTest::newRow("controls dropped") << QString("a\x01\x7f"
                                                 "b")
                                      << open + "ab\r\n";
}

void tst_CRtfWriter::text() {
    QFETCH(QString, text);
    QFETCH(QByteArray, body);
    CRtfWriter w;
    const qint32 doc = Begin(w);
    w.RcgInsertText(doc, text);
    const QByteArray rtf = Finish(w, doc);
    QCOMPARE(Body(rtf), body);
    // Characters beyond ASCII must all have been escaped, whatever the row.
    for (const char c : rtf)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, "RTF is 7-bit");
}

void tst_CRtfWriter::fontTableInFirstUseOrder() {
    CRtfWriter w;
    const qint32 doc = Begin(w);
    w.RcgTextFont(doc, "Courier {New}", 10, 0, true); // set, never used
    w.RcgTextFont(doc, "Times New Roman", 12, 0, true);
    w.RcgInsertText(doc, "x");
    w.RcgTextFont(doc, "Arial", 0, 0, true);
    w.RcgInsertText(doc, "y");
    // Returning to a font already in the table reuses its number, \f0, and adds no second entry.
    w.RcgTextFont(doc, "Times New Roman", 0, 0, true);
    w.RcgInsertText(doc, "z");
    const QByteArray rtf = Finish(w, doc);
    QVERIFY(rtf.contains(
        "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}"));
    QVERIFY(!rtf.contains("Courier"));
    QCOMPARE(Body(rtf), QByteArray("\\pard\\ql\\f0\\fs24\\b0\\i0 x\\f1 y\\f0 z\r\n"));
}

void tst_CRtfWriter::paragraphSettingsApplyFromNextParagraph() {
    CRtfWriter w;
    const qint32 doc = Begin(w);
    w.RcgParaTabStop(doc, 0, 500, 0);
    w.RcgInsertText(doc, "a");
    w.RcgResetParaProp(doc); // mid-paragraph: this paragraph keeps its stop
    w.RcgParaTabStop(doc, 3, 700, 0);
    // The b still belongs to the first paragraph, with its stop at 500; c opens the next one and
    // gets only the stop at 700.
    w.RcgInsertText(doc, "b\r\nc\r\n");
    QCOMPARE(Body(Finish(w, doc)), QByteArray("\\pard\\ql\\tx500\\f0\\fs24\\b0\\i0 ab\\par\r\n"
                                              "\\pard\\ql\\tqdec\\tx700 c\\par\r\n"));
}

void tst_CRtfWriter::failures_data() {
    QTest::addColumn<int>("step");
    QTest::newRow("unknown document") << 0;
    QTest::newRow("tab kind 4") << 1;
    QTest::newRow("negative tab position") << 2;
    QTest::newRow("negative size") << 3;
    QTest::newRow("text before the section text begins") << 4;
    QTest::newRow("ended document") << 5;
    QTest::newRow("unknown data handle") << 6;
    QTest::newRow("section text before the section") << 7;
}

void tst_CRtfWriter::failures() {
    QFETCH(int, step);
    CRtfWriter w;
    const qint32 doc = Begin(w);
    QByteArray buffer;
    QString source;
    try {
        switch (step) {
        case 0:
            w.RcgInsertText(doc + 99, "x");
            break;
        case 1:
            w.RcgParaTabStop(doc, 4, 100, 0);
            break;
        case 2:
            w.RcgParaTabStop(doc, 0, -1, 0);
            break;
        case 3:
            w.RcgTextFont(doc, "", -2, 0, true);
            break;
        case 4: {
            // A second document that has its section but no RcgBeginSectText call, unlike the one
            // from Begin.
            const qint32 fresh = w.RcgNewDoc();
            w.RcgInitSect(fresh);
            w.RcgInsertText(fresh, "x");
            break;
        }
        case 5:
            w.RcgEndDoc(doc);
            w.RcgGetData(doc, nullptr);
            break;
        case 6:
            w.RcgHandleToStr(buffer, 1, 12345);
            break;
        case 7:
            w.RcgBeginSectText(w.RcgNewDoc());
            break;
        }
        // Reached only when the chosen step returned normally.
        QFAIL("no error raised");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ErrNum::InvalidArgument);
        // The source must name the public method that was called, so callers can tell which step
        // failed.
        QVERIFY2(e.Source().startsWith("CRtfWriter::Rcg"), qPrintable(e.Source()));
    }
}

void tst_CRtfWriter::handles() {
    CRtfWriter w;
    const qint32 a = w.RcgNewDoc();
    const qint32 b = w.RcgNewDoc();
    QVERIFY(a != 0 && b != 0 && a != b);
    QCOMPARE(w.OpenDocuments(), 2);
    qint32 length = 0;
    const qint32 data = w.RcgGetData(a, &length);
    // A shorter buffer length copies the start only; the rest stays as the caller filled it.
    QByteArray buffer(8, ' ');
    w.RcgHandleToStr(buffer, 5, data);
    QCOMPARE(buffer, QByteArray("{\\rtf   "));
    w.RcgEndDoc(a);
    QCOMPARE(w.OpenDocuments(), 1);
    // Ending a document also ends the data handles obtained from it, so bytes must be copied out
    // before RcgEndDoc.
    QVERIFY_THROWS_EXCEPTION(CError, w.RcgHandleToStr(buffer, 5, data));
}

// The writer tests use no fonts, layout or event loop, so no application object is created.
QTEST_APPLESS_MAIN(tst_CRtfWriter)
#include "tst_CRtfWriter.moc"
