/*
 * Opens and closes a help file through a replaceable engine function. SetFilename stores a path
 * once it names a visible, existing file; ShowHelp and CloseFile pass that path and the requesting
 * window to the current engine and turn a false result into a CError. The engine is shared by all
 * objects, so replacing it affects every one of them.
 */
#include "clsTMX_HelpFile.h"

#include "CError.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace HelpErr {
qint32 CloseFailed() {
    return ObjectError(1101);
}
qint32 ShowFailed() {
    return ObjectError(1102);
}
qint32 FileNotFound() {
    return ObjectError(1103);
}
} // namespace HelpErr

namespace {

const QString kClass = QStringLiteral("clsTMX_HelpFile");

// Created on first use, so it is ready even if called while other static objects are being set up.
HelpEngine& Engine() {
    static HelpEngine engine = DesktopHelpEngine;
    return engine;
}

} // namespace

bool DesktopHelpEngine(const QString& file, quintptr /*window*/, quint32 command, quintptr /*data*/) {
    switch (command) {
    case HelpCommand::HELP_FINDER:
        return !file.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    case HelpCommand::HELP_QUIT:
        // There is nothing to close here, and false would make CloseFile raise an error.
        return true;
    default:
        return false;
    }
}

HelpEngine SetHelpEngine(HelpEngine engine) {
    HelpEngine previous = std::move(Engine());
    // An empty engine puts the desktop one back, so there is always one to call. The returned
    // engine lets a caller restore it later.
    Engine() = engine ? std::move(engine) : HelpEngine(DesktopHelpEngine);
    return previous;
}

void clsTMX_HelpFile::SetFilename(const QString& sNewName) {
    // Exactly this path: no pattern is expanded, and folders and hidden files do not count.
    const QFileInfo info(sNewName);
    // A refused name throws before the assignment, so the earlier one stays in use.
    if (sNewName.isEmpty() || !info.isFile() || info.isHidden())
        throw CError(HelpErr::FileNotFound(), QStringLiteral("Filename <property let> --- ") + kClass,
                     QStringLiteral("Help file not found."));
    m_sFilename = sNewName;
}

void clsTMX_HelpFile::CloseFile() {
    if (!Engine()(m_sFilename, m_lRequestingWindow, HelpCommand::HELP_QUIT, 0))
        throw CError(HelpErr::CloseFailed(), QStringLiteral("CloseFile <sub> --- ") + kClass,
                     QStringLiteral("Unable to close help file window."));
}

void clsTMX_HelpFile::ShowHelp() {
    if (!Engine()(m_sFilename, m_lRequestingWindow, HelpCommand::HELP_FINDER, 0))
        throw CError(HelpErr::ShowFailed(), kClass + QStringLiteral(".ShowHelp"),
                     QStringLiteral("Unable to display requested help window."));
}
