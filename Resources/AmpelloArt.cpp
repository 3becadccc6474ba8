/*
 * Draws both pictures with QPainter from nothing but the three shared colours and proportions. The
 * splash paints its background first, then layers the waves, the icon and the text over it, so
 * calls made later cover earlier ones. It gets its emblem by calling the icon routine at 96
 * pixels, so a change to the icon also shows on the splash. The helpers return bare paths and
 * leave pen and brush to the caller.
 */
#include "AmpelloArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

const QColor kDeepBlue(16, 52, 96);
const QColor kSteel(44, 104, 156);
const QColor kAmber(255, 184, 28);

// A sine wave across the rectangle, delayed by `phase` radians: the generator's output.
QPainterPath SineWave(const QRectF& box, int periods, double phase) {
    QPainterPath path;
    // The 121 points give 60 straight pieces per period at the two periods the splash asks for.
    const int steps = 120;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double x = box.left() + t * box.width();
        // The sine is subtracted because y grows downwards, so at phase 0 the curve starts on the
        // centre line and rises first. Box height is the full swing from trough to crest.
        const double y = box.center().y() - std::sin(t * periods * 2 * M_PI - phase) * box.height() / 2;
        if (i == 0)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    return path;
}

// Corners are fractions of the box, so the bolt stretches with it and touches its top at 0.0 and
// its bottom at 1.0.
QPainterPath LightningBolt(const QRectF& box) {
    const auto at = [&box](double fx, double fy) {
        return QPointF(box.left() + fx * box.width(), box.top() + fy * box.height());
    };
    QPainterPath bolt;
    bolt.moveTo(at(0.58, 0.0));
    bolt.lineTo(at(0.18, 0.56));
    bolt.lineTo(at(0.46, 0.56));
    bolt.lineTo(at(0.36, 1.0));
    bolt.lineTo(at(0.82, 0.40));
    bolt.lineTo(at(0.54, 0.40));
    bolt.closeSubpath();
    return bolt;
}

} // namespace

QImage DrawApplicationIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The 4% margin leaves room for the outline, half of which lies outside the ellipse: at 32
    // pixels the margin is 1.28 and the outer half of the pen 0.5.
    const QRectF disc(size * 0.04, size * 0.04, size * 0.92, size * 0.92);
    // The focal point sits up and left of the centre, which puts the light spot there.
    QRadialGradient fill(disc.center(), disc.width() / 2, disc.topLeft() + QPointF(size * 0.3, size * 0.3));
    fill.setColorAt(0, kSteel.lighter(130));
    fill.setColorAt(1, kDeepBlue);
    p.setPen(QPen(kDeepBlue.darker(150), std::max(1.0, size / 32.0)));
    p.setBrush(fill);
    p.drawEllipse(disc);
    p.setPen(Qt::NoPen);
    p.setBrush(kAmber);
    p.drawPath(LightningBolt(disc.adjusted(size * 0.2, size * 0.14, -size * 0.2, -size * 0.14)));
    return image;
}

QImage DrawSplashPicture() {
    const QSize size(504, 360);
    // The pixels are undefined until the gradient below has filled the whole rectangle.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, kSteel);
    sky.setColorAt(1, kDeepBlue);
    p.fillRect(image.rect(), sky);

    // Three phases of the output, offset as on an oscilloscope.
    const QRectF band(24, 196, size.width() - 48, 86);
    const QColor phases[] = {kAmber, QColor(236, 96, 64), QColor(120, 200, 240)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(phases[i], 3));
        p.setBrush(Qt::NoBrush);
        // The phases are 0, 2π/3 and 4π/3, a third of a period apart.
        p.drawPath(SineWave(band, 2, i * 2 * M_PI / 3));
    }

    const QImage icon = DrawApplicationIcon(96);
    p.drawImage(QPointF(36, 48), icon);

    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(54);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(150, 48, 330, 64), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ampello"));

    QFont subtitle(QStringLiteral("Liberation Sans"));
    subtitle.setPixelSize(20);
    p.setFont(subtitle);
    p.setPen(QColor(220, 232, 244));
    p.drawText(QRectF(152, 112, 330, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Generator Set Sizing"));

    p.setPen(QPen(kAmber, 2));
    p.drawLine(QPointF(24, 318), QPointF(size.width() - 24, 318));
    subtitle.setPixelSize(13);
    // The painter keeps its own copy of a font, so the new size takes effect only when it is set
    // again.
    p.setFont(subtitle);
    p.setPen(QColor(200, 214, 230));
    p.drawText(QRectF(24, 324, size.width() - 48, 24), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Loading..."));
    return image;
}
