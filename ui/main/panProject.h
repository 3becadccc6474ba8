#pragma once

#include "IProjectView.h"

#include <QWidget>

class CProject;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The project panel: the project's name, customer, description and user name in entry boxes,
// and when it was created and last saved. It keeps nothing of its own: CProject::Display fills
// it and Store copies the four entries back. What the user types or pastes into the boxes marks
// the project as changed; what the program writes into them does not.
class panProject : public QWidget, public IProjectView {
    Q_OBJECT
public:
    // Every control is whole from the design size up; the main window keeps the panel so big.
    QSize minimumSizeHint() const override;
    explicit panProject(QWidget* parent = nullptr);

    QString ProjectName() const;
    void SetProjectName(const QString& text) override;
    QString CustomerName() const;
    void SetCustomerName(const QString& text) override;
    // Lines are separated by CR LF, however they were typed or set.
    QString Description() const;
    void SetDescription(const QString& text) override;
    QString UserName() const;
    void SetUserName(const QString& text) override;
    void SetCreatedDateTime(const QDateTime& when) override;
    void SetModifiedDateTime(const QDateTime& when) override;

    // The control inside the panel that has the focus; nullptr when none has.
    QWidget* ActiveCtrl() const;

    // Customer, description, name and user name into the project, in that order. A failure is
    // raised again with the source "panProject::Store"; what was copied before it stays.
    void Store(CProject& oProj) const;

    // At most this many characters can be typed into the name, customer and user boxes.
    static constexpr int kMaxTypedLength = 64;

    QLabel* lblCreated;
    QLabel* lblModified;
    QLabel* lblProjectName;
    QLineEdit* txtName;
    QLabel* lblCustomerName;
    QLineEdit* txtCustomer;
    QLabel* lblDescription;
    QPlainTextEdit* txtDescription;
    QFrame* Line1;
    QLabel* lblUserName;
    QLineEdit* txtUserName;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeControls();

    bool m_bShowingDescription = false; // the description is being set, not edited
};
