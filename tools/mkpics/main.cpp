// mkpics: draws every picture of the program's windows into <output folder>/img/.
// Run at build time on the offscreen platform so that text and antialiasing work without a display.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The palette shared by all windows: blues with the orange accent of the active test header.
const QColor kDeepBlue(0x1E, 0x4B, 0x86);
const QColor kBlue(0x2F, 0x6D, 0xB5);
const QColor kOrange(0xF8, 0xA4, 0x07);
const QColor kDeepOrange(0xE0, 0x7A, 0x00);
const QColor kKeyColour(0xA6, 0xCA, 0xF0);  // see-through key of the borderless companion windows
const QColor kSplashKey(0xFF, 0xFF, 0xFF);  // the splash draws its picture with white left out

QString g_imgDir;
bool g_failed = false;

void save(const QImage& image, const QString& name)
{
    const QString path = g_imgDir + name;
    const bool jpeg = name.endsWith(".jpg");
    const QImage out = jpeg ? image.convertToFormat(QImage::Format_RGB32) : image;
    if (!out.save(path, jpeg ? "JPG" : "PNG", jpeg ? 90 : -1)) {
        std::fprintf(stderr, "mkpics: cannot write %s\n", qPrintable(path));
        g_failed = true;
    }
}

QImage canvas(int w, int h, bool alpha)
{
    QImage img(w, h, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(alpha ? Qt::transparent : Qt::white);
    return img;
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

void fillVertical(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// A soft round glow, used for light spots and faint large discs.
void glow(QPainter& p, QPointF centre, qreal radius, const QColor& colour)
{
    QRadialGradient g(centre, radius);
    g.setColorAt(0, colour);
    g.setColorAt(1, withAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// Curves fanning out from one point: the many roads that start from a single choice.
void drawPaths(QPainter& p, QPointF origin, const QRectF& area, int count, const QColor& colour, qreal width, int accentIndex = -1)
{
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        const qreal t = count == 1 ? 0.5 : qreal(i) / (count - 1);
        const QPointF end(area.right(), area.top() + t * area.height());
        const QPointF c1(origin.x() + (end.x() - origin.x()) * 0.35, origin.y());
        const QPointF c2(origin.x() + (end.x() - origin.x()) * 0.6, end.y());
        QPainterPath path(origin);
        path.cubicTo(c1, c2, end);
        const bool accent = i == accentIndex;
        QPen pen(accent ? withAlpha(kOrange, 90) : colour, accent ? width * 1.4 : width);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawPath(path);
        // A waypoint on each road.
        const QPointF node = path.pointAtPercent(0.55 + 0.25 * std::fmod(t * 7.3, 1.0));
        p.setPen(QPen(accent ? withAlpha(kOrange, 130) : withAlpha(colour, colour.alpha() * 2), 1.5));
        p.setBrush(withAlpha(QColor(0xFA, 0xFC, 0xFE), 200));
        p.drawEllipse(node, width * 2.2, width * 2.2);
        p.setBrush(Qt::NoBrush);
    }
}

// Turns a shape drawn with antialiasing on transparency into a picture whose outside is exactly
// the see-through colour. The window's mask is all-or-nothing, so the edge is cut hard here and
// keeps the colour of the shape's rim instead of a halo; inside, the see-through colour is nudged
// away so that the shape has no holes.
QImage flattenShape(const QImage& shape, const QColor& outside)
{
    QImage src = shape.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    const QRgb key = outside.rgb() | 0xFF000000u;
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            if (qAlpha(in[x]) < 128) {
                line[x] = key;
                continue;
            }
            QRgb c = in[x] | 0xFF000000u;
            if (c == key) c = qRgb(qRed(c), qGreen(c), qBlue(c) > 0 ? qBlue(c) - 1 : 1);
            line[x] = c;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The emblem: a compass inside a tall ring that is the letter «О».

void drawEmblem(QPainter& p, const QRectF& box)
{
    p.save();
    p.translate(box.center());
    const qreal s = qMin(box.width(), box.height()) / 120.0;
    p.scale(s, s);
    p.setRenderHint(QPainter::Antialiasing);

    // The letter О: a slightly tall ring.
    const QRectF outer(-50, -57, 100, 114);
    const QRectF inner(-39, -45, 78, 90);
    QPainterPath ring;
    ring.addEllipse(outer);
    ring.addEllipse(inner);
    QLinearGradient ringGrad(-50, -57, 50, 57);
    ringGrad.setColorAt(0, QColor(0x4A, 0x8B, 0xD6));
    ringGrad.setColorAt(0.55, kBlue);
    ringGrad.setColorAt(1, kDeepBlue);
    p.setPen(QPen(QColor(0x16, 0x3C, 0x6E), 1.6));
    p.setBrush(ringGrad);
    p.drawPath(ring);
    // Light catching the upper-left of the ring.
    p.setPen(QPen(QColor(255, 255, 255, 110), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-45, -52, 90, 104), 100 * 16, 70 * 16);

    // The compass face.
    QRadialGradient face(QPointF(-10, -14), 60);
    face.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    face.setColorAt(1, QColor(0xDC, 0xE9, 0xF7));
    p.setPen(QPen(QColor(0x9C, 0xBD, 0xE2), 1.2));
    p.setBrush(face);
    p.drawEllipse(inner);

    // Ticks of the compass rose.
    for (int i = 0; i < 16; ++i) {
        if (i % 4 == 0) continue;  // the star's own points stand there
        const qreal a = i * M_PI / 8;
        const qreal rx = 35, ry = 41;
        const qreal len = i % 2 == 0 ? 6 : 3.5;
        const QPointF o(rx * qSin(a), -ry * qCos(a));
        const QPointF in((rx - len) * qSin(a), -(ry - len) * qCos(a));
        p.setPen(QPen(QColor(0x6F, 0x9A, 0xCC), i % 2 == 0 ? 1.6 : 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(o, in);
    }

    // Diagonal points behind the main star.
    auto point = [&p](qreal angle, qreal length, qreal half, const QColor& light, const QColor& dark) {
        p.save();
        p.rotate(angle);
        QPolygonF left{QPointF(0, 0), QPointF(0, -length), QPointF(-half, -half)};
        QPolygonF right{QPointF(0, 0), QPointF(0, -length), QPointF(half, -half)};
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawPolygon(left);
        p.setBrush(dark);
        p.drawPolygon(right);
        p.restore();
    };
    for (int i = 0; i < 4; ++i) point(45 + 90 * i, 24, 5, QColor(0xB4, 0xCD, 0xEA), QColor(0x8F, 0xB2, 0xDC));
    point(90, 31, 8, QColor(0x4A, 0x84, 0xC8), QColor(0x23, 0x55, 0x94));
    point(180, 37, 8, QColor(0x4A, 0x84, 0xC8), QColor(0x23, 0x55, 0x94));
    point(270, 31, 8, QColor(0x4A, 0x84, 0xC8), QColor(0x23, 0x55, 0x94));
    point(0, 39, 8.5, QColor(0xFF, 0xB7, 0x2E), kDeepOrange);  // north: the chosen way

    p.setPen(QPen(kDeepBlue, 1.4));
    p.setBrush(QColor(0xF4, 0xF8, 0xFD));
    p.drawEllipse(QPointF(0, 0), 4.2, 4.2);
    p.setBrush(kOrange);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, 0), 1.8, 1.8);
    p.restore();
}

QImage logo()
{
    QImage img = canvas(120, 120, true);
    QPainter p(&img);
    drawEmblem(p, QRectF(0, 0, 120, 120));
    return img;
}

// ---------------------------------------------------------------------------------------------

QImage mainBackground()
{
    const int w = 1024, h = 768;
    QImage img = canvas(w, h, false);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fillVertical(p, QRectF(0, 0, w, h), QColor(0xF6, 0xF9, 0xFD), QColor(0xD5, 0xE3, 0xF2));
    glow(p, QPointF(w * 0.42, h * 0.30), 520, QColor(255, 255, 255, 150));
    glow(p, QPointF(w * 0.92, h * 0.10), 300, QColor(0xB9, 0xD3, 0xEE, 70));
    glow(p, QPointF(w * 0.85, h * 0.95), 380, QColor(0xA9, 0xC7, 0xE8, 60));

    // Large faint rings in the upper right, like contour lines on a map.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(QColor(0x5B, 0x93, 0xD3, 26 - i * 3), 1.2));
        const qreal r = 140 + i * 46;
        p.drawEllipse(QPointF(w + 20, -40), r, r * 0.86);
    }

    // The roads fan out from the lower-left corner, where the window puts the logo.
    drawPaths(p, QPointF(70, 678), QRectF(0, 120, w + 40, 560), 7, QColor(0x4A, 0x82, 0xC4, 42), 2.0, 4);
    drawPaths(p, QPointF(70, 678), QRectF(0, 40, w + 40, 760), 5, QColor(0x4A, 0x82, 0xC4, 20), 1.2);

    // A quiet ground line along the bottom.
    QLinearGradient band(0, h - 70, 0, h);
    band.setColorAt(0, QColor(0x9F, 0xC0, 0xE4, 0));
    band.setColorAt(1, QColor(0x9F, 0xC0, 0xE4, 90));
    p.fillRect(QRectF(0, h - 70, w, 70), band);
    return img;
}

QImage respondentBackground()
{
    const int w = 644, h = 500;
    QImage img = canvas(w, h, false);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fillVertical(p, QRectF(0, 0, w, h), QColor(0xE6, 0xEC, 0xF3), QColor(0xC8, 0xD4, 0xE2));

    // Title area: a brighter field for the orange title, with roads running off to the right.
    QLinearGradient title(0, 0, 0, 185);
    title.setColorAt(0, QColor(0xF8, 0xFA, 0xFD));
    title.setColorAt(1, QColor(0xE1, 0xE9, 0xF3));
    p.fillRect(QRectF(0, 0, w, 185), title);
    glow(p, QPointF(w / 2.0, 80), 300, QColor(255, 255, 255, 160));
    drawPaths(p, QPointF(-30, 170), QRectF(0, 10, w + 30, 150), 5, QColor(0x4A, 0x82, 0xC4, 30), 1.6, 3);

    // Separator under the title: blue fading in, the orange accent in the middle.
    QLinearGradient sep(40, 0, w - 40, 0);
    sep.setColorAt(0, withAlpha(kBlue, 0));
    sep.setColorAt(0.3, withAlpha(kBlue, 150));
    sep.setColorAt(0.5, withAlpha(kOrange, 200));
    sep.setColorAt(0.7, withAlpha(kBlue, 150));
    sep.setColorAt(1, withAlpha(kBlue, 0));
    p.fillRect(QRectF(40, 186, w - 80, 2), sep);

    // The form: a pale sheet behind the six rows of captions and fields.
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(78, 198, 488, 222), 14, 14);
    p.setPen(QPen(QColor(0xA8, 0xBF, 0xDA, 120), 1));
    p.setBrush(QColor(0xFB, 0xFD, 0xFF, 190));
    p.drawPath(sheet);

    // Ground for the buttons.
    QLinearGradient foot(0, 428, 0, h);
    foot.setColorAt(0, QColor(0xC4, 0xD4, 0xE8, 0));
    foot.setColorAt(1, QColor(0xB4, 0xC9, 0xE2, 150));
    p.fillRect(QRectF(0, 428, w, h - 428), foot);

    // Rim along the panel's rounded edge (the window cuts the corners with a radius of 17).
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x7D, 0x9C, 0xC2), 2));
    p.drawRoundedRect(QRectF(3, 3, w - 5, h - 5), 16.5, 16.5);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.5));
    p.drawRoundedRect(QRectF(5.5, 5.5, w - 10, h - 10), 14.5, 14.5);
    return img;
}

