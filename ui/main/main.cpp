#include "mdlMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The settings folder is named after these.
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Ampello"));
    QApplication app(argc, argv);
    return Main();
}
