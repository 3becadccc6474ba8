#include <QtTest>
class tst_CRtfReader : public QObject { Q_OBJECT };
QTEST_MAIN(tst_CRtfReader)
#include "tst_CRtfReader.moc"
