#include <QLocale>
#include <QtGlobal>

// Every suite starts in the C locale, whatever the machine's: the suites' own texts write numbers
// with ".". Set before main, so that rows built by data functions see it too; a test of the
// user's locale sets its own.
static void PinTestLocale() {
    QLocale::setDefault(QLocale::c());
}
Q_CONSTRUCTOR_FUNCTION(PinTestLocale)
