/*
 * Draws a vertical bar of icons with titles and reports a click on an icon through ItemSelected.
 * An inner surface widget receives the paint and mouse events and passes them to ctlSideBar, which
 * does its layout in twips. Mouse events set the hovered item and the frame style, and the next
 * paint draws the frame from them. Painting in turn sets the icon size that the hit test reads, so
 * the hit test depends on an earlier paint. Item numbers start at 1, and 0 means no item.
 */
#include "ctlSideBar.h"

#include "CError.h"
#include "CImageList.h"
#include "Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>

namespace {

// Layout lengths in twips, turned into pixels only for drawing: icon tops lie at 100, 1100, 2100
// and so on.
constexpr double kItemPitch = 1000;
constexpr double kFirstIconTop = 100;
constexpr double kTitleGap = 40;
constexpr double kFrameMargin = 20;
constexpr double kDesignWidth = 1400;

// The desktop colour of the classic Windows scheme, the bar's background.
const QColor kDesktop(58, 110, 165);

} // namespace

class SideBarSurface : public QWidget {
public:
    explicit SideBarSurface(ctlSideBar* bar) : QWidget(bar), m_bar(bar) {
        // Without tracking, move events come only while a button is held, and hovering would show
        // no frame.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, kDesktop);
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_bar->PaintSurface(painter);
    }
    void mouseMoveEvent(QMouseEvent* e) override { m_bar->MouseOnSurface(e->position(), e->buttons()); }
    void mousePressEvent(QMouseEvent* e) override {
        m_bar->MouseOnSurface(e->position(), e->buttons() | e->button());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // On release, buttons() no longer holds the button let go, so it is added back and the
        // frame style is worked out as during the press.
        m_bar->MouseUpOnSurface(e->position(), e->buttons() | e->button());
    }
    void leaveEvent(QEvent*) override { m_bar->PointerLeft(); }

private:
    ctlSideBar* m_bar;
};

ctlSideBar::ctlSideBar(QWidget* parent) : QWidget(parent), m_barSide(new SideBarSurface(this)) {
    resize(TwipsToPixels(kDesignWidth, 3000, this));
    m_barSide->setGeometry(rect());
}

QWidget* ctlSideBar::ActiveCtrl() const {
    QWidget* focus = QWidget::focusWidget();
    // focusWidget() can name a child that was given the focus earlier but lacks it now, so
    // hasFocus() is asked as well. With the focus on the bar itself the result is null.
    return focus && focus->hasFocus() && isAncestorOf(focus) ? focus : nullptr;
}

void ctlSideBar::AddItem(const QString& sKey, const QString& sTitle, qint16 iIconIndex, qint32 lRaiseValue) {
    // Case does not tell keys apart: "Load" after "LOAD" raises the error, and the list stays as
    // it was.
    for (const CBarItem& item : m_colItems) {
        if (item.Key.compare(sKey, Qt::CaseInsensitive) == 0)
            throw CError(457, QStringLiteral("ctlSideBar::AddItem"),
                         QStringLiteral("This key is already associated with an element of this collection"));
    }
    m_colItems.append(CBarItem{sTitle, iIconIndex, sKey, lRaiseValue});
}

double ctlSideBar::SurfaceWidthTwips() const {
    return PixelsToTwipsX(m_barSide->contentsRect().width(), m_barSide);
}

QRectF ctlSideBar::IconRect(int n) const {
    // Centred across the surface: with 1400 twips and an icon 480 wide, the left edge is 460. For
    // item 2 the top is 1 * 1000 + 100 = 1100.
    const double left = (SurfaceWidthTwips() - m_sngIconWidth) / 2;
    const double top = (n - 1) * kItemPitch + kFirstIconTop;
    return {left, top, m_sngIconWidth, m_sngIconHeight};
}

QRectF ctlSideBar::TitleRect(int n) const {
    const QFontMetrics metrics(m_barSide->font());
    const QString& title = Item(n).Title;
    const double width = PixelsToTwipsX(metrics.horizontalAdvance(title), m_barSide);
    const double height = PixelsToTwipsY(metrics.height(), m_barSide);
    const QRectF icon = IconRect(n);
    // An icon 480 high puts the title of item 1 at 100 + 480 + 40 = 620. A title wider than the
    // surface gets a negative left edge.
    return {(SurfaceWidthTwips() - width) / 2, icon.top() + icon.height() + kTitleGap, width, height};
}

