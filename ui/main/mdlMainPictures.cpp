/*
 * Paints the toolbar and side bar pictures in code, so they need no picture files. Both public
 * functions work alike: they make a transparent square canvas, let DrawTool or DrawSide paint the
 * shape chosen by key or index, and convert the result to a pixmap. Page and Folder are shared by
 * the two sizes and scale with the rectangle they are given. An unknown key or index yields a
 * fully transparent picture of the usual size, not a null one.
 */
#include "mdlMainPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

const QColor kInk(40, 40, 40);
const QColor kPaper(250, 250, 245);
const QColor kFolder(236, 190, 70);
const QColor kBlue(40, 90, 170);
const QColor kGreen(60, 140, 70);
const QColor kSteel(150, 160, 170);
const QColor kBolt(250, 205, 40);

QImage Canvas(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without the fill the unpainted parts would show
    // garbage.
    image.fill(Qt::transparent);
    return image;
}

// The cut corner is 35 % of the width: for the rectangle of "New", 9 wide, it is 3.15, so the
// slanted edge runs from (9.35, 1.5) to (12.5, 4.65). The pen and brush stay changed afterwards,
// so callers set their own before drawing on.
void Page(QPainter& p, const QRectF& r) {
    const double fold = r.width() * 0.35;
    QPolygonF sheet;
    sheet << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold)
          << r.bottomRight() << r.bottomLeft();
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPolygon(sheet);
    // These two lines meet inside the sheet and turn the cut corner into a folded flap.
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void Folder(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kFolder);
    QPolygonF back;
    back << QPointF(r.left(), r.top() + r.height() * 0.15)
         << QPointF(r.left() + r.width() * 0.4, r.top() + r.height() * 0.15)
         << QPointF(r.left() + r.width() * 0.5, r.top() + r.height() * 0.3)
         << QPointF(r.right(), r.top() + r.height() * 0.3) << r.bottomRight() << r.bottomLeft();
    p.drawPolygon(back);
    // The front is painted over the back in a lighter shade, and its slanted sides make the folder
    // look open.
    p.setBrush(kFolder.lighter(115));
    QPolygonF front;
    front << QPointF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.45)
          << QPointF(r.right(), r.top() + r.height() * 0.45)
          << QPointF(r.right() - r.width() * 0.1, r.bottom()) << r.bottomLeft();
    p.drawPolygon(front);
}

// Coordinates are for a 16 by 16 canvas. The half-pixel offsets centre a 1-pixel pen on whole
// pixels, which keeps straight edges sharp under antialiasing: a box from 1.5 to 14.5 has its
// outline from 1 to 15. Keys must match exactly, letter case included.
void DrawTool(QPainter& p, const QString& key) {
    if (key == QLatin1String("New")) {
        Page(p, QRectF(3.5, 1.5, 9, 13));
    } else if (key == QLatin1String("Open")) {
        Folder(p, QRectF(1.5, 2.5, 13, 11));
    } else if (key == QLatin1String("Save")) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(kSteel);
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
    } else if (key == QLatin1String("Print")) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(kSteel);
        // Painted between the two sheets: it covers the lower edge of the one going in, and the
        // one coming out is then drawn over it.
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
    } else if (key == QLatin1String("Export")) {
        Page(p, QRectF(1.5, 1.5, 9, 13));
        p.setPen(QPen(kGreen, 2));
        // The shaft and both strokes of the arrowhead end at (14, 9).
        p.drawLine(QPointF(7, 9), QPointF(14, 9));
        p.drawLine(QPointF(11, 6), QPointF(14, 9));
        p.drawLine(QPointF(11, 12), QPointF(14, 9));
    } else if (key == QLatin1String("Copy")) {
        Page(p, QRectF(1.5, 1.5, 8, 10));
        // Drawn second so that it covers the corner of the first page.
        Page(p, QRectF(6.5, 4.5, 8, 10));
    } else if (key == QLatin1String("Cut")) {
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(5, 1), QPointF(10, 10));
        p.drawLine(QPointF(11, 1), QPointF(6, 10));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kBlue, 1.5));
        p.drawEllipse(QPointF(5, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(11, 12), 2.5, 2.5);
    } else if (key == QLatin1String("Paste")) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(170, 120, 70));
        p.drawRect(QRectF(2.5, 2.5, 10, 12));
        p.setBrush(kSteel);
        p.drawRect(QRectF(5.5, 1.5, 4, 3));
        Page(p, QRectF(7.5, 6.5, 7, 8));
    } else if (key == QLatin1String("Help")) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        QFont font = p.font();
        // Sized in pixels, not points, so that the question mark fits the 13-pixel disc at any
        // screen resolution.
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
    }
}

// Coordinates are for a 32 by 32 canvas, and the index counts from 1.
void DrawSide(QPainter& p, int index) {
    switch (index) {
    case 1: // project: a folder holding a page
        Page(p, QRectF(9.5, 2.5, 15, 20));
        // After the page, so that the folder hides its lower part and the page seems to stick out.
        Folder(p, QRectF(3.5, 8.5, 25, 20));
        break;
    case 2: { // power system: a lightning bolt
        QPolygonF bolt;
        bolt << QPointF(19, 2) << QPointF(7, 18) << QPointF(15, 18) << QPointF(11, 30) << QPointF(25, 12)
             << QPointF(17, 12) << QPointF(21, 2);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kBolt);
        p.drawPolygon(bolt);
        break;
    }
    case 3: // load profile: rising load steps
        p.setPen(QPen(kInk, 1));
        for (int step = 0; step < 4; ++step) {
            p.setBrush(step % 2 ? kGreen.lighter(130) : kGreen);
            // Heights are 7, 13, 19 and 25, measured up from a common base at 29.5, so the last
            // bar's top is at 4.5. Bars 5.5 wide, set 6.5 apart, leave a gap of 1.
            const double height = 7.0 + step * 6.0;
            p.drawRect(QRectF(3.5 + step * 6.5, 29.5 - height, 5.5, height));
        }
        break;
    case 4: // gensets: an engine block with its alternator and a skid
        p.setPen(QPen(kInk, 1));
        p.setBrush(kGreen);
        p.drawRect(QRectF(3.5, 9.5, 15, 13));
        p.setBrush(kSteel);
        p.drawEllipse(QRectF(17.5, 10.5, 11, 11));
        p.setBrush(kInk);
        p.drawRect(QRectF(2.5, 23.5, 27, 3));
        // The fins come last, in the light colour, because they lie on top of the green block.
        p.setPen(QPen(kPaper, 1));
        for (int fin = 0; fin < 3; ++fin)
            p.drawLine(QPointF(6 + fin * 4, 12), QPointF(6 + fin * 4, 20));
        break;
    default:
        break;
    }
}

} // namespace

QPixmap DrawToolbarPicture(const QString& key) {
    QImage image = Canvas(16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawTool(painter, key);
    // The painter must let go of the image before it is converted.
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap DrawSideBarPicture(int index) {
    QImage image = Canvas(32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawSide(painter, index);
    painter.end();
    return QPixmap::fromImage(image);
}
