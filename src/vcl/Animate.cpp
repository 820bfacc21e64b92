/*
 * Decodes a whole video clip into memory and plays it back as a series of still pictures.
 * SetFileName calls DecodeClip, where a ClipDecoder opens the file, picks the video stream and
 * turns its frames into RGB images; once that is done, file and codec are closed again. While the
 * player is active, a timer steps current_ through the list and asks for a repaint, which draws
 * that one picture. Loading stops the playback, so SetActive(true) has to come after SetFileName.
 */
#include "vcl/Animate.h"

#include "vcl/Files.h"

#include <QPainter>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

namespace vcl {

Q_LOGGING_CATEGORY(lcClip, "orvista.clip")

TAnimate::TAnimate(QWidget* parent) : TControlT<QWidget>(parent)
{
    connect(&timer_, &QTimer::timeout, this, [this] {
        // An empty list would make the modulo below divide by zero.
        if (frames_.isEmpty()) return;
        // Goes back to the start after the last picture: with 3 frames, current_ runs 0, 1, 2, 0.
        current_ = (current_ + 1) % int(frames_.size());
        update();
    });
}

TAnimate::~TAnimate() = default;

void TAnimate::SetFileName(const QString& path)
{
    // The old clip is dropped before the new one is decoded, so a failed load leaves a stopped,
    // empty player that still reports the new file name.
    timer_.stop();
    frames_.clear();
    current_ = 0;
    fileName_ = path;
    QString error;
    int interval = 100;
    const QList<QImage> frames = DecodeClip(path, &interval, &error);
    if (frames.isEmpty()) throw Exception(error.isEmpty() ? QStringLiteral("Cannot open AVI") : error);
    frames_ = frames;
    // A clip may run at 100 pictures a second at most: 240 a second arrive here as 4 ms and are
    // raised to 10.
    intervalMs_ = qMax(10, interval);
    // The first frame sets the size. paintEvent does not scale, so a later frame of another size
    // is cut off or leaves a margin.
    resize(frames_.first().size());
    update();
}

void TAnimate::SetActive(bool active)
{
    // Activating rewinds to the first picture, even when the clip is already playing; stopping
    // keeps the current picture on view. Without frames, a call with true ends in the other branch
    // and Active() stays false.
    if (active && !frames_.isEmpty()) {
        current_ = 0;
        timer_.start(intervalMs_);
    } else {
        timer_.stop();
    }
    update();
}

void TAnimate::paintEvent(QPaintEvent*)
{
    if (frames_.isEmpty()) return;
    QPainter p(this);
    p.drawImage(0, 0, frames_.at(current_));
}

namespace {

// Bounds that keep a damaged or hostile file from exhausting memory: a clip for a small
// panel never comes near them.
constexpr int kMaxSide = 4096;
// Counted over all frames of a clip at four bytes a pixel: a frame of 320 x 240 takes 307200
// bytes, so 1747 of them fit.
constexpr qint64 kMaxTotalBytes = 512LL * 1024 * 1024;

QString ffmpegError(int code)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return QString::fromUtf8(buf);
}

// Owns the FFmpeg objects of one decoding run, so every early return in run() releases them
// through the destructor. It serves a single run, since totalBytes, frames and error are not
// reset.
struct ClipDecoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    qint64 totalBytes = 0;
    QList<QImage> frames;
    QString error;

    ~ClipDecoder()
    {
        // These calls accept null pointers, which matters when run() gave up before everything was
        // allocated.
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(sws);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    bool takeFrame()
    {
        const int w = frame->width, h = frame->height;
        if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
            error = QStringLiteral("Invalid frame size in AVI");
            return false;
        }
        // The sum is tested before the picture is allocated, so the frame that crosses the limit
        // is not converted.
        totalBytes += qint64(w) * h * 4;
        if (totalBytes > kMaxTotalBytes) {
            error = QStringLiteral("AVI too large");
            return false;
        }
        // Motion JPEG comes as the old full-range "J" formats; swscale wants the plain format
        // with the range given apart.
        AVPixelFormat source = AVPixelFormat(frame->format);
        bool fullRange = frame->color_range == AVCOL_RANGE_JPEG;
        switch (source) {
            case AV_PIX_FMT_YUVJ420P:
                source = AV_PIX_FMT_YUV420P;
                fullRange = true;
                break;
            case AV_PIX_FMT_YUVJ422P:
                source = AV_PIX_FMT_YUV422P;
                fullRange = true;
                break;
            case AV_PIX_FMT_YUVJ444P:
                source = AV_PIX_FMT_YUV444P;
                fullRange = true;
                break;
            case AV_PIX_FMT_YUVJ440P:
                source = AV_PIX_FMT_YUV440P;
                fullRange = true;
                break;
            case AV_PIX_FMT_YUVJ411P:
                source = AV_PIX_FMT_YUV411P;
                fullRange = true;
                break;
            default:
                break;
        }
        // The context is reused while size and format stay the same and rebuilt when a frame
        // differs. Both sizes are equal, so only the pixel format changes.
        sws = sws_getCachedContext(sws, w, h, source, w, h, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) {
            error = QStringLiteral("Unsupported pixel format in AVI");
            return false;
        }
        const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
        // Repeated for every frame because the context may be a new one. Output is full range; 0
        // and 1 << 16 (1.0 in 16.16 fixed point) leave brightness, contrast and saturation as they
        // are.
        sws_setColorspaceDetails(sws, coefficients, fullRange ? 1 : 0, coefficients, 1, 0, 1 << 16, 1 << 16);
        // swscale's vector code writes whole blocks of pixels and may run past the end of a
        // line, so it scales into a picture with room to spare, and the frame is cut from it.
        QImage padded((w + 31) & ~31, h + 1, QImage::Format_RGB32);
        if (padded.isNull()) {
            error = QStringLiteral("Out of memory decoding AVI");
            return false;
        }
        // RGB32 is packed, so only the first plane is used. Its stride is that of the padded
        // picture: a frame 321 pixels wide gets 352 pixels, or 1408 bytes a line.
        uint8_t* dst[4] = {padded.bits(), nullptr, nullptr, nullptr};
        int dstStride[4] = {int(padded.bytesPerLine()), 0, 0, 0};
        sws_scale(sws, frame->data, frame->linesize, 0, h, dst, dstStride);
        // copy() makes a separate image of the exact frame size, so the padded buffer can go when
        // the function returns.
        frames.append(padded.copy(0, 0, w, h));
        return true;
    }

