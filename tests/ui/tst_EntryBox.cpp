/*
 * Tests the helpers that judge, colour, limit and select the text of an entry box, and the folder
 * picker. The helpers act on a plain QLineEdit passed to them. Beeps and folder choices go through
 * replaceable handlers, which the tests swap for lambdas and reset at the end so that later tests
 * do not meet them.
 */
#include "EntryBox.h"
#include "mdlBeep.h"
#include "mdlFormat.h"
#include "mdlUtility.h"

#include <QLineEdit>
#include <QLocale>
#include <QtTest>
#include <limits>

class tst_EntryBox : public QObject {
    Q_OBJECT
private slots:
    // Qt runs this before each test function and data row. The C locale fixes "." as the decimal
    // separator whatever the machine uses.
    void init() { QLocale::setDefault(QLocale::c()); }
    void checkNumericEntry_data();
    void checkNumericEntry();
    void lengthLimitSeesSelection();
    void selectAllText();
    void folderPicker();
};

void tst_EntryBox::checkNumericEntry_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bad");
    QTest::newRow("empty is fine") << "" << false;
    QTest::newRow("number") << "12.5" << false;
    QTest::newRow("trailing letter") << "12a" << true;
    QTest::newRow("lone separator") << "." << true;
    QTest::newRow("the largest double as the program shows it")
        << FormatGeneral(std::numeric_limits<double>::max()) << false;
    // Rounded up to 15 digits, this lies above the largest double, about 1.7976931348623157E+308,
    // so it can not be held as a finite number.
    QTest::newRow("beyond the largest double") << "1.79769313486232E+308" << true;
}

void tst_EntryBox::checkNumericEntry() {
    QFETCH(QString, text);
    QFETCH(bool, bad);
    QLineEdit box;
    // The box starts out as failed, so a good entry has to reset the colour and not just leave it
    // alone.
    SetBoxColour(&box, BoxColour::Failed);
    box.setText(text);
    QCOMPARE(CheckNumericEntry(&box), bad);
    QCOMPARE(GetBoxColour(&box), bad ? BoxColour::Failed : BoxColour::Normal);
    QCOMPARE(box.palette().color(QPalette::Base),
             BoxColourValue(bad ? BoxColour::Failed : BoxColour::Normal));
    QCOMPARE(BoxColourValue(BoxColour::Failed), QColor(255, 128, 128));
}

void tst_EntryBox::lengthLimitSeesSelection() {
    int beeps = 0;
    SetBeepHandler([&] { ++beeps; });
    QLineEdit box;
    box.setText("123");
    // The key goes in and out by reference: 0 afterwards means it was dropped.
    int key = '4';
    LimitEntryLength(&box, 3, key);
    QCOMPARE(key, 0);
    QCOMPARE(beeps, 1);
    // With all three characters selected, the typed one would replace them, leaving a length of 1,
    // so the limit of 3 lets it pass.
    box.selectAll();
    key = '4';
    LimitEntryLength(&box, 3, key);
    QCOMPARE(key, int('4'));
    SetBeepHandler({});
}

void tst_EntryBox::selectAllText() {
    QLineEdit box;
    box.setText("480");
    SelectAllText(&box);
    QCOMPARE(box.selectedText(), QString("480"));
}

void tst_EntryBox::folderPicker() {
    QString seenTitle;
    SetFolderPicker([&](QWidget*, const QString& title) {
        seenTitle = title;
        return QString("/home/eng/projects");
    });
    QCOMPARE(BrowseForFolder(nullptr, "Choose Directory"), QString("/home/eng/projects"));
    QCOMPARE(seenTitle, QString("Choose Directory"));
    // An empty answer from the picker comes back to the caller as it is.
    SetFolderPicker([](QWidget*, const QString&) { return QString(); });
    QCOMPARE(BrowseForFolder(nullptr, "Choose Directory"), QString());
    SetFolderPicker({});
}

QTEST_MAIN(tst_EntryBox)
#include "tst_EntryBox.moc"
