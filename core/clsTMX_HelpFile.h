#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// Commands the wrapper gives the help engine.
namespace HelpCommand {
inline constexpr quint32 HELP_QUIT = 0x0002;   // close the help window of the file
inline constexpr quint32 HELP_FINDER = 0x000B; // open the file at its contents
} // namespace HelpCommand

// Error numbers of the wrapper.
namespace HelpErr {
qint32 CloseFailed();  // 0x80040000 + 1101
qint32 ShowFailed();   // 0x80040000 + 1102
qint32 FileNotFound(); // 0x80040000 + 1103
} // namespace HelpErr

// The help engine: acts on a file for a window, true when it did. The desktop engine opens the file
// with the desktop's own viewer; that viewer runs on its own, so closing has nothing to do.
using HelpEngine = std::function<bool(const QString& file, quintptr window, quint32 command, quintptr data)>;
bool DesktopHelpEngine(const QString& file, quintptr window, quint32 command, quintptr data);

// Installs the engine every wrapper uses (tests install a recorder); an empty one restores the
// desktop engine. Returns the engine it replaces.
HelpEngine SetHelpEngine(HelpEngine engine);

// Opens and closes the program's help file on behalf of a window.
class clsTMX_HelpFile {
public:
    const QString& Filename() const { return m_sFilename; }
    // Accepts only the path of an existing file (not a folder, not a hidden file).
    void SetFilename(const QString& sNewName);

    quintptr RequestingWindow() const { return m_lRequestingWindow; }
    void SetRequestingWindow(quintptr lNewHandle) { m_lRequestingWindow = lNewHandle; }

    void CloseFile();
    void ShowHelp();

private:
    quintptr m_lRequestingWindow = 0;
    QString m_sFilename;
};
