#include <QtTest>
class tst_CReports : public QObject { Q_OBJECT };
QTEST_MAIN(tst_CReports)
#include "tst_CReports.moc"
