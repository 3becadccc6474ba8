#pragma once

#include <QString>
#include <functional>

class QObject;

// Opens a new message in the desktop's mail composer with one file attached, left for the user
// to address and send, without waiting: `verdict` is told later, while `context` lives, whether
// the composer took the message. The desktop's composer is reached through xdg-email, which
// fails at once when none is configured (CShellTool::ExecCmdWatched); tests replace it.
void ComposeMailWithAttachment(const QString& sFile, QObject* context,
                               std::function<void(bool bTaken)> verdict);
// A stand-in that answers at once; its answer is told as the composer's would be.
using MailComposer = std::function<bool(const QString& sFile)>;
// An empty composer restores the desktop's.
void SetMailComposer(MailComposer composer);
