#pragma once
// Pens, brushes and canvases, and the window regions that give controls their shapes.

#include "vcl/Types.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace vcl {

enum class TPenMode { pmCopy, pmNotXor };

class TPen {
public:
    explicit TPen(std::function<void()> changed = {}) : changed_(std::move(changed)) {}
    TColor Color() const { return color_; }
    void SetColor(TColor c)
    {
        color_ = c;
        notify();
    }
    int Width() const { return width_; }
    void SetWidth(int w)
    {
        width_ = w;
        notify();
    }
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode m)
    {
        mode_ = m;
        notify();
    }
    void setChanged(std::function<void()> c) { changed_ = std::move(c); }

private:
    void notify()
    {
        if (changed_) changed_();
    }
    TColor color_ = clBlack;
    int width_ = 1;
    TPenMode mode_ = TPenMode::pmCopy;
    std::function<void()> changed_;
};

class TBrush {
public:
    explicit TBrush(std::function<void()> changed = {}) : changed_(std::move(changed)) {}
    TColor Color() const { return color_; }
    void SetColor(TColor c)
    {
        color_ = c;
        notify();
    }
    bool Clear() const { return clear_; }
    void SetClear(bool c)
    {
        clear_ = c;
        notify();
    }
    void setChanged(std::function<void()> c) { changed_ = std::move(c); }

private:
    void notify()
    {
        if (changed_) changed_();
    }
    TColor color_ = clWhite;
    bool clear_ = false;
    std::function<void()> changed_;
};

// Draws into a picture with the current pen, brush and font.
class TCanvas {
public:
    explicit TCanvas(QImage* target = nullptr, std::function<void()> changed = {}) : target_(target), changed_(std::move(changed)) {}
    void setTarget(QImage* target) { target_ = target; }
    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }
    TFont* Font() { return &font_; }
    void MoveTo(int x, int y) { pos_ = QPoint(x, y); }
    void LineTo(int x, int y);
    void FillRect(const QRect& r);
    TColor Pixel(int x, int y) const;

private:
    void beginPainter(QPainter& p, bool withPen, bool withBrush) const;
    void done()
    {
        if (changed_) changed_();
    }
    QImage* target_;
    std::function<void()> changed_;
    TPen pen_;
    TBrush brush_;
    TFont font_;
    QPoint pos_;
};

// The region CreateRoundRectRgn describes: the rectangle from (x1, y1) to (x2, y2), its corners
// rounded by an ellipse w wide and h high.
QRegion RoundRectRegion(int x1, int y1, int x2, int y2, int w, int h);
// Makes the region the widget's shape: outside it nothing is drawn and no mouse input arrives.
void SetWindowRegion(QWidget* w, const QRegion& region);

// Integer a * b / c, rounded to the nearest, as the platform scales positions.
int MulDiv(int a, int b, int c);
// Scales every child control of the widget by m / d: positions, sizes and fonts.
void ScaleChildren(QWidget* parent, int m, int d);

}  // namespace vcl
