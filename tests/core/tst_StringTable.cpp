/*
 * Pins selected entries of the numbered string table to their exact text and checks that a number
 * without an entry raises an error. Texts that depend on the brand go through a second lookup,
 * which takes the kind of text and a brand index of 0 or 1.
 */
#include "CError.h"
#include "mdlResources.h"

#include <QtTest>

class tst_StringTable : public QObject {
    Q_OBJECT
private slots:
    void exactTexts_data();
    void exactTexts();
    void brandPairs_data();
    void brandPairs();
    void unknownNumberFails();
};

// The comparison is exact, so tidying a blank, an ampersand or a spelling in the table fails here.
// A doubled backslash in these literals is a single one in the text.
void tst_StringTable::exactTexts_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("help path keeps backslashes") << 12 << "\\APHelp\\Helpfile.hlp";
    QTest::newRow("dialog OK") << 30 << "OK";
    QTest::newRow("about OK is its own entry") << 300 << "OK";
    QTest::newRow("menu access key") << 54 << "Save Project &As...";
    QTest::newRow("double blank kept") << 172 << "Max. Voltage Dip  (%)";
    QTest::newRow("spaced parentheses") << 324 << "Max. Genset Loading ( % of full load )";
    QTest::newRow("typo kept")
        << 690
        << "To properly size Paladex and Off Line UPS loads, all protected loads must be "
           "seperately entered, ON THE SAME LOAD STEP AS THE UPS.";
    QTest::newRow("rise/duty") << 524 << "150C Standby";
    QTest::newRow("load kind") << 604 << "Misc. Linear Load";
    QTest::newRow("motor start") << 751 << "Autotransformer w/ 80% Tap";
    QTest::newRow("search failure") << 855 << "Increase the maximum Vthd.";
    QTest::newRow("system info failure") << 302 << "MSINFO32 failed to start.";
}

void tst_StringTable::exactTexts() {
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(LoadResString(id), text);
}

// The enum travels through the data table as an int and is cast back in brandPairs().
void tst_StringTable::brandPairs_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("maker") << int(BrandText::Maker) << "Corvane"
                           << "Halvard";
    QTest::newRow("product") << int(BrandText::Product) << "Ampello"
                             << "Loadmark";
    QTest::newRow("help file") << int(BrandText::HelpFilePath) << "\\APHelp\\Helpfile.hlp"
                               << "\\LMHelp\\Helpfile.hlp";
    QTest::newRow("web menu is 87/88, not ten apart") << int(BrandText::WebMenu) << "Corvane on the &Web"
                                                      << "Halvard on the &Web";
}

void tst_StringTable::brandPairs() {
    QFETCH(int, which);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QCOMPARE(LoadBrandString(BrandText(which), 0), first);
    QCOMPARE(LoadBrandString(BrandText(which), 1), second);
}

void tst_StringTable::unknownNumberFails() {
    try {
        LoadResString(74);
        // QFAIL records the failure and returns without throwing, so the handler below does not
        // swallow it. Without this line a lookup that raised nothing would pass.
        QFAIL("no error raised");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), qint32(ErrNum::ResourceNotFound));
    }
}

QTEST_APPLESS_MAIN(tst_StringTable)
#include "tst_StringTable.moc"
