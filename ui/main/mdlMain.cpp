#include "mdlMain.h"

#include "CApplication.h"
#include "CDbConnection.h"
#include "CError.h"
#include "MessageBoxes.h"
#include "frmErrLog.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <cstdio>
#include <memory>

QString StartupFailureText(const CError& error, const QString& databaseFile) {
    return QStringLiteral("Ampello cannot start: the genset database \"%1\" could not be read.\n%2")
        .arg(QDir::toNativeSeparators(databaseFile), error.Description());
}

void ApplyDesignFont() {
    // The windows are laid out in twips for an 8-point sans-serif face; a larger default face
    // would not fit their labels.
    QFont design(QStringLiteral("Liberation Sans"));
    design.setStyleHint(QFont::SansSerif);
    design.setPointSize(8);
    QApplication::setFont(design);
}

int Main(const QString& programFolder) {
    ApplyDesignFont();
    InstallSystemBeep();
    frmErrLog::InstallAsLogSink();

    std::unique_ptr<frmMain> window;
    bool loaderRan = false;
    bool windowEndedStartup = false;
    CApplication::SetMainWindowLoader([&] {
        loaderRan = true;
        window = std::make_unique<frmMain>();
        if (!window->Load()) {
            windowEndedStartup = true;
            window.reset();
            throw CError(ObjectError(1), QStringLiteral("frmMain::Load"),
                         QStringLiteral("The main window ended its start-up."));
        }
        window->show();
    });

    auto app = std::make_unique<CApplication>(programFolder);
    gApp = app.get();
    int result = 0;
    if (!gApp->Run()) {
        if (!windowEndedStartup) {
            const CError error = gApp->StartupError().value_or(CError(
                ObjectError(1), QStringLiteral("CApplication::Run"), QStringLiteral("Start-up failed.")));
            // Before the window, only the model can fail, and it fails on the database.
            const QString text = loaderRan ? QStringLiteral("Ampello cannot start.\n") + error.Description()
                                           : StartupFailureText(error, DataSourceOf(gApp->DBConnectStr()));
            std::fprintf(stderr, "%s\n", qPrintable(text));
            ShowErrorBox(text);
        }
        result = 1;
    } else {
        result = QApplication::exec();
    }
    // The window goes first; the application object then writes the options.
    window.reset();
    CApplication::SetMainWindowLoader({});
    gApp = nullptr;
    app.reset();
    return result;
}
