// The pictures drawn at build time: present, readable, of the size the layouts expect, and the
// shaped windows' pictures with a see-through outside and no see-through hole inside.

#include <QImage>
#include <QtTest>

#include "TestSupport.h"

namespace {

// A file that cannot be loaded comes back as a null QImage rather than as an error, so each test
// that reads pixels checks isNull() first. The directory is joined to "img/" as it stands and must
// therefore end in a separator.
QImage picture(const QString& name) { return QImage(testsupport::BuiltFilesDir() + "img/" + name); }

// Sets alpha to 255 so that pixels compare by colour alone: 0x00FFFFFF becomes 0xFFFFFFFF, the
// form QColor::rgb() returns for the keys.
QRgb opaque(QRgb c) { return c | 0xFF000000u; }

// Row by row, the pixels that are not see-through must form one unbroken run: anything else is a
// hole through which the desktop would show, or a stray speck outside the shape.
QString firstHole(const QImage& image, QRgb key)
{
    // The three scans share x: left margin, shape, right margin. For a row K K S S K S, with K the
    // key colour, x stops at 2, 4 and 5; 5 is short of the width 6, so a second run exists and the
    // row is reported. A row of key colour alone reaches the width in the first scan and passes.
    for (int y = 0; y < image.height(); ++y) {
        int x = 0;
        while (x < image.width() && opaque(image.pixel(x, y)) == key) ++x;
        while (x < image.width() && opaque(image.pixel(x, y)) != key) ++x;
        // Kept before the last scan moves on, so the message names the first pixel of the gap and
        // not the place where the shape resumes.
        const int gap = x;
        while (x < image.width() && opaque(image.pixel(x, y)) == key) ++x;
        if (x < image.width()) return QString("row %1, x %2").arg(y).arg(gap);
    }
    // An image without rows also ends here, which is why the caller rules out a null image
    // beforehand.
    return {};
}

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("main background") << "main_background.jpg" << QSize(1024, 768);
        QTest::newRow("respondent background") << "respondent_background.jpg" << QSize(644, 500);
        QTest::newRow("logo") << "logo.png" << QSize(120, 120);
        QTest::newRow("splash") << "splash_background.png" << QSize(413, 297);
        QTest::newRow("help") << "help_background.png" << QSize(800, 600);
        QTest::newRow("about") << "about_background.png" << QSize(400, 300);
        for (const char* state : {"up", "hot", "down", "disabled"}) QTest::newRow(state) << QString("close_%1.png").arg(state) << QSize(29, 29);
        for (int tab = 1; tab <= 6; ++tab) QTest::addRow("tab %d", tab) << QString("tab%1.jpg").arg(tab) << QSize(787, 516);
        for (const char* figure : {"square", "triangle", "circle", "zigzag"}) QTest::newRow(figure) << QString("figure_%1.jpg").arg(figure) << QSize(95, 95);
        QTest::newRow("rectangle") << "figure_rectangle.jpg" << QSize(95, 115);
        QTest::newRow("button") << "button.png" << QSize(160, 46);
    }

    void sizes()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QImage image = picture(name);
        QVERIFY2(!image.isNull(), qPrintable(name + " is missing or unreadable"));
        QCOMPARE(image.size(), size);
    }

    void seeThroughOutside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("key");
        QTest::newRow("splash") << "splash_background.png" << QColor(0xFF, 0xFF, 0xFF);
        QTest::newRow("help") << "help_background.png" << QColor(0xA6, 0xCA, 0xF0);
        QTest::newRow("about") << "about_background.png" << QColor(0xA6, 0xCA, 0xF0);
    }

    void seeThroughOutside()
    {
        QFETCH(QString, name);
        QFETCH(QColor, key);
        const QImage image = picture(name);
        QVERIFY(!image.isNull());
        const int r = image.width() - 1, b = image.height() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)}) QCOMPARE(opaque(image.pixel(corner)), key.rgb());
        // Without this a picture filled with the key colour would pass, since its corners match
        // and firstHole() finds no gap in it.
        QVERIFY(opaque(image.pixel(r / 2, b / 2)) != key.rgb());
        const QString hole = firstHole(image, key.rgb());
        QVERIFY2(hole.isEmpty(), qPrintable("see-through pixel inside the shape at " + hole));
    }

    // Test 6 shows its figures as black outlines on white.
    void figuresAreOutlines_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* figure : {"square", "triangle", "circle", "zigzag", "rectangle"}) QTest::newRow(figure) << QString("figure_%1.jpg").arg(figure);
    }

    void figuresAreOutlines()
    {
        QFETCH(QString, name);
        const QImage image = picture(name);
        QVERIFY(!image.isNull());
        // JPEG does not keep colours exactly, so white and black are tested by grey thresholds
        // instead of equality.
        QCOMPARE(qGray(image.pixel(0, 0)) > 245, true);
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 60) ++dark;
        QVERIFY2(dark > 150, qPrintable(QString("only %1 dark pixels").arg(dark)));
        // For a 95 by 95 figure the limit is 9025 / 4 = 2256 dark pixels.
        QVERIFY2(dark < image.width() * image.height() / 4, "the figure is filled, not outlined");
    }
};

// QImage needs no GUI application, so a core one is enough.
QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
