/*
 * Translates the program's own button, icon and answer types to and from Qt's, and runs message
 * boxes and dialogs modally. ShowMessage fills in a request and passes it to the presenter, or to
 * a real QMessageBox when the presenter is empty; RunModal chooses between the runner and exec()
 * in the same way. The presenter, the runner and the beep flag are function-local statics that
 * last for the whole program, so a replacement stays in force until another is set.
 */
#include "MessageBoxes.h"

#include "mdlBeep.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace {

MessagePresenter& Presenter() {
    static MessagePresenter presenter;
    return presenter;
}

ModalRunner& Runner() {
    static ModalRunner runner;
    return runner;
}

bool& SystemBeep() {
    static bool installed = false;
    return installed;
}

// RetryCancel, for example, becomes Retry | Cancel, and a click on Retry returns through FromQt as
// MsgAnswer::Retry. A new set of buttons needs a case here, or its box shows only OK.
QMessageBox::StandardButtons ToQt(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MsgButtons::OK:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Stop:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

MsgAnswer FromQt(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Retry:
        return MsgAnswer::Retry;
    case QMessageBox::Abort:
        return MsgAnswer::Abort;
    case QMessageBox::Ignore:
        return MsgAnswer::Ignore;
    // Takes in QMessageBox::Ok and any button without a case above, so a button added to ToQt
    // needs its case here too.
    default:
        return MsgAnswer::OK;
    }
}

MsgAnswer SystemMessageBox(const MsgRequest& request) {
    // Without an owner the box belongs to the active window, which can itself be null. The request
    // is left unchanged, so a presenter still sees the null owner.
    QWidget* owner = request.owner ? request.owner : QApplication::activeWindow();
    QMessageBox box(ToQt(request.icon), request.title, request.text, ToQt(request.buttons), owner);
    return FromQt(box.exec());
}

} // namespace

QString ApplicationTitle() {
    return QStringLiteral("Ampello");
}

MsgAnswer ShowMessage(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                      QWidget* owner) {
    MsgRequest request{text, title.isEmpty() ? ApplicationTitle() : title, buttons, icon, owner};
    return Presenter() ? Presenter()(request) : SystemMessageBox(request);
}

void ShowErrorBox(const QString& text, QWidget* owner) {
    ShowMessage(text, MsgButtons::OK, MsgIcon::Stop, QStringLiteral("ERROR"), owner);
}

void SetMessagePresenter(MessagePresenter presenter) {
    Presenter() = std::move(presenter);
}

int RunModal(QDialog* dialog) {
    return Runner() ? Runner()(dialog) : dialog->exec();
}

void SetModalRunner(ModalRunner runner) {
    Runner() = std::move(runner);
}

void InstallSystemBeep() {
    SetBeepHandler([] { QApplication::beep(); });
    SystemBeep() = true;
}

// Tells whether InstallSystemBeep has run, not which handler is in place now: a later
// SetBeepHandler call leaves the flag true.
bool SystemBeepInstalled() {
    return SystemBeep();
}
