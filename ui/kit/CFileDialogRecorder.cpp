/*
 * Installs itself as the file dialog presenter for its lifetime, logging each request and
 * answering it from a queue. An empty string is the cancelled answer, whether scripted or given
 * because the queue has run dry.
 */
#include "CFileDialogRecorder.h"

CFileDialogRecorder::CFileDialogRecorder() {
    SetFileDialogPresenter([this](const FileDialogRequest& request) { return Present(request); });
}

CFileDialogRecorder::~CFileDialogRecorder() {
    SetFileDialogPresenter({});
}

void CFileDialogRecorder::Choose(const QString& path) {
    m_answers.enqueue(path);
}

void CFileDialogRecorder::Cancel() {
    m_answers.enqueue(QString());
}

FileDialogRequest CFileDialogRecorder::Last() const {
    return m_requests.isEmpty() ? FileDialogRequest{} : m_requests.last();
}

QString CFileDialogRecorder::Present(const FileDialogRequest& request) {
    m_requests.append(request);
    return m_answers.isEmpty() ? QString() : m_answers.dequeue();
}
