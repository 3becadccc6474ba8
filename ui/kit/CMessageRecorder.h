#pragma once

#include "MessageBoxes.h"

#include <QList>
#include <QQueue>

// Stands in for message boxes and the beep while it lives: records every box, answers from the
// scripted answers (then with the box's first button) and counts beeps. Restores the system
// services when it goes.
class CMessageRecorder {
public:
    CMessageRecorder();
    ~CMessageRecorder();
    CMessageRecorder(const CMessageRecorder&) = delete;
    CMessageRecorder& operator=(const CMessageRecorder&) = delete;

    void Answer(MsgAnswer answer); // queued; used by the next boxes in order
    const QList<MsgRequest>& Messages() const { return m_messages; }
    int Count() const { return static_cast<int>(m_messages.size()); }
    MsgRequest Last() const; // an empty request when none was shown
    int Beeps() const { return m_beeps; }
    void Clear();

    // Called for each box before it is answered (to look at the windows while the box is up).
    std::function<void(const MsgRequest&)> onMessage;

private:
    MsgAnswer Present(const MsgRequest& request);

    QList<MsgRequest> m_messages;
    QQueue<MsgAnswer> m_answers;
    int m_beeps = 0;
};