QImage splashBackground()
{
    const int w = 413, h = 297;
    QImage shape = canvas(w, h, true);
    QPainter p(&shape);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(2, 2, w - 4, h - 4);
    QPainterPath outline;
    outline.addRoundedRect(card, 26, 26);

    p.save();
    p.setClipPath(outline);
    QLinearGradient body(0, 0, w * 0.4, h);
    body.setColorAt(0, QColor(0xF3, 0xF8, 0xFD));
    body.setColorAt(1, QColor(0xCC, 0xDF, 0xF3));
    p.fillRect(card, body);
    glow(p, QPointF(140, 60), 220, QColor(0xFD, 0xFE, 0xFF, 210));
    drawPaths(p, QPointF(-20, 250), QRectF(0, 110, w + 20, 170), 6, QColor(0x3F, 0x78, 0xBC, 40), 1.6, 3);

    // Band along the foot; the loading line stands on its pale upper part.
    QLinearGradient foot(0, 255, 0, h);
    foot.setColorAt(0, QColor(0x9E, 0xC1, 0xE8, 0));
    foot.setColorAt(1, QColor(0x7F, 0xAA, 0xDE, 120));
    p.fillRect(QRectF(0, 250, w, h - 250), foot);
    p.restore();

    // Subtitle under the title lines.
    QFont sub("Liberation Serif");
    sub.setPixelSize(16);
    sub.setItalic(true);
    p.setFont(sub);
    p.setPen(kDeepBlue);
    p.drawText(QRectF(24, 100, 300, 22), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("Профориентационное тестирование"));
    QLinearGradient rule(24, 0, 260, 0);
    rule.setColorAt(0, withAlpha(kOrange, 220));
    rule.setColorAt(1, withAlpha(kOrange, 0));
    p.fillRect(QRectF(24, 125, 236, 2), rule);

    // The emblem on a soft halo at the right.
    glow(p, QPointF(330, 180), 82, QColor(0xFF, 0xFF, 0xFF, 200));
    drawEmblem(p, QRectF(270, 120, 120, 120));

    // Rim: a blue edge with a light inner line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xF9, 0xFC, 0xFF, 200), 1.5));
    p.drawRoundedRect(card.adjusted(3.5, 3.5, -3.5, -3.5), 23, 23);
    p.setPen(QPen(kBlue, 2.5));
    p.drawRoundedRect(card.adjusted(1.25, 1.25, -1.25, -1.25), 25, 25);
    p.end();
    return flattenShape(shape, kSplashKey);
}

