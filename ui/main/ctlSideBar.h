#pragma once

#include "CBarItem.h"

#include <QRectF>
#include <QVector>
#include <QWidget>

class QPainter;

// A vertical bar of large icons with a title under each. A mouse button released over an
// item's icon raises ItemSelected with the item's raise value. The pictures come from the image
// list (CImageList) named LargeIcons among the host window's children. Geometry is in twips.
class ctlSideBar : public QWidget {
    Q_OBJECT
public:
    explicit ctlSideBar(QWidget* parent = nullptr);

    // The bar's own control that has the focus (never a text box), or nullptr.
    QWidget* ActiveCtrl() const;

    // Appends an item. A key already present (without regard to case) raises error 457 and
    // nothing is added. The item is drawn at the next paint.
    void AddItem(const QString& sKey, const QString& sTitle, qint16 iIconIndex, qint32 lRaiseValue);

    QString SmallIcons() const { return m_sSmallIcons; }
    void SetSmallIcons(const QString& name) { m_sSmallIcons = name; }
    QString LargeIcons() const { return m_sLargeIcons; }
    void SetLargeIcons(const QString& name) { m_sLargeIcons = name; }

    int ItemCount() const { return static_cast<int>(m_colItems.size()); }
    const CBarItem& Item(int n) const { return m_colItems.at(n - 1); } // 1-based

    // The drawing surface and what the pointer last did to it.
    QWidget* Surface() const { return m_barSide; }
    int HoverItem() const { return m_iHoverItem; }
    int FrameStyle() const { return m_iHoverItem ? m_frameStyle : kFrameErased; }
    bool Captured() const { return m_bCaptured; }
    QRectF IconRect(int n) const; // twips on the surface, from the size taken at the last paint
    QRectF TitleRect(int n) const;

    // The frame styles: pressed, raised, erased (the surface's background).
    static constexpr int kFramePressed = 0;
    static constexpr int kFrameRaised = 1;
    static constexpr int kFrameErased = 2;

signals:
    void ItemSelected(qint32 lRaiseValue);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class SideBarSurface;
    void PaintSurface(QPainter& painter);
    void MouseOnSurface(const QPointF& pixels, Qt::MouseButtons buttons);
    void MouseUpOnSurface(const QPointF& pixels, Qt::MouseButtons buttons);
    void PointerLeft();
    void Draw3DFrame(QPainter& painter, const QRectF& twips, int style) const;
    double SurfaceWidthTwips() const;

    QWidget* m_barSide;
    QVector<CBarItem> m_colItems;
    QString m_sSmallIcons;
    QString m_sLargeIcons;
    double m_sngIconWidth = 0;
    double m_sngIconHeight = 0;
    int m_iHoverItem = 0;
    int m_frameStyle = kFrameErased;
    bool m_bCaptured = false;
};
