#include "ProjectCommandsFixture.h"

QTEST_MAIN(QObject)