// The companion windows: a card with a light header band carrying the title and the close button.
QImage companionCard(int w, int h, qreal radius, int bandHeight, const std::function<void(QPainter&)>& decorate)
{
    QImage shape = canvas(w, h, true);
    QPainter p(&shape);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(1, 1, w - 2, h - 2);
    QPainterPath outline;
    outline.addRoundedRect(card, radius, radius);

    p.save();
    p.setClipPath(outline);
    fillVertical(p, card, QColor(0xEC, 0xF2, 0xF9), QColor(0xD6, 0xE3, 0xF1));
    fillVertical(p, QRectF(0, 0, w, bandHeight), QColor(0xF7, 0xFA, 0xFE), QColor(0xD0, 0xE2, 0xF5));
    glow(p, QPointF(w * 0.5, bandHeight * 0.3), w * 0.45, QColor(255, 255, 255, 120));
    QLinearGradient accent(0, 0, w, 0);
    accent.setColorAt(0, withAlpha(kBlue, 60));
    accent.setColorAt(0.5, withAlpha(kOrange, 230));
    accent.setColorAt(1, withAlpha(kBlue, 60));
    p.fillRect(QRectF(0, bandHeight, w, 2), accent);
    p.fillRect(QRectF(0, bandHeight + 2, w, 1), QColor(255, 255, 255, 150));
    decorate(p);
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xF9, 0xFC, 0xFF, 200), 1.5));
    p.drawRoundedRect(card.adjusted(3, 3, -3, -3), radius - 2.5, radius - 2.5);
    p.setPen(QPen(kBlue, 2.5));
    p.drawRoundedRect(card.adjusted(1.25, 1.25, -1.25, -1.25), radius - 1, radius - 1);
    p.end();
    return flattenShape(shape, kKeyColour);
}

