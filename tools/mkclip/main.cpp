// mkclip: draws the looping clip of the questionnaire's result view and encodes it as an AVI
// (Motion JPEG) to <output folder>/res/vid/filmPrimer.avi. Runs at build time on the offscreen
// platform so that text and antialiasing work without a display.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

// Both sides are even, so the 4:2:0 chroma planes, which halve each side, come out at a whole 40 x
// 38.
constexpr int kWidth = 80;
constexpr int kHeight = 76;
constexpr int kFps = 12;
// Six letters come in one after another, the centre lights up, then everything fades so that
// the last frame leads smoothly back into the first.
constexpr int kLetterStep = 3;
constexpr int kAppearFrames = 6 * kLetterStep;
constexpr int kHoldFrames = 8;
constexpr int kFadeFrames = 5;
// With these values 18 + 8 + 5 = 31 frames, about 2.6 seconds at 12 frames a second. The timing
// formulas in drawFrame() are built from the same constants, so a length changed here carries
// through.
constexpr int kFrameCount = kAppearFrames + kHoldFrames + kFadeFrames;

const QColor kDeepBlue(0x1E, 0x4B, 0x86);
const QColor kBlue(0x2F, 0x6D, 0xB5);
const QColor kMidBlue(0x5B, 0x93, 0xD3);
const QColor kPaleBlue(0xCF, 0xE1, 0xF4);
const QColor kOrange(0xF8, 0xA4, 0x07);
const QColor kDeepOrange(0xE0, 0x7A, 0x00);

// Index k pairs a letter with corner k of hexagon(), so the array runs clockwise from the top.
// Each entry is zero-terminated, which QString::fromUtf16() relies on to find its length.
const char16_t* const kLetters[6] = {u"К", u"Р", u"И", u"А", u"С", u"П"};

