#pragma once
// A player of AVI clips: it takes the size of the clip's frames and plays the whole clip over
// and over while active.

#include "vcl/Control.h"

#include <QImage>
#include <QList>
#include <QLoggingCategory>
#include <QTimer>

namespace vcl {

// A clip that cannot be shown leaves its place empty without a word to the user.
Q_DECLARE_LOGGING_CATEGORY(lcClip)

class TAnimate : public TControlT<QWidget> {
    Q_OBJECT
public:
    explicit TAnimate(QWidget* parent = nullptr);
    ~TAnimate() override;
    const QString& FileName() const { return fileName_; }
    // Opens the clip (backslashes and doubled separators are accepted); raises an Exception when
    // it cannot be opened or decoded, and the player is then empty.
    void SetFileName(const QString& path);
    bool Active() const { return timer_.isActive(); }
    void SetActive(bool active);
    int FrameCount() const { return int(frames_.size()); }
    int CurrentFrame() const { return current_; }
    int FrameInterval() const { return intervalMs_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString fileName_;
    QList<QImage> frames_;
    int current_ = 0;
    int intervalMs_ = 100;
    QTimer timer_;
};

// Decodes every frame of a clip with FFmpeg; empty with the reason in error on failure.
QList<QImage> DecodeClip(const QString& path, int* intervalMs, QString* error);

}  // namespace vcl