// A sunken seat for a control that covers the given rectangle.
void seat(QPainter& p, const QRectF& r, qreal radius)
{
    p.setBrush(Qt::NoBrush);
    for (int i = 3; i >= 1; --i) {
        p.setPen(QPen(QColor(0x1E, 0x4B, 0x86, 18 * (4 - i)), 1));
        p.drawRoundedRect(r.adjusted(-i - 0.5, -i - 0.5, i + 0.5, i + 0.5), radius + i, radius + i);
    }
}

QImage helpBackground()
{
    return companionCard(800, 600, 24, 50, [](QPainter& p) {
        drawEmblem(p, QRectF(30, 9, 36, 36));
        seat(p, QRectF(27, 56, 743, 513), 2);
    });
}

QImage aboutBackground()
{
    return companionCard(400, 300, 20, 100, [](QPainter& p) {
        glow(p, QPointF(80, 56), 58, QColor(255, 255, 255, 230));
        drawPaths(p, QPointF(120, 92), QRectF(0, 8, 420, 86), 4, QColor(0x4A, 0x82, 0xC4, 26), 1.3);
        seat(p, QRectF(29, 105, 344, 119), 1);
    });
}

QImage closeGlyph(const QColor& top, const QColor& bottom, const QColor& rim, const QColor& cross, qreal shift)
{
    QImage img = canvas(29, 29, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(14.5 + shift, 14.5 + shift);
    QLinearGradient g(0, 2, 0, 27);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(rim, 1.3));
    p.setBrush(g);
    p.drawEllipse(c, 12.6, 12.6);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - 10.5, c.y() - 10.5, 21, 21), 40 * 16, 100 * 16);
    QPen x(cross, 2.8, Qt::SolidLine, Qt::RoundCap);
    p.setPen(x);
    const qreal d = 5.2;
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
    return img;
}

