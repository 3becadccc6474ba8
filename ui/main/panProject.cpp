/*
 * Lays out and runs a panel of four entry boxes and two date labels, passing their contents to and
 * from a project. The constructor builds the child widgets at fixed design positions and connects
 * the edit signals to SetProjectChanged; ArrangeControls then fits them to the panel's real size,
 * there and after each resize. Positions are reckoned in twips and turned into pixels on the way
 * to the widgets. The setters fill the panel, and Store reads it back through the matching
 * getters. A flag shared by SetDescription and the description's change handler tells program
 * writes from user edits.
 */
#include "panProject.h"

#include "CError.h"
#include "CProject.h"
#include "KeyFilters.h"
#include "Twips.h"
#include "mdlFormat.h"
#include "mdlProjectChanged.h"
#include "mdlResources.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

// All these measures are twips, 1440 to the inch. The first two are the size of the whole panel,
// the others belong to single controls.
constexpr double kDesignWidth = 4845;
constexpr double kDesignHeight = 4515;
constexpr double kDateLabelWidth = 4000;
constexpr double kDateLabelHeight = 200;
constexpr double kBoxLeft = 1155;
constexpr double kBoxHeight = 285;
constexpr double kLabelWidth = 1000;
constexpr double kLabelHeight = 255;
constexpr double kDescriptionLeft = 105;
constexpr double kDescriptionTop = 1890;
constexpr double kLineLeft = 105;
constexpr double kLineThickness = 30;

// A caption that cannot be loaded comes out empty, so a CError from LoadResString does not stop
// the panel from being built.
QString Caption(int id) {
    try {
        return LoadResString(id);
    } catch (const CError&) {
        return QString();
    }
}

// The month in the user's language; the clock keeps AM and PM.
QString DateTimeText(const QDateTime& when) {
    return FormatLongDate(when, QLocale()) + QStringLiteral("; ") + FormatLongTime(when);
}

// The rectangle of a control in twips of its parent.
struct TwipsRect {
    // The order of the fields matters: Place is called with plain brace lists of left, top, width,
    // height.
    double left, top, width, height;
};

// Reads whole pixels back, so the result can differ by a fraction of a pixel from the twips that
// were set.
TwipsRect RectOf(const QWidget* w) {
    const QRect r = w->geometry();
    return {PixelsToTwipsX(r.x(), w), PixelsToTwipsY(r.y(), w), PixelsToTwipsX(r.width(), w),
            PixelsToTwipsY(r.height(), w)};
}

void Place(QWidget* w, const TwipsRect& r) {
    w->setGeometry(TwipsToPixels(r.left, r.top, r.width, r.height, w));
}

// Each assignment on its own: a size that would become negative is passed over.
void SetLeft(QWidget* w, double left) {
    TwipsRect r = RectOf(w);
    r.left = left;
    Place(w, r);
}

void SetTop(QWidget* w, double top) {
    TwipsRect r = RectOf(w);
    r.top = top;
    Place(w, r);
}

void SetWidth(QWidget* w, double width) {
    if (width < 0)
        return;
    TwipsRect r = RectOf(w);
    r.width = width;
    Place(w, r);
}

void SetHeight(QWidget* w, double height) {
    if (height < 0)
        return;
    TwipsRect r = RectOf(w);
    r.height = height;
    Place(w, r);
}

QLabel* NewLabel(QWidget* parent, double left, double top, double width, double height) {
    auto* label = new QLabel(parent);
    Place(label, {left, top, width, height});
    return label;
}

QLineEdit* NewBox(QWidget* parent, double left, double top, double width) {
    auto* box = new QLineEdit(parent);
    Place(box, {left, top, width, kBoxHeight});
    return box;
}

} // namespace

// The panel is the Qt parent of each control and deletes them with itself. The order of creation
// also gives the Tab order: name, customer, description, user name.
panProject::panProject(QWidget* parent)
    : QWidget(parent), lblCreated(NewLabel(this, 740, 105, kDateLabelWidth, kDateLabelHeight)),
      lblModified(NewLabel(this, 740, 350, kDateLabelWidth, kDateLabelHeight)),
      lblProjectName(NewLabel(this, 105, 795, kLabelWidth, kLabelHeight)),
      txtName(NewBox(this, kBoxLeft, 750, 3590)),
      lblCustomerName(NewLabel(this, 105, 1125, kLabelWidth, kLabelHeight)),
      txtCustomer(NewBox(this, kBoxLeft, 1125, 3590)),
      lblDescription(NewLabel(this, 105, 1575, kLabelWidth, kLabelHeight)),
      txtDescription(new QPlainTextEdit(this)), Line1(new QFrame(this)),
      lblUserName(NewLabel(this, 105, 4125, kLabelWidth, kLabelHeight)),
      txtUserName(NewBox(this, kBoxLeft, 4095, 3590)) {
    setObjectName(QStringLiteral("panProject"));
    // Must come before ArrangeControls below, which reads the panel's width and height.
    resize(TwipsToPixels(kDesignWidth, kDesignHeight, this));
    lblCreated->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblModified->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCreated->setText(QStringLiteral("Created:  00-00-0000; 00:00:00 AM"));
    lblModified->setText(QStringLiteral("Last Modified:  00-00-0000; 00:00:00 AM"));

    Place(txtDescription, {kDescriptionLeft, kDescriptionTop, 4620, 1855});
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next box instead of putting a tab character into the description.
    txtDescription->setTabChangesFocus(true);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Place(Line1, {kLineLeft, 3885, 4725 - kLineLeft, kLineThickness});

    lblProjectName->setText(Caption(130));
    lblCustomerName->setText(Caption(131));
    lblDescription->setText(Caption(132));
    lblUserName->setText(Caption(133));
    for (QLineEdit* box : {txtName, txtCustomer, txtUserName}) {
        BindLengthLimit(box, kMaxTypedLength);
        // textEdited: what the user types or pastes, never what Display writes.
        connect(box, &QLineEdit::textEdited, this, [] { SetProjectChanged(true); });
    }
    // QPlainTextEdit has no textEdited signal, and textChanged also fires when the program sets
    // the text, hence the flag.
    connect(txtDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_bShowingDescription)
            SetProjectChanged(true);
    });
    txtName->setObjectName(QStringLiteral("txtName"));
    txtCustomer->setObjectName(QStringLiteral("txtCustomer"));
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    // Needed here because Qt holds back the resize event of a hidden widget until it is shown.
    ArrangeControls();
}