QColor mix(const QColor& a, const QColor& b, qreal t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Between a blue and the orange a straight blend turns grey, so the change goes through a light tint.
QColor mixVia(const QColor& a, const QColor& b, qreal t)
{
    static const QColor light(0xEE, 0xF4, 0xFB);
    // Each half of the range is stretched to a full 0..1 blend; at t = 0.5 both halves give the
    // light tint, so there is no jump between them.
    return t < 0.5 ? mix(a, light, 2 * t) : mix(light, b, 2 * t - 1);
}

QPolygonF hexagon(QPointF centre, qreal radius)
{
    QPolygonF poly;
    for (int k = 0; k < 6; ++k) {
        // Starting at -90 degrees puts corner 0 at the top, and since y grows downwards the
        // corners go round clockwise. For centre (40, 38) and radius 27, corner 0 is (40, 11).
        const qreal a = qDegreesToRadians(-90.0 + 60.0 * k);
        poly << centre + QPointF(radius * std::cos(a), radius * std::sin(a));
    }
    return poly;
}

qreal smooth(qreal t)
{
    // Clamping lets callers pass a raw frame offset: a part that has not started gives 0 and a
    // finished one stays at 1. In between, the curve starts and ends with no slope: 1/3 gives
    // about 0.26 and 2/3 about 0.74.
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The picture depends on index alone, with nothing carried over from the previous frame. Later
// drawing covers earlier drawing, so the letter discs must come after the edges whose ends they
// hide.
QImage drawFrame(int index)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(0xF6, 0xF9, 0xFD));
    sky.setColorAt(1, kPaleBlue);
    // A new QImage has undefined pixels, so this fill has to cover the whole area before anything
    // is blended onto it.
    p.fillRect(image.rect(), sky);

    const QPointF centre(kWidth / 2.0, kHeight / 2.0);
    const qreal ring = 27;
    const QPolygonF corners = hexagon(centre, ring);

    // 1 while everything is shown, falling to 0 over the fade at the end of the loop.
    const qreal fadeOut = index < kAppearFrames + kHoldFrames ? 1.0 : 1.0 - smooth(qreal(index - kAppearFrames - kHoldFrames + 1) / kFadeFrames);
    // Rises over frames 18, 19 and 20 (about 0.26, 0.74, 1), just after the sixth letter reaches
    // full size in frame 17. The factor fadeOut takes it back to 0 by frame 30.
    const qreal hold = index < kAppearFrames ? 0.0 : smooth(qreal(index - kAppearFrames + 1) / 3) * fadeOut;

    // The outline of the hexagon, drawn edge by edge as its letters arrive.
    p.setBrush(Qt::NoBrush);
    // This faint outline does not depend on index, so it is still there in the last frame, where
    // the fade has taken the strong edges and the letters to nothing.
    p.setPen(QPen(mix(kPaleBlue, kMidBlue, 0.35), 1.2));
    p.drawPolygon(corners);
    for (int k = 0; k < 6; ++k) {
        // Edge k starts at frame 3(k + 1), together with the letter at its far end: edge 0 grows
        // over frames 3 to 5. The last edge closes the ring in frames 18 to 20, while the centre
        // lights up. In the fade the edges shrink as well as pale, because this value also sets
        // their length.
        const qreal grown = smooth(qreal(index - (k + 1) * kLetterStep + 1) / kLetterStep) * fadeOut;
        if (grown <= 0) continue;
        const QPointF a = corners[k], b = corners[(k + 1) % 6];
        p.setPen(QPen(mix(kPaleBlue, kBlue, grown), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, a + (b - a) * std::min<qreal>(1.0, grown));
    }

    // The centre lights up orange once all six letters are in.
    const qreal core = 11 + 2 * hold;
    QRadialGradient coreFill(centre, core);
    coreFill.setColorAt(0, mix(QColor(0xE4, 0xEE, 0xF9), QColor(0xFF, 0xD2, 0x6E), hold));
    coreFill.setColorAt(1, mixVia(kMidBlue, kOrange, hold));
    p.setBrush(coreFill);
    p.setPen(QPen(mixVia(kBlue, kDeepOrange, hold), 1.2));
    p.drawPolygon(hexagon(centre, core));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // A size in pixels, unlike one in points, does not vary with the resolution the platform
    // reports.
    font.setPixelSize(10);
    p.setFont(font);
    for (int k = 0; k < 6; ++k) {
        // Letter k appears at frame 3k and is full size two frames later. The + 1 makes letter 0
        // visible already in frame 0, so the loop does not restart on an empty picture.
        const qreal shown = smooth(qreal(index - k * kLetterStep + 1) / kLetterStep) * fadeOut;
        if (shown <= 0) continue;
        // The newest letter is orange for a moment, then settles into blue.
        const qreal fresh = std::clamp(1.0 - qreal(index - k * kLetterStep - kLetterStep) / kLetterStep, 0.0, 1.0);
        const qreal radius = 8.5 * (0.55 + 0.45 * shown);
        const QPointF at = corners[k];
        p.setPen(QPen(mix(kPaleBlue, mixVia(kDeepBlue, kDeepOrange, fresh), shown), 1.0));
        p.setBrush(mix(kPaleBlue, mixVia(kBlue, kOrange, fresh), shown));
        p.drawEllipse(at, radius, radius);
        p.setPen(mix(kPaleBlue, Qt::white, shown));
        const QRectF box(at.x() - 9, at.y() - 9, 18, 18);
        p.drawText(box, Qt::AlignCenter, QString::fromUtf16(kLetters[k]));
    }
    // The painter has to let go of the image before it is handed to the caller.
    p.end();
    return image;
}

QString avError(int code)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return QString::fromUtf8(buf);
}

// Owns the FFmpeg objects for one output file. encode() overwrites these pointers without freeing
// old ones, so use a new object for each file.
class Encoder {
public:
    ~Encoder()
    {
        // This also runs after encode() stopped halfway; the free functions accept null, and only
        // format_ is dereferenced and so tested. The file is closed before the context that holds
        // its handle goes. stream_ belongs to format_ and is freed with it.
        av_packet_free(&packet_);
        av_frame_free(&frame_);
        sws_freeContext(sws_);
        avcodec_free_context(&codec_);
        if (format_ && format_->pb) avio_closep(&format_->pb);
        avformat_free_context(format_);
    }