    // Drains every frame the decoder has ready; false on a fatal error.
    bool receive()
    {
        for (;;) {
            const int rc = avcodec_receive_frame(codec, frame);
            // EAGAIN asks for another packet and EOF says the decoder is flushed; both are the
            // normal end of a drain.
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) return true;  // a damaged frame is skipped, the rest may still decode
            const bool ok = takeFrame();
            av_frame_unref(frame);
            if (!ok) return false;
        }
    }

    bool run(const QString& path, int* intervalMs)
    {
        // Only local files: a name must never reach a network protocol.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        // The prefix names the protocol outright, so a colon in the path is not read as the end of
        // a protocol name.
        const QByteArray url = "file:" + path.toUtf8();
        const int rc = avformat_open_input(&format, url.constData(), nullptr, &options);
        // Options that were not used stay in the dictionary, so it is freed whether or not the
        // open succeeded.
        av_dict_free(&options);
        if (rc < 0) {
            error = QStringLiteral("Cannot open AVI: ") + ffmpegError(rc);
            return false;
        }
        if (avformat_find_stream_info(format, nullptr) < 0) {
            error = QStringLiteral("Cannot read AVI");
            return false;
        }
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) {
            error = QStringLiteral("No video in AVI");
            return false;
        }
        AVStream* video = format->streams[stream];
        codec = avcodec_alloc_context3(decoder);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!codec || !frame || !packet) {
            error = QStringLiteral("Out of memory decoding AVI");
            return false;
        }
        if (avcodec_parameters_to_context(codec, video->codecpar) < 0 || avcodec_open2(codec, decoder, nullptr) < 0) {
            error = QStringLiteral("Cannot decode AVI");
            return false;
        }

        AVRational rate = video->avg_frame_rate;
        if (rate.num <= 0 || rate.den <= 0) rate = video->r_frame_rate;
        if (intervalMs) {
            *intervalMs = 100;
            if (rate.num > 0 && rate.den > 0) {
                // A frame lasts den / num seconds: 15/1 gives 66.67 ms, rounded to 67. A result
                // outside 1 ms to 10 s keeps the 100 ms set above.
                const double ms = 1000.0 * rate.den / rate.num;
                if (ms >= 1 && ms <= 10000) *intervalMs = int(ms + 0.5);
            }
        }

        // The loop ends on a read error as it does at the end of the file, so a clip cut short
        // keeps the frames decoded so far.
        while (av_read_frame(format, packet) >= 0) {
            bool ok = true;
            if (packet->stream_index == stream) {
                // A packet the decoder refuses is damaged; later ones may be sound.
                if (avcodec_send_packet(codec, packet) >= 0) ok = receive();
            }
            av_packet_unref(packet);
            if (!ok) return false;
        }
        // A null packet starts the flush; without it, frames the decoder still holds back would be
        // lost.
        avcodec_send_packet(codec, nullptr);
        if (!receive()) return false;
        if (frames.isEmpty()) {
            error = QStringLiteral("No frames in AVI");
            return false;
        }
        return true;
    }
};

}  // namespace

// On failure the list is empty even if some frames were decoded, while intervalMs may already have
// been written.
QList<QImage> DecodeClip(const QString& path, int* intervalMs, QString* error)
{
    ClipDecoder decoder;
    if (decoder.run(NormalisePath(path), intervalMs)) return std::move(decoder.frames);
    if (error) *error = decoder.error;
    return {};
}

}  // namespace vcl