QString panProject::ProjectName() const {
    return txtName->text();
}

void panProject::SetProjectName(const QString& text) {
    txtName->setText(text);
}

QString panProject::CustomerName() const {
    return txtCustomer->text();
}

void panProject::SetCustomerName(const QString& text) {
    txtCustomer->setText(text);
}

QString panProject::Description() const {
    // The box keeps paragraphs; the project and its file keep the line breaks as CR LF.
    QString text = txtDescription->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// CR LF and a lone CR both become one LF: "a\r\nb\rc" is shown as three lines, and Description
// returns it as "a\r\nb\r\nc".
void panProject::SetDescription(const QString& text) {
    QString plain = text;
    plain.replace(QRegularExpression(QStringLiteral("\r\n?")), QStringLiteral("\n"));
    // setPlainText emits textChanged before it returns, so the flag has to be up around the call;
    // otherwise loading a project would mark it as changed.
    m_bShowingDescription = true;
    txtDescription->setPlainText(plain);
    m_bShowingDescription = false;
}

QString panProject::UserName() const {
    return txtUserName->text();
}

void panProject::SetUserName(const QString& text) {
    txtUserName->setText(text);
}

QSize panProject::minimumSizeHint() const {
    return TwipsToPixels(kDesignWidth, kDesignHeight, this);
}

void panProject::SetCreatedDateTime(const QDateTime& when) {
    lblCreated->setText(QStringLiteral("Created: ") + DateTimeText(when));
}

void panProject::SetModifiedDateTime(const QDateTime& when) {
    lblModified->setText(QStringLiteral("Last Saved: ") + DateTimeText(when));
}

QWidget* panProject::ActiveCtrl() const {
    QWidget* focus = QWidget::focusWidget();
    // focusWidget remembers the last child given the focus even while another window is active, so
    // hasFocus checks that it really has it now. isAncestorOf is false for the panel itself, which
    // leaves only controls inside it.
    return focus && focus->hasFocus() && isAncestorOf(focus) ? focus : nullptr;
}

void panProject::Store(CProject& oProj) const {
    try {
        oProj.SetCustomer(CustomerName());
        oProj.SetDescription(Description());
        oProj.SetProjName(ProjectName());
        oProj.SetUserName(UserName());
    } catch (const CError& e) {
        // Number and description are kept and only the source is replaced. Exceptions of other
        // types pass through untouched.
        throw CError(e.Number(), QStringLiteral("panProject::Store"), e.Description());
    }
}

void panProject::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ArrangeControls();
}

// Moves and sizes only the children, never the panel, so calling it from resizeEvent does not set
// off another resize.
void panProject::ArrangeControls() {
    const double W = PixelsToTwipsX(width(), this);
    const double H = PixelsToTwipsY(height(), this);

    SetLeft(lblCreated, W - RectOf(lblCreated).width - 140);
    SetLeft(lblModified, W - RectOf(lblModified).width - 140);

    // Keeps a right margin of 100: at the design width, 4845 - 1155 - 100 gives 3590.
    SetWidth(txtName, W - RectOf(txtName).left - 100);
    SetWidth(txtCustomer, W - RectOf(txtCustomer).left - 100);

    // The description takes up all spare height; 825 is kept below it for the line and the user
    // name. At the design height this gives 4515 - 1890 - 825 = 1800. If the panel is lower than
    // 2715 the result is negative and the old height stays.
    SetHeight(txtDescription, H - RectOf(txtDescription).top - 825);
    SetWidth(txtDescription, W - RectOf(txtDescription).left - 60);

    // Read back after sizing, so the line and the user name follow the height the box really has.
    // With a height of 1800, lineY is 1890 + 1800 + 140 = 3830 and the user name box starts at
    // 4040.
    const TwipsRect description = RectOf(txtDescription);
    const double lineY = description.top + description.height + 140;
    SetWidth(Line1, W - 100 - kLineLeft);
    SetTop(Line1, lineY);

    SetWidth(txtUserName, W - RectOf(txtUserName).left - 100);
    SetTop(txtUserName, lineY + 210);
    // The label sits 30 lower than its box, as in the design positions 4125 and 4095, to line up
    // with the text in it.
    SetTop(lblUserName, lineY + 240);
}
