/*
 * Turns a request into one modal file dialog and gives back a single path, "" meaning cancelled. A
 * request goes to the installed presenter if there is one, otherwise to a QFileDialog built afresh
 * for that call. The presenter sits in one unlocked slot shared by the whole program, so it is set
 * and used from the GUI thread.
 */
#include "FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

FileDialogPresenter& Presenter() {
    static FileDialogPresenter presenter;
    return presenter;
}

QString SystemFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(request.owner, request.title);
    const bool save = request.kind == FileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The Qt option is the negative of the request's flag: confirmOverwrite true leaves
    // DontConfirmOverwrite off, so the dialog asks.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.filters.isEmpty()) {
        dialog.setNameFilters(request.filters);
        dialog.selectNameFilter(request.filters.constFirst());
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Always set, so that no name is carried over from another dialog.
    dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

QString DialogStartFolder(const QString& sProjectPath) {
    if (!sProjectPath.isEmpty())
        return sProjectPath;
    // Qt can name a documents folder that was never created, hence the isDir() test before it is
    // used.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString ShowFileDialog(const FileDialogRequest& request) {
    return Presenter() ? Presenter()(request) : SystemFileDialog(request);
}

void SetFileDialogPresenter(FileDialogPresenter presenter) {
    Presenter() = std::move(presenter);
}
