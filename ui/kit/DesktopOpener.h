#pragma once

#include <functional>

class QUrl;

// Opens an address with the desktop's own program for it (the web browser for a web address):
// true when the desktop started one. Tests replace the opener.
bool OpenWithDesktop(const QUrl& url);
using DesktopOpener = std::function<bool(const QUrl& url)>;
// An empty opener restores the desktop's.
void SetDesktopOpener(DesktopOpener opener);
