/*
 * Shows the about box and starts an outside system-information program from it. The constructor
 * places the controls in twips, loads the icon and fills the labels from string resources and
 * build settings; the opener may then replace the versions and the date through the setters before
 * the box runs. Each setter rewrites its whole label, so they can be called in any order and more
 * than once.
 */
#include "frmAbout.h"

#include "AmpelloArt.h"
#include "CShellTool.h"
#include "MessageBoxes.h"
#include "Twips.h"
#include "mdlResources.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>

namespace {

const QString kSysInfoTitle = QStringLiteral("Setup Program");

// Turns a failed lookup into an empty string, so a string that cannot be loaded leaves a blank
// caption instead of stopping the constructor.
QString Text(int id) {
    try {
        return LoadResString(id);
    } catch (...) {
        return QString();
    }
}

// The parent given to QLabel owns the label, so the box deletes it. Positions are twips: at 96 dpi
// 15 twips make a pixel, so the 480 by 480 icon label is 32 pixels square.
QLabel* PlacedLabel(QWidget* parent, double left, double top, double width, double height) {
    auto* label = new QLabel(parent);
    label->setGeometry(TwipsToPixels(left, top, width, height, parent));
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      picIcon(PlacedLabel(this, 240, 240, 480, 480)), lblTitle(PlacedLabel(this, 1050, 240, 4500, 300)),
      lblVersion(PlacedLabel(this, 1050, 580, 4500, 300)),
      lblBuildDate(PlacedLabel(this, 1050, 960, 4500, 300)),
      lblCopyright(PlacedLabel(this, 1050, 1965, 4500, 300)),
      lblDisclaimer(PlacedLabel(this, 135, 2505, 4110, 945)), cmdOK(new QPushButton(this)),
      cmdSysInfo(new QPushButton(this)) {
    setFixedSize(TwipsToPixels(5730, 3555, this));
    setWindowTitle(Text(10) + QLatin1Char(' ') + Text(11));
    // Runs after picIcon has its geometry, because the pixmap is asked for in the label's size.
    LoadIcon();
    cmdOK->setText(Text(300));
    cmdSysInfo->setText(Text(301));
    cmdOK->setGeometry(TwipsToPixels(4245, 2625, 1260, 345, this));
    cmdSysInfo->setGeometry(TwipsToPixels(4260, 3075, 1245, 345, this));
    // OK is both the default and the cancel button: Enter and Escape close the box.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    SetProgramVersion(QStringLiteral(AMPELLO_VERSION));
    // Leaves the caption with no version after it until the opener supplies one.
    SetDatabaseVersion(QString());
    SetBuildDate(QDate::fromString(QStringLiteral(AMPELLO_BUILD_DATE), Qt::ISODate));
    lblCopyright->setText(Text(307));

    QFont small(QStringLiteral("Arial"));
    small.setPointSize(7);
    lblDisclaimer->setFont(small);
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDisclaimer->setText(Text(309));
}

void frmAbout::LoadIcon() {
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/MOSS.ico");
    // A file that exists but cannot be decoded gives an icon without sizes, so both tests are
    // needed before the drawn picture takes over.
    QIcon icon(file);
    if (!QFile::exists(file) || icon.availableSizes().isEmpty())
        icon = QIcon(QPixmap::fromImage(DrawApplicationIcon(32)));
    setWindowIcon(icon);
    picIcon->setPixmap(icon.pixmap(picIcon->size()));
}

void frmAbout::SetDatabaseVersion(const QString& version) {
    lblVersion->setText(Text(306) + QLatin1Char(' ') + version);
}

void frmAbout::SetBuildDate(const QDate& date) {
    // An invalid date gives an empty text here, which leaves the caption alone on the line.
    lblBuildDate->setText(Text(308) + QLatin1Char(' ') + QLocale().toString(date, QLocale::LongFormat));
}

void frmAbout::SetProgramVersion(const QString& version) {
    lblTitle->setText(Text(11) + QLatin1Char(' ') + version);
}

QStringList frmAbout::SysInfoPrograms() {
    return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter")};
}

QString frmAbout::NoSysInfoMessage() {
    return QStringLiteral("No system information program was found. Install hardinfo2, hardinfo or "
                          "kinfocenter to see the system information.");
}

void frmAbout::StartSysInfo() {
    // The first name found on the search path decides. If that program cannot be started, the user
    // is told and the later names are not tried; the closing message is reached only when none was
    // found.
    for (const QString& name : SysInfoPrograms()) {
        const QString program = QStandardPaths::findExecutable(name);
        if (program.isEmpty())
            continue;
        // A result of 0 is taken as a failed start.
        if (CShellTool().ExecCmdModeless(program, {}) == 0)
            ShowMessage(Text(302), MsgButtons::OK, MsgIcon::None, kSysInfoTitle, this);
        return;
    }
    ShowMessage(NoSysInfoMessage(), MsgButtons::OK, MsgIcon::None, kSysInfoTitle, this);
}

void frmAbout::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The etched separator: a grey line over a white one.
    QPainter painter(this);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawLine(TwipsToPixelsX(90, this), TwipsToPixelsY(2325, this), TwipsToPixelsX(5654, this),
                     TwipsToPixelsY(2325, this));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(TwipsToPixelsX(120, this), TwipsToPixelsY(2340, this), TwipsToPixelsX(5669, this),
                     TwipsToPixelsY(2340, this));
}
