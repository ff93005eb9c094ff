// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The README's command that turns a PNG with transparency into a garment picture, run as written there.
#include "game_test.h"

#include "pictures/bitmap.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

constexpr QRgb kKey = 0xFFFF00FF;

// The one line of the README that makes a garment picture from a PNG.
QString documentedCommand()
{
    QFile readme(QStringLiteral(DOLLSHOP_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QRegularExpression line(QStringLiteral("^\\s*(convert \\S+\\.png .*BMP3:\\S+\\.bmp)\\s*$"),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(readme.readAll())).captured(1);
}

// A garment as a paint program leaves it: a body of two colours, and around it an anti-aliased rim of every
// opacity from nearly clear to nearly solid.
QImage drawnGarment()
{
    QImage png(60, 80, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    for (int y = 20; y < 60; ++y)
        for (int x = 15; x < 45; ++x)
            png.setPixel(x, y, y < 40 ? qRgba(200, 30, 40, 255) : qRgba(250, 250, 250, 255));
    const int rim[] = {10, 60, 100, 160, 200, 240};
    for (int i = 0; i < 30; ++i) {
        png.setPixel(15 + i, 19, qRgba(200, 30, 40, rim[i % 6]));
        png.setPixel(15 + i, 60, qRgba(250, 250, 250, rim[(i + 3) % 6]));
    }
    // A clear pixel keeps no colour of its own, whatever its colour channels say.
    png.setPixel(5, 5, qRgba(0, 255, 0, 0));
    return png;
}

}  // namespace

class GarmentFromPngTest final : public QObject {
    Q_OBJECT

private slots:
    void makesAHardEdgedKeyedGarment();
};

void GarmentFromPngTest::makesAHardEdgedKeyedGarment()
{
    const QString command = documentedCommand();
    QVERIFY2(!command.isEmpty(), "the README has no convert line making a garment picture");
    const QStringList words = command.split(QLatin1Char(' '));
    const QString pngName = words.value(1);
    const QString bmpName = words.last().section(QLatin1Char(':'), 1);

    AssetFolder folder;
    const QImage png = drawnGarment();
    QVERIFY(png.save(folder.path(pngName), "PNG"));
    QProcess convert;
    convert.setWorkingDirectory(folder.path(QStringLiteral(".")));
    convert.setProcessChannelMode(QProcess::ForwardedChannels);
    convert.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
    QVERIFY(convert.waitForFinished(60000));
    QCOMPARE(convert.exitCode(), 0);

    TBitmap garment;
    garment.LoadFromFile(folder.path(bmpName).toStdString());
    QCOMPARE(garment.Width(), png.width());
    QCOMPARE(garment.Height(), png.height());
    QCOMPARE(hex(0xFF000000 | garment.Pixel(1, 1)), hex(kKey));
    // Every pixel at least half opaque is its own colour, solid; every other is the key colour: no blend between.
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            const QRgb drawn = png.pixel(x, y);
            const QRgb expected = qAlpha(drawn) >= 128 ? (drawn | 0xFF000000) : kKey;
            QVERIFY2((0xFF000000 | garment.Pixel(x, y)) == expected,
                     qPrintable(QStringLiteral("pixel %1, %2 is %3, not %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(hex(0xFF000000 | garment.Pixel(x, y)), hex(expected))));
        }
    }
}

DOLLSHOP_TEST_MAIN(GarmentFromPngTest)
#include "test_garment_from_png.moc"
