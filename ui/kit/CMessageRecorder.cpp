/*
 * Takes over the message presenter and the beep handler from construction to destruction. Each box
 * is logged, shown to the hook and then answered, from the queue first and otherwise with its
 * first button.
 */
#include "CMessageRecorder.h"

#include "mdlBeep.h"

namespace {

MsgAnswer FirstButton(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Yes;
    case MsgButtons::RetryCancel:
        return MsgAnswer::Retry;
    case MsgButtons::AbortRetryIgnore:
        return MsgAnswer::Abort;
    case MsgButtons::OK:
    case MsgButtons::OKCancel:
        break;
    }
    return MsgAnswer::OK;
}

} // namespace

CMessageRecorder::CMessageRecorder() {
    SetMessagePresenter([this](const MsgRequest& request) { return Present(request); });
    SetBeepHandler([this] { ++m_beeps; });
}

CMessageRecorder::~CMessageRecorder() {
    SetMessagePresenter({});
    // The beep goes back to the system sound if that was installed, else to no handler.
    if (SystemBeepInstalled())
        InstallSystemBeep();
    else
        SetBeepHandler({});
}

void CMessageRecorder::Answer(MsgAnswer answer) {
    m_answers.enqueue(answer);
}

MsgRequest CMessageRecorder::Last() const {
    return m_messages.isEmpty() ? MsgRequest{} : m_messages.last();
}

// The onMessage hook survives a clear.
void CMessageRecorder::Clear() {
    m_messages.clear();
    m_answers.clear();
    m_beeps = 0;
}

MsgAnswer CMessageRecorder::Present(const MsgRequest& request) {
    m_messages.append(request);
    // The hook runs before the queue is read, so it can still script the answer to this very box.
    if (onMessage)
        onMessage(request);
    return m_answers.isEmpty() ? FirstButton(request.buttons) : m_answers.dequeue();
}
