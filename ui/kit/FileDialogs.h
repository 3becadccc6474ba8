#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The open and save file dialogs pass through this seam, so that tests can answer them without a
// window blocking (see CFileDialogRecorder). Each request carries every setting it needs: nothing
// is left over from the dialog shown before it.

enum class FileDialogKind {
    Open, // an existing file
    Save  // a file to write; it may exist
};

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Save;
    QString title;
    QString folder;       // where the dialog starts; "" for the dialog's own choice
    QString proposedName; // the name offered in the name box; "" for none
    // Qt name filters, "Rich Text Files (*.rtf)", "All Files (*)"; the first one is selected.
    QStringList filters;
    QString defaultSuffix;        // without the dot; added to a name typed without an extension
    bool confirmOverwrite = true; // Save: ask before an existing file is replaced
    QWidget* owner = nullptr;
};

// The folder a file dialog starts in for the project folder setting: that folder when it is
// set; when it is "", the desktop's documents folder if it exists, else the home folder, and
// never the program's own folder, where an installed program's user cannot write.
QString DialogStartFolder(const QString& sProjectPath);

// Shows the dialog: the chosen file's full path, or "" when the user cancelled.
QString ShowFileDialog(const FileDialogRequest& request);

using FileDialogPresenter = std::function<QString(const FileDialogRequest&)>;
// Replaces the dialog; an empty presenter restores QFileDialog.
void SetFileDialogPresenter(FileDialogPresenter presenter);