QImage tabBackground(const QColor& top, const QColor& bottom, const QColor& ink)
{
    const int w = 787, h = 516;
    QImage img = canvas(w, h, false);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fillVertical(p, QRectF(0, 0, w, h), top, bottom);
    glow(p, QPointF(w * 0.35, h * 0.35), 420, QColor(255, 255, 255, 110));
    glow(p, QPointF(w + 30, -30), 260, withAlpha(ink, 34));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(withAlpha(ink, 30 - i * 5), 1.2));
        const qreal r = 110 + i * 42;
        p.drawEllipse(QPointF(w + 10, h + 10), r * 1.3, r);
    }
    drawPaths(p, QPointF(-40, h - 20), QRectF(0, h - 150, w + 40, 130), 4, withAlpha(ink, 26), 1.4);
    return img;
}

// The figures of the psychogeometric test: a black outline on white.
QImage figure(int w, int h, const std::function<void(QPainter&)>& draw)
{
    QImage img = canvas(w, h, false);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, 3);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    draw(p);
    return img;
}

QImage buttonFace()
{
    const int w = 160, h = 46;
    QImage img = canvas(w, h, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0x6A, 0xA2, 0xE0));
    g.setColorAt(0.48, QColor(0x3A, 0x77, 0xC2));
    g.setColorAt(0.52, QColor(0x2F, 0x6A, 0xB3));
    g.setColorAt(1, QColor(0x1F, 0x52, 0x93));
    p.setPen(QPen(QColor(0x17, 0x40, 0x74), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 9, 9);
    // Gloss on the upper half.
    QLinearGradient gloss(0, 2, 0, h / 2.0);
    gloss.setColorAt(0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(3, 2, w - 6, h / 2.0 - 2), 7, 7);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(kOrange, 160), 1.5));
    p.drawLine(QPointF(14, h - 3.5), QPointF(w - 14, h - 3.5));
    return img;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Fonts and painting need no display; the build sets this too, a run by hand may not.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkpics <output folder>\n");
        return 2;
    }
    g_imgDir = QDir(QString::fromLocal8Bit(argv[1])).filePath("img") + "/";
    if (!QDir().mkpath(g_imgDir)) {
        std::fprintf(stderr, "mkpics: cannot create %s\n", qPrintable(g_imgDir));
        return 1;
    }

    save(mainBackground(), "main_background.jpg");
    save(respondentBackground(), "respondent_background.jpg");
    save(logo(), "logo.png");
    save(splashBackground(), "splash_background.png");
    save(helpBackground(), "help_background.png");
    save(aboutBackground(), "about_background.png");

    save(closeGlyph(QColor(0x6E, 0xA3, 0xE0), QColor(0x2A, 0x5F, 0x9F), kDeepBlue, Qt::white, 0), "close_up.png");
    save(closeGlyph(QColor(0xFF, 0xC0, 0x5C), QColor(0xF0, 0x86, 0x00), QColor(0xB8, 0x62, 0x00), Qt::white, 0), "close_hot.png");
    save(closeGlyph(QColor(0xD8, 0x70, 0x00), QColor(0xF5, 0xA2, 0x2E), QColor(0x9C, 0x50, 0x00), QColor(0xFF, 0xF3, 0xE0), 0.8), "close_down.png");
    save(closeGlyph(QColor(0xDD, 0xE1, 0xE6), QColor(0xB9, 0xBF, 0xC7), QColor(0x9A, 0xA1, 0xAA), QColor(0xF2, 0xF4, 0xF6), 0), "close_disabled.png");

    struct Tint {
        QColor top, bottom, ink;
    };
    const Tint tints[6] = {
        {QColor(0xEE, 0xF4, 0xFB), QColor(0xD6, 0xE5, 0xF5), QColor(0x2F, 0x6D, 0xB5)},  // blue
        {QColor(0xEC, 0xF6, 0xF2), QColor(0xD2, 0xEA, 0xE1), QColor(0x2E, 0x8A, 0x6E)},  // green
        {QColor(0xFC, 0xF6, 0xEC), QColor(0xF3, 0xE3, 0xC9), QColor(0xD0, 0x86, 0x1C)},  // sand
        {QColor(0xF2, 0xF0, 0xFA), QColor(0xDF, 0xDB, 0xF2), QColor(0x65, 0x58, 0xB8)},  // lavender
        {QColor(0xEA, 0xF6, 0xF8), QColor(0xD0, 0xE9, 0xEF), QColor(0x24, 0x8C, 0xA6)},  // aqua
        {QColor(0xFB, 0xF2, 0xEF), QColor(0xF1, 0xDE, 0xD8), QColor(0xC0, 0x5E, 0x4A)},  // rose
    };
    for (int i = 0; i < 6; ++i) save(tabBackground(tints[i].top, tints[i].bottom, tints[i].ink), QString("tab%1.jpg").arg(i + 1));

    save(figure(95, 95, [](QPainter& p) { p.drawRect(QRectF(12.5, 12.5, 70, 70)); }), "figure_square.jpg");
    save(figure(95, 95, [](QPainter& p) { p.drawPolygon(QPolygonF{QPointF(47.5, 12), QPointF(84, 78), QPointF(11, 78)}); }), "figure_triangle.jpg");
    save(figure(95, 95, [](QPainter& p) { p.drawEllipse(QPointF(47.5, 47.5), 36, 36); }), "figure_circle.jpg");
    save(figure(95, 95,
                [](QPainter& p) {
                    QPen pen = p.pen();
                    pen.setWidthF(5);
                    p.setPen(pen);
                    p.drawPolyline(QPolygonF{QPointF(14, 20), QPointF(81, 20), QPointF(14, 75), QPointF(81, 75)});
                }),
         "figure_zigzag.jpg");
    save(figure(95, 115, [](QPainter& p) { p.drawRect(QRectF(17.5, 12.5, 60, 90)); }), "figure_rectangle.jpg");

    save(buttonFace(), "button.png");
    return g_failed ? 1 : 0;
}
