// The AVI player: the clip made at build time decodes, the player takes its size, plays it in a
// loop and stops; files it cannot play raise an Exception and leave the player empty.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "TestSupport.h"
#include "vcl/Animate.h"
#include "vcl/Exception.h"

namespace {

QString builtClip() { return testsupport::BuiltFilesDir() + "res/vid/filmPrimer.avi"; }

QByteArray garbage(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 0x2545F491u;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x);
    }
    return bytes;
}

int orangePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            n += qRed(c) > 200 && qGreen(c) > 120 && qGreen(c) < 200 && qBlue(c) < 90;
        }
    return n;
}

}  // namespace

class TestAnimate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void builtClipDecodes()
    {
        QVERIFY2(QFile::exists(builtClip()), qPrintable(builtClip()));
        int interval = -1;
        QString error;
        const QList<QImage> frames = vcl::DecodeClip(builtClip(), &interval, &error);
        QVERIFY2(frames.size() > 1, qPrintable(error));
        QVERIFY2(interval >= 50 && interval <= 150, qPrintable(QString::number(interval)));
        // 2-3 seconds of animation
        QVERIFY(frames.size() * interval >= 1500 && frames.size() * interval <= 4000);
        bool changes = false, orange = false;
        for (const QImage& f : frames) {
            QCOMPARE(f.size(), QSize(80, 76));
            QCOMPARE(f.format(), QImage::Format_RGB32);
            QCOMPARE(qAlpha(f.pixel(0, 0)), 255);
            changes = changes || f != frames.first();
            // channels in the right order: the centre lights up in the program's orange
            orange = orange || orangePixels(f) > 100;
        }
        QVERIFY(changes);
        QVERIFY(orange);
    }

    void playsInALoopAndStops()
    {
        vcl::TAnimate player;
        player.SetFileName(builtClip());
        QVERIFY(player.FrameCount() > 1);
        QCOMPARE(player.size(), QSize(80, 76));
        QVERIFY(player.FrameInterval() >= 50 && player.FrameInterval() <= 150);
        QVERIFY(!player.Active());
        player.show();

        player.SetActive(true);
        QVERIFY(player.Active());
        QCOMPARE(player.CurrentFrame(), 0);
        QSet<int> seen;
        int last = 0;
        bool wrapped = false;
        QElapsedTimer clock;
        clock.start();
        while (!wrapped && clock.elapsed() < 30000) {
            QTest::qWait(player.FrameInterval() / 3);
            const int now = player.CurrentFrame();
            QVERIFY(now >= 0 && now < player.FrameCount());
            wrapped = now < last;
            last = now;
            seen.insert(now);
        }
        QVERIFY2(wrapped, "the clip did not start over");
        // Passing through the whole clip, not stuck on a few frames.
        QVERIFY(seen.size() >= player.FrameCount() / 2);

        player.SetActive(false);
        QVERIFY(!player.Active());
        const int stoppedAt = player.CurrentFrame();
        QTest::qWait(player.FrameInterval() * 4);
        QCOMPARE(player.CurrentFrame(), stoppedAt);

        // What is on screen is the current frame.
        int interval = 0;
        const QList<QImage> frames = vcl::DecodeClip(builtClip(), &interval, nullptr);
        QCOMPARE(player.grab().toImage().convertToFormat(QImage::Format_RGB32), frames.at(stoppedAt));

        // Starting again plays from the first frame.
        player.SetActive(true);
        QCOMPARE(player.CurrentFrame(), 0);
        QTRY_VERIFY(player.CurrentFrame() > 0);
    }

    void unplayableFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << "none.avi" << QByteArray();
        QTest::newRow("garbage") << "garbage.avi" << garbage(8192);
        QTest::newRow("empty") << "empty.avi" << QByteArray("");
        QTest::newRow("RIFF header, garbage after") << "damaged.avi"
                                                    << QByteArray(
                                                           "RIFF\x00\x40\x00\x00"
                                                           "AVI LIST",
                                                           16) +
                                                           garbage(16368);
        // a name that FFmpeg would take for a protocol must still mean a file in the folder
        QTest::newRow("protocol-like name") << "pipe:0" << QByteArray();
    }

    void unplayableFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QString path = dir.filePath(name);
        if (name.startsWith("pipe:")) {
            path = name;
        } else if (name != "none.avi") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }

        int interval = 0;
        QString error;
        QVERIFY(vcl::DecodeClip(path, &interval, &error).isEmpty());
        QVERIFY(!error.isEmpty());

        // A player that held a clip is left empty, not showing the old one.
        vcl::TAnimate player;
        player.SetFileName(builtClip());
        player.SetActive(true);
        QVERIFY_THROWS_EXCEPTION(vcl::Exception, player.SetFileName(path));
        QCOMPARE(player.FrameCount(), 0);
        QVERIFY(!player.Active());
        player.SetActive(true);
        QVERIFY(!player.Active());
    }

    void pathForms_data()
    {
        QTest::addColumn<QString>("tail");
        // the program folder ends in a separator and the clip's name starts with one
        QTest::newRow("folder + backslash name") << "\\res\\vid\\filmPrimer.avi";
        QTest::newRow("doubled slashes") << "/res//vid//filmPrimer.avi";
        QTest::newRow("plain") << "res/vid/filmPrimer.avi";
    }

    void pathForms()
    {
        QFETCH(QString, tail);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("res/vid")));
        QVERIFY(QFile::copy(builtClip(), dir.filePath("res/vid/filmPrimer.avi")));
        vcl::TAnimate player;
        const QString folder = dir.path() + "/";
        player.SetFileName(folder + tail);
        QVERIFY(player.FrameCount() > 1);
        QCOMPARE(player.size(), QSize(80, 76));

        QString windowsStyle = folder;
        windowsStyle.replace('/', '\\');
        player.SetFileName(windowsStyle + tail);
        QVERIFY(player.FrameCount() > 1);
    }
};

QTEST_MAIN(TestAnimate)
#include "tst_animate.moc"
