#pragma once

#include <functional>

class QObject;
class QUrl;

// Opens an address with the desktop's own program for it (the web browser for a web address),
// through xdg-open, without waiting: `verdict` is told later, while `context` lives, whether the
// desktop started one (CShellTool::ExecCmdWatched). An address that is not valid is told false.
void OpenWithDesktop(const QUrl& url, QObject* context, std::function<void(bool bStarted)> verdict);
