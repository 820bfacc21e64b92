/*
 * Draws into images, builds rounded window shapes and scales trees of widgets. Each drawing call
 * does nothing without a target; otherwise it opens its own painter, closes it and then runs the
 * changed callback. ScaleChildren relies on MulDiv for all its rounding.
 */
#include "vcl/Graphics.h"

#include "vcl/Control.h"

#include <QPainterPath>
#include <cmath>

namespace vcl {

void TCanvas::beginPainter(QPainter& p, bool withPen, bool withBrush) const
{
    p.setRenderHint(QPainter::Antialiasing, false);
    if (withPen) {
        QPen pen(ToQColor(pen_.Color()));
        pen.setWidth(pen_.Width());
        // Flat ends keep a wide line from reaching past its end points.
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
    } else {
        p.setPen(Qt::NoPen);
    }
    if (withBrush && !brush_.Clear())
        p.setBrush(ToQColor(brush_.Color()));
    else
        p.setBrush(Qt::NoBrush);
    // Drawing the same line twice restores the picture: with source 0x0F, 0x33 becomes 0xC3 and
    // then 0x33 again.
    if (pen_.Mode() == TPenMode::pmNotXor) p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
}

void TCanvas::LineTo(int x, int y)
{
    if (!target_) return;
    {
        // The inner block ends the painter before done(), whose callback may use the image.
        QPainter p(target_);
        beginPainter(p, true, false);
        p.drawLine(pos_, QPoint(x, y));
    }
    pos_ = QPoint(x, y);
    done();
}

void TCanvas::FillRect(const QRect& r)
{
    if (!target_) return;
    {
        QPainter p(target_);
        p.fillRect(r, ToQColor(brush_.Color()));
    }
    done();
}

TColor TCanvas::Pixel(int x, int y) const
{
    // -1 means no target or a point outside it.
    if (!target_ || !target_->rect().contains(x, y)) return -1;
    return FromQColor(target_->pixelColor(x, y));
}

QRegion RoundRectRegion(int x1, int y1, int x2, int y2, int w, int h)
{
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const QRect r(x1, y1, x2 - x1, y2 - y1);
    if (r.isEmpty()) return {};
    const int ew = qMin(w, r.width());
    const int eh = qMin(h, r.height());
    if (ew <= 1 || eh <= 1) return QRegion(r);
    // Built from scan lines so that every pixel is either in or out, as a window region is.
    QRegion region;
    const double a = ew / 2.0, b = eh / 2.0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        double dy = 0;
        if (y < r.top() + b)
            dy = (r.top() + b) - (y + 0.5);
        else if (y > r.bottom() + 1 - b)
            dy = (y + 0.5) - (r.bottom() + 1 - b);
        int inset = 0;
        if (dy > 0) {
            const double t = 1.0 - (dy * dy) / (b * b);
            inset = int(std::lround(a - a * std::sqrt(qMax(0.0, t))));
        }
        const int left = r.left() + inset;
        const int right = r.right() - inset;
        if (right >= left) region += QRect(left, y, right - left + 1, 1);
    }
    return region;
}

void SetWindowRegion(QWidget* w, const QRegion& region)
{
    w->setMask(region);
    w->update();
}

int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    // Widened first so that the product cannot overflow.
    const long long p = static_cast<long long>(a) * b;
    const long long half = (c > 0 ? c : -c) / 2;
    // Halves round away from zero: 5 * 1 / 2 gives 3 and -5 * 1 / 2 gives -3.
    return int(p >= 0 ? (p + half) / c : (p - half) / c);
}

void ScaleChildren(QWidget* parent, int m, int d)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        const QRect g = w->geometry();
        const int x = MulDiv(g.x(), m, d), y = MulDiv(g.y(), m, d);
        // Scales the far edges, not the sizes, so that touching controls still touch: at 3/2,
        // spans 5..10 and 10..20 become 8..15 and 15..30.
        const int r = MulDiv(g.x() + g.width(), m, d), b = MulDiv(g.y() + g.height(), m, d);
        w->setGeometry(x, y, r - x, b - y);
        if (ControlCore* core = CoreOf(w)) core->Font()->SetHeight(MulDiv(core->Font()->Height(), m, d));
        ScaleChildren(w, m, d);
    }
}

}  // namespace vcl
