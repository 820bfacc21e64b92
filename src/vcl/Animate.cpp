#include "vcl/Animate.h"

#include <QPainter>

namespace vcl {

TAnimate::TAnimate(QWidget* parent) : TControlT<QWidget>(parent)
{
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (frames_.isEmpty()) return;
        current_ = (current_ + 1) % int(frames_.size());
        update();
    });
}

TAnimate::~TAnimate() = default;

void TAnimate::SetFileName(const QString& path)
{
    timer_.stop();
    frames_.clear();
    current_ = 0;
    fileName_ = path;
    QString error;
    int interval = 100;
    const QList<QImage> frames = DecodeClip(path, &interval, &error);
    if (frames.isEmpty()) throw Exception(error.isEmpty() ? QStringLiteral("Cannot open AVI") : error);
    frames_ = frames;
    intervalMs_ = qMax(10, interval);
    resize(frames_.first().size());
    update();
}

void TAnimate::SetActive(bool active)
{
    if (active && !frames_.isEmpty()) {
        current_ = 0;
        timer_.start(intervalMs_);
    } else {
        timer_.stop();
    }
    update();
}

bool TAnimate::applyOwnProperty(const QByteArray&, const QVariant&)
{
    return false;
}

void TAnimate::paintEvent(QPaintEvent*)
{
    if (frames_.isEmpty()) return;
    QPainter p(this);
    p.drawImage(0, 0, frames_.at(current_));
}

QList<QImage> DecodeClip(const QString&, int*, QString* error)
{
    if (error) *error = QStringLiteral("Cannot open AVI");
    return {};
}

}  // namespace vcl