void ctlSideBar::PaintSurface(QPainter& painter) {
    const CImageList* large = CImageList::Find(window(), m_sLargeIcons);
    const QPalette& palette = m_barSide->palette();
    for (int n = 1; n <= ItemCount(); ++n) {
        // Without the image list the bar has no icon size, so no item can be hit.
        const QSize size = large ? large->ImageSize() : QSize(0, 0);
        // Set before IconRect and TitleRect are called, since both read the size; it also stays in
        // force for MouseOnSurface until the next paint.
        m_sngIconWidth = PixelsToTwipsX(size.width(), m_barSide);
        m_sngIconHeight = PixelsToTwipsY(size.height(), m_barSide);
        const QRectF icon = IconRect(n);
        if (large) {
            const QPixmap picture = large->Picture(Item(n).IconIndex);
            if (!picture.isNull())
                painter.drawPixmap(
                    QPointF(icon.left() / TwipsPerPixelX(m_barSide), icon.top() / TwipsPerPixelY(m_barSide)),
                    picture);
        }
        const QRectF title = TitleRect(n);
        painter.setPen(palette.color(QPalette::Light));
        painter.setFont(m_barSide->font());
        // drawText takes the baseline, not the top of the text, so the font's ascent is added.
        painter.drawText(
            QPointF(title.left() / TwipsPerPixelX(m_barSide),
                    title.top() / TwipsPerPixelY(m_barSide) + QFontMetricsF(m_barSide->font()).ascent()),
            Item(n).Title);
    }
    if (m_iHoverItem != 0 && m_frameStyle != kFrameErased) {
        const QRectF icon = IconRect(m_iHoverItem);
        Draw3DFrame(painter, icon.adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin),
                    m_frameStyle);
    }
}

void ctlSideBar::Draw3DFrame(QPainter& painter, const QRectF& twips, int style) const {
    const QPalette& palette = m_barSide->palette();
    QColor a = Qt::black;
    QColor b = Qt::black;
    switch (style) {
    case 0:
        a = palette.color(QPalette::Shadow);
        b = palette.color(QPalette::Light);
        break;
    case 1:
        a = palette.color(QPalette::Light);
        b = palette.color(QPalette::Shadow);
        break;
    case 2:
        a = b = palette.color(QPalette::Window);
        break;
    case 3:
        a = palette.color(QPalette::Shadow);
        b = palette.color(QPalette::Dark);
        break;
    case 4:
        a = palette.color(QPalette::Dark);
        b = palette.color(QPalette::Shadow);
        break;
    default:
        break;
    }
    const double tx = TwipsPerPixelX(m_barSide);
    const double ty = TwipsPerPixelY(m_barSide);
    const QPointF topLeft(twips.left() / tx, twips.top() / ty);
    const QPointF topRight(twips.right() / tx, twips.top() / ty);
    const QPointF bottomLeft(twips.left() / tx, twips.bottom() / ty);
    const QPointF bottomRight(twips.right() / tx, twips.bottom() / ty);
    // The first colour goes to the top and left edges, the second to the bottom and right ones;
    // the contrast gives the frame its raised or sunken look.
    painter.setPen(a);
    painter.drawLine(topLeft, topRight);
    painter.drawLine(topLeft, bottomLeft);
    painter.setPen(b);
    painter.drawLine(bottomRight, topRight);
    painter.drawLine(bottomRight, bottomLeft);
}

void ctlSideBar::MouseOnSurface(const QPointF& pixels, Qt::MouseButtons buttons) {
    const double x = PixelsToTwipsX(pixels.x(), m_barSide);
    const double y = PixelsToTwipsY(pixels.y(), m_barSide);
    const int before = m_iHoverItem;
    const int styleBefore = m_frameStyle;
    m_iHoverItem = 0;
    for (int n = 1; n <= ItemCount(); ++n) {
        const QRectF icon = IconRect(n);
        // Strictly inside: a pointer on the icon's edge is not over it.
        if (x > icon.left() && x < icon.left() + icon.width() && y > icon.top() &&
            y < icon.top() + icon.height()) {
            m_iHoverItem = n;
            m_frameStyle = (buttons & Qt::LeftButton) ? kFramePressed : kFrameRaised;
        }
    }
    if (m_iHoverItem == 0)
        m_frameStyle = kFrameErased;
    // The capture is emulated by tracking and the leave event: the frame must go once the
    // pointer leaves the bar.
    if (m_iHoverItem != 0)
        m_bCaptured = true;
    else if (m_bCaptured)
        m_bCaptured = false;
    // Moves within the same icon with the same buttons change nothing, so they cause no repaint.
    if (before != m_iHoverItem || styleBefore != m_frameStyle)
        m_barSide->update();
}

void ctlSideBar::MouseUpOnSurface(const QPointF& pixels, Qt::MouseButtons buttons) {
    // Finds the item under the release point first, so letting go off the icons selects nothing,
    // even if the press was on one.
    MouseOnSurface(pixels, buttons);
    if (m_iHoverItem != 0)
        emit ItemSelected(Item(m_iHoverItem).RaiseValue);
}

void ctlSideBar::PointerLeft() {
    // A point above and left of the surface lies in no icon, since the first starts 100 twips
    // down; this clears the hover and the frame.
    MouseOnSurface(QPointF(-1, -1), Qt::NoButton);
}

void ctlSideBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_barSide->setGeometry(0, 0, width(), height());
}
