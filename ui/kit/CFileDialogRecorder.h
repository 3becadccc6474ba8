#pragma once

#include "FileDialogs.h"

#include <QList>
#include <QQueue>

// Stands in for the file dialogs while it lives: records every request and answers with the
// scripted paths in order; a request with no answer left is cancelled. Restores the system
// dialogs when it goes.
class CFileDialogRecorder {
public:
    CFileDialogRecorder();
    ~CFileDialogRecorder();
    CFileDialogRecorder(const CFileDialogRecorder&) = delete;
    CFileDialogRecorder& operator=(const CFileDialogRecorder&) = delete;

    void Choose(const QString& path); // queued; the next dialog returns it
    void Cancel();                    // queued; the next dialog is cancelled
    const QList<FileDialogRequest>& Requests() const { return m_requests; }
    int Count() const { return static_cast<int>(m_requests.size()); }
    FileDialogRequest Last() const; // an empty request when none was shown

private:
    QString Present(const FileDialogRequest& request);

    QList<FileDialogRequest> m_requests;
    QQueue<QString> m_answers;
};
