#pragma once

#include <QString>
#include <functional>

// Opens a new message in the desktop's mail composer with one file attached, left for the user
// to address and send: true when the composer took the message. The desktop's composer is
// reached through xdg-email; tests replace it.
bool ComposeMailWithAttachment(const QString& sFile);
using MailComposer = std::function<bool(const QString& sFile)>;
// An empty composer restores the desktop's.
void SetMailComposer(MailComposer composer);
