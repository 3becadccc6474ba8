#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// Message boxes, modal dialogs and the beep all pass through these seams, so that tests can
// answer them without a window blocking (see CMessageRecorder).

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Stop, Question, Exclamation, Information };
enum class MsgAnswer { OK, Cancel, Yes, No, Retry, Abort, Ignore };

struct MsgRequest {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    QWidget* owner = nullptr;
};

// The title of a message box that has none of its own: the product name.
QString ApplicationTitle(); // "Ampello"

// Shows a message box and returns the button chosen. An empty title becomes ApplicationTitle().
MsgAnswer ShowMessage(const QString& text, MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None,
                      const QString& title = QString(), QWidget* owner = nullptr);

// The error box: title "ERROR", the stop icon, one OK button.
void ShowErrorBox(const QString& text, QWidget* owner = nullptr);

using MessagePresenter = std::function<MsgAnswer(const MsgRequest&)>;
// Replaces the message box; an empty presenter restores QMessageBox.
void SetMessagePresenter(MessagePresenter presenter);

// Runs a dialog modally: its result code. Tests replace the runner; an empty one restores exec().
int RunModal(QDialog* dialog);
using ModalRunner = std::function<int(QDialog*)>;
void SetModalRunner(ModalRunner runner);

// Makes Beep() (mdlBeep.h) sound the system beep. The application calls it once at start-up.
void InstallSystemBeep();
bool SystemBeepInstalled();