    bool encode(const QString& path)
    {
        const QByteArray file = QFile::encodeName(path);
        int rc = avformat_alloc_output_context2(&format_, nullptr, "avi", file.constData());
        if (rc < 0 || !format_) return fail("no AVI muxer", rc);
        const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
        AVPixelFormat pixels = AV_PIX_FMT_YUVJ420P;
        if (!encoder) {
            encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
            pixels = AV_PIX_FMT_YUV420P;
        }
        if (!encoder) return fail("neither a Motion JPEG nor an MPEG-4 encoder", 0);
        stream_ = avformat_new_stream(format_, nullptr);
        codec_ = avcodec_alloc_context3(encoder);
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (!stream_ || !codec_ || !frame_ || !packet_) return fail("out of memory", 0);

        codec_->width = kWidth;
        codec_->height = kHeight;
        codec_->pix_fmt = pixels;
        codec_->time_base = AVRational{1, kFps};
        codec_->framerate = AVRational{kFps, 1};
        codec_->gop_size = 1;
        // A fixed fine quantiser: the clip is tiny, so sharp letters cost next to nothing.
        codec_->flags |= AV_CODEC_FLAG_QSCALE;
        codec_->global_quality = FF_QP2LAMBDA * 2;
        // Such containers keep the codec headers apart from the packets. The encoder must know
        // this before it is opened, and the parameters are copied to the stream afterwards so that
        // they include those headers.
        if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((rc = avcodec_open2(codec_, encoder, nullptr)) < 0) return fail("cannot open the encoder", rc);
        if ((rc = avcodec_parameters_from_context(stream_->codecpar, codec_)) < 0) return fail("cannot set the stream", rc);
        stream_->time_base = codec_->time_base;
        stream_->avg_frame_rate = codec_->framerate;

        frame_->format = pixels;
        frame_->width = kWidth;
        frame_->height = kHeight;
        if ((rc = av_frame_get_buffer(frame_, 0)) < 0) return fail("out of memory", rc);
        // The "J" format is the plain one at full range, which swscale wants said apart.
        const bool fullRange = pixels == AV_PIX_FMT_YUVJ420P;
        // Qt's Format_RGB32 and FFmpeg's RGB32 are both 32-bit words in native byte order, so the
        // pixels pass over without swapping. The size stays the same; only the colours are
        // converted.
        sws_ = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB32, kWidth, kHeight, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!sws_) return fail("no colour conversion", 0);
        const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
        // The source is full-range RGB. Brightness 0 and 1 << 16, which is 1.0 in 16.16 fixed
        // point, leave the picture's levels unchanged.
        sws_setColorspaceDetails(sws_, coefficients, 1, coefficients, fullRange ? 1 : 0, 0, 1 << 16, 1 << 16);

        if ((rc = avio_open(&format_->pb, file.constData(), AVIO_FLAG_WRITE)) < 0) return fail("cannot create the file", rc);
        if ((rc = avformat_write_header(format_, nullptr)) < 0) return fail("cannot write the header", rc);

        for (int i = 0; i < kFrameCount; ++i) {
            const QImage image = drawFrame(i);
            // The encoder may still hold a reference to the previous picture; in that case the
            // frame gets a new buffer instead of overwriting it.
            if ((rc = av_frame_make_writable(frame_)) < 0) return fail("out of memory", rc);
            const uint8_t* src[4] = {image.constBits(), nullptr, nullptr, nullptr};
            const int srcStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
            sws_scale(sws_, src, srcStride, 0, kHeight, frame_->data, frame_->linesize);
            frame_->pts = i;
            frame_->quality = codec_->global_quality;
            if (!send(frame_)) return false;
        }
        // A null frame tells the encoder that no more input follows, so it gives out what it has
        // kept back. This must happen before the trailer is written.
        if (!send(nullptr)) return false;
        if ((rc = av_write_trailer(format_)) < 0) return fail("cannot finish the file", rc);
        return true;
    }

private:
    // Passes in one frame and writes out whatever packets are ready. Emptying the encoder each
    // time keeps it able to accept the next frame.
    bool send(AVFrame* frame)
    {
        int rc = avcodec_send_frame(codec_, frame);
        if (rc < 0) return fail("cannot encode a frame", rc);
        for (;;) {
            rc = avcodec_receive_packet(codec_, packet_);
            // Neither is an error: EAGAIN means the encoder wants another frame, EOF that it is
            // fully drained after the null frame.
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) return fail("cannot encode a frame", rc);
            // Writing the header may have changed the stream's time base, so timestamps counted in
            // frames are converted to it here.
            av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            // This call takes over the packet's data and leaves packet_ blank, ready for the next
            // round.
            rc = av_interleaved_write_frame(format_, packet_);
            if (rc < 0) return fail("cannot write a frame", rc);
        }
    }

    // Returns false so that callers can report and leave in one statement. Code 0 means there is
    // no FFmpeg error text to add.
    bool fail(const char* what, int code)
    {
        std::fprintf(stderr, "mkclip: %s%s%s\n", what, code ? ": " : "", code ? qPrintable(avError(code)) : "");
        return false;
    }

    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Checked after QGuiApplication is built, because that removes the options Qt itself
    // understands, such as -platform, from argc.
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkclip <output folder>\n");
        return 2;
    }
    const QString dir = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("res/vid"));
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "mkclip: cannot create %s\n", qPrintable(dir));
        return 1;
    }
    const QString path = dir + QStringLiteral("/filmPrimer.avi");
    bool ok;
    {
        Encoder encoder;
        ok = encoder.encode(path);
    }
    if (!ok) {
        QFile::remove(path);  // a half-written clip must not pass for a made one
        return 1;
    }
    return 0;
}
