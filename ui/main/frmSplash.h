#pragma once

#include <QWidget>

class QLabel;

// The splash window shown while the main window starts. It holds a built-in picture and, each
// time it is shown, loads Resources/AmpelloSplash.bmp from the program's folder in its place;
// when that file is missing or not a picture, the window hides itself.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* owner = nullptr);

    QLabel* picSplash;

    void SetPictureFile(const QString& file) { m_sPictureFile = file; }
    QString PictureFile() const { return m_sPictureFile; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Activate();

    QString m_sPictureFile;
};
