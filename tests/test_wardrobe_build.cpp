// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// dollshop-wardrobe build, end to end on a copy of our wardrobe and drawings the tests paint themselves: what it
// builds is drawn by the game's own compositor and compared pixel for pixel with what was drawn, and what it refuses
// leaves the wardrobe byte for byte as it was.
#include "wardrobe_tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

using Files = QMap<QString, QByteArray>;
Q_DECLARE_METATYPE(Files)

namespace {

// What the game shows of a drawn garment: its colour, made opaque, wherever it is at least half opaque.
bool drawnAt(const QImage &drawing, int x, int y)
{
    return qAlpha(drawing.pixel(x, y)) >= 128;
}

}  // namespace

class WardrobeBuildTest final : public WardrobeSuite {
    Q_OBJECT

private slots:
    void builtGarmentDrawsAsDrawn_data();
    void builtGarmentDrawsAsDrawn();
    void repaintedGarmentsThumbnailAsOurs();
    void categoryScaleFollowsItsGarments();
    void refusesWhatCannotBeWorn_data();
    void refusesWhatCannotBeWorn();
    void warnsOfWhatDoesNotFit_data();
    void warnsOfWhatDoesNotFit();
    void failingCopyLeavesNothingHalfWritten();
    void handDrawnThumbnailTakenAsDrawn();
};

void WardrobeBuildTest::builtGarmentDrawsAsDrawn_data()
{
    QTest::addColumn<QImage>("skirt");
    QTest::addColumn<bool>("keyedOnMagenta");
    QTest::addColumn<int>("bitCount");
    QTest::newRow("soft edges and a magenta flower") << softSkirt() << false << 8;
    QTest::newRow("more colours than a palette holds") << manyColouredSkirt() << true << 24;
}

// The doll wearing the built skirt shows, pixel for pixel, the drawing wherever it is at least half opaque and the
// doll everywhere else: no fringe, and no hole where the skirt uses magenta.
void WardrobeBuildTest::builtGarmentDrawsAsDrawn()
{
    QFETCH(QImage, skirt);
    QFETCH(bool, keyedOnMagenta);
    QFETCH(int, bitCount);
    draw("drawn/skirt3.png", skirt);
    const Run built = run({"build", "drawn"});
    QVERIFY2(built.status == 0, qPrintable(built.err));

    QFile file(path("vamu/skirt3.bmp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(int(static_cast<unsigned char>(file.read(30).at(28))), bitCount);
    TBitmap layer;
    layer.LoadFromFile(path("vamu/skirt3.bmp").toStdString());
    QCOMPARE((0xFF000000 | layer.Pixel(1, 1)) == kMagenta, keyedOnMagenta);

    const QImage bare = dressed("vamu", {});
    const QImage worn = dressed("vamu", {3, 0, 0, 0, 0});
    QVERIFY(!bare.isNull() && !worn.isNull());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const QRgb expected = drawnAt(skirt, x, y) ? 0xFF000000 | skirt.pixel(x, y) : bare.pixel(x, y);
            if (worn.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(worn.pixel(x, y), 8, 16)
                                     .arg(expected, 8, 16)));
        }
    }
}

// A repainted garment's thumbnail is cropped and scaled as ours are, by its category's rule and on our card: its
// garment lies where ours did, give or take the pixel by which a picture shrunk and shapes drawn small differ. No other
// thumbnail changes.
void WardrobeBuildTest::repaintedGarmentsThumbnailAsOurs()
{
    QVERIFY(run({"export", "exported"}).status == 0);
    QImage skirt = QImage(path("exported/skirt2.png")).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!skirt.isNull());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (const QRgb pixel = skirt.pixel(x, y); qAlpha(pixel) != 0)
                skirt.setPixel(x, y, qRgba(qBlue(pixel), qRed(pixel), qGreen(pixel), 255));
        }
    }
    draw("drawn/skirt2.png", skirt);
    const QMap<QString, QByteArray> before = contentsOf(path("vamu"));
    QVERIFY(run({"build", "drawn"}).status == 0);
    const QMap<QString, QByteArray> after = contentsOf(path("vamu"));

    const QImage ours(QStringLiteral(DOLLSHOP_SOURCE_DIR "/vamu/sk2.bmp"));
    const QImage made(path("vamu/sk2.bmp"));
    QCOMPARE(made.size(), ours.size());
    QCOMPARE(made.pixel(0, 0), ours.pixel(0, 0));
    const QRect box = garmentOnCard(made);
    const QRect expected = garmentOnCard(ours);
    for (const auto &[edge, wanted] : {std::pair {box.left(), expected.left()},
                                       {box.top(), expected.top()},
                                       {box.right(), expected.right()},
                                       {box.bottom(), expected.bottom()}})
        QVERIFY2(std::abs(edge - wanted) <= 1,
                 qPrintable(QStringLiteral("the garment lies at %1, %2 to %3, %4, not %5, %6 to %7, %8")
                                .arg(box.left())
                                .arg(box.top())
                                .arg(box.right())
                                .arg(box.bottom())
                                .arg(expected.left())
                                .arg(expected.top())
                                .arg(expected.right())
                                .arg(expected.bottom())));
    for (const QString &name : before.keys()) {
        if (name != QStringLiteral("sk2.bmp") && name != QStringLiteral("skirt2.bmp"))
            QVERIFY2(after.value(name) == before.value(name), qPrintable(name));
    }
}

// Our longest skirt shortened, the scales on their cards of the skirts sized between the shortest and the longest
// change with it: their thumbnails are made anew with its own, a skirt bigger on the doll still bigger on its card
// among them all, each large enough on it to pass the fit check.
void WardrobeBuildTest::categoryScaleFollowsItsGarments()
{
    QVERIFY(run({"export", "exported"}).status == 0);
    QImage skirt = QImage(path("exported/skirt6.png")).convertToFormat(QImage::Format_ARGB32);
    TBitmap longest;
    longest.LoadFromFile(path("vamu/skirt6.bmp").toStdString());
    const QRect whole = garmentOnSheet(longest);
    paint(skirt, QRect(QPoint(0, whole.center().y()), QPoint(kWidth - 1, kHeight - 1)), qRgba(0, 0, 0, 0));
    draw("drawn/skirt6.png", skirt);
    const QMap<QString, QByteArray> before = contentsOf(path("vamu"));
    const Run built = run({"build", "drawn"});
    QCOMPARE(built.status, 0);
    QVERIFY2(!built.err.contains(QStringLiteral("small on its card")), qPrintable(built.err));
    const QMap<QString, QByteArray> after = contentsOf(path("vamu"));

    QVERIFY(after.value("sk6.bmp") != before.value("sk6.bmp"));
    int madeAnew = 0;
    // Each skirt's larger side on the doll, and on its card.
    std::vector<std::pair<int, int>> sizes;
    for (int item = 1; item <= 7; ++item) {
        const QString card = QStringLiteral("sk%1.bmp").arg(item);
        madeAnew += after.value(card) != before.value(card) ? 1 : 0;
        TBitmap layer;
        layer.LoadFromFile(path(QStringLiteral("vamu/skirt%1.bmp").arg(item)).toStdString());
        const QRect onSheet = garmentOnSheet(layer);
        const QRect onCard = garmentOnCard(QImage(path("vamu/" + card)));
        sizes.emplace_back(std::max(onSheet.width(), onSheet.height()), std::max(onCard.width(), onCard.height()));
    }
    QVERIFY2(madeAnew > 1, "only the shortened skirt's thumbnail was made anew");
    std::sort(sizes.begin(), sizes.end());
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        if (sizes[i].first > sizes[i - 1].first)
            QVERIFY2(sizes[i].second >= sizes[i - 1].second,
                     qPrintable(QStringLiteral("%1 pixels on the doll take %2 on the card, and %3 take %4")
                                    .arg(sizes[i - 1].first)
                                    .arg(sizes[i - 1].second)
                                    .arg(sizes[i].first)
                                    .arg(sizes[i].second)));
    }
}

void WardrobeBuildTest::refusesWhatCannotBeWorn_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("message");
    const QImage skirt = softSkirt();
    QImage doll(kWidth, kHeight, QImage::Format_ARGB32);
    doll.fill(qRgba(200, 180, 160, 255));
    QImage seeThroughDoll = doll;
    seeThroughDoll.setPixel(10, 20, qRgba(200, 180, 160, 200));
    QImage wrongSize = blank(200, 500);
    paint(wrongSize, QRect(50, 200, 40, 40), qRgba(1, 2, 3, 255));
    QImage faint = blank();
    paint(faint, QRect(70, 250, 90, 90), qRgba(40, 120, 200, 127));
    QImage onTheKey = skirt;
    onTheKey.setPixel(1, 1, qRgba(40, 120, 200, 255));
    QImage pieces = blank();
    paint(pieces, QRect(QPoint(70, 250), QPoint(160, 300)), qRgba(40, 120, 200, 255));
    paint(pieces, QRect(QPoint(70, 330), QPoint(80, 340)), qRgba(40, 120, 200, 255));

    QTest::newRow("not a picture") << Files {{"skirt3.png", "a drawing? no"}}
                                   << "error: drawn/skirt3.png cannot be read as a picture \\(.+\\)";
    QTest::newRow("a garment of another size")
        << Files {{"skirt3.png", pngBytes(wrongSize)}}
        << "error: drawn/skirt3.png is 200 × 500 pixels, where the doll and every garment are 231 × 560";
    QTest::newRow("a doll that lets the last outfit through")
        << Files {{"doll.png", pngBytes(seeThroughDoll)}} << "error: drawn/doll.png: pixel \\(10, 20\\) is not opaque";
    QTest::newRow("a name the game does not know")
        << Files {{"skrit3.png", pngBytes(skirt)}}
        << "error: drawn/skrit3.png: no picture of the game has this name; did you mean skirt3.png\\?";
    QTest::newRow("the doll twice") << Files {{"doll.png", pngBytes(doll)}, {"vamu.png", pngBytes(doll)}}
                                    << "error: drawn/doll.png and drawn/vamu.png are both the doll";
    QTest::newRow("nothing drawn") << Files {{"skirt3.png", pngBytes(faint)}}
                                   << "error: drawn/skirt3.png: nothing is drawn";
    QTest::newRow("drawn where the key colour is taken from")
        << Files {{"skirt3.png", pngBytes(onTheKey)}} << "error: drawn/skirt3.png: pixel \\(1, 1\\) is drawn";
    QTest::newRow("a garment in pieces")
        << Files {{"skirt3.png", pngBytes(pieces)}}
        << "error: drawn/skirt3.png: the garment comes apart in 2 pieces of 4641 and 121 pixels, where it is one "
           "piece, first at \\(70, 330\\)";
}

// A drawing the game cannot wear is refused, naming the file and the pixel, and the wardrobe is left byte for byte
// as it was: nothing beside it, nothing kept as old, no preview.
void WardrobeBuildTest::refusesWhatCannotBeWorn()
{
    QFETCH(Files, files);
    QFETCH(QString, message);
    for (auto file = files.begin(); file != files.end(); ++file) {
        QFile drawing(path("drawn/" + file.key()));
        QVERIFY(drawing.open(QIODevice::WriteOnly) && drawing.write(file.value()) == file.value().size());
    }
    const QMap<QString, QByteArray> before = contentsOf(path("vamu"));
    const Run built = run({"build", "drawn"});
    QCOMPARE(built.status, 2);
    QVERIFY2(built.err.contains(QRegularExpression(message)), qPrintable(built.err));
    QVERIFY(contentsOf(path("vamu")) == before);
    QCOMPARE(QDir(path(".")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"drawn", "vamu"}));
}

void WardrobeBuildTest::warnsOfWhatDoesNotFit_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QImage>("drawing");
    QTest::addColumn<QString>("message");
    QImage overHand = blank();
    paint(overHand, QRect(QPoint(25, 280), QPoint(65, 325)), qRgba(200, 30, 90, 255));
    QImage overBrows = blank();
    paint(overBrows, QRect(QPoint(70, 20), QPoint(160, 95)), qRgba(200, 30, 90, 255));
    QImage narrow = blank();
    paint(narrow, QRect(QPoint(105, 250), QPoint(125, 340)), qRgba(200, 30, 90, 255));
    QTest::newRow("a hat over her hand") << "hat1.png" << overHand
                                         << "warning: hat1: a garment covers a hand, first at \\(\\d+, \\d+\\)";
    QTest::newRow("a hat over her brows")
        << "hat2.png" << overBrows
        << "warning: drawn/hat2.png: the hat comes down to her brows \\(rows \\d+ to \\d+ are her eyes, her brows "
           "and the fringe above them\\), first at \\(\\d+, \\d+\\)";
    QTest::newRow("a skirt beside her shorts")
        << "skirt4.png" << narrow << "warning: skirt4: her shorts show beside the skirt, first at \\(\\d+, \\d+\\)";
}

// What does not fit is said, naming the outfit and its first pixel, and built all the same; under --strict it is an
// error that leaves the wardrobe as it was.
void WardrobeBuildTest::warnsOfWhatDoesNotFit()
{
    QFETCH(QString, file);
    QFETCH(QImage, drawing);
    QFETCH(QString, message);
    draw("drawn/" + file, drawing);
    const QMap<QString, QByteArray> before = contentsOf(path("vamu"));
    const QRegularExpression warned(QStringLiteral("(^|\n)") + message + QStringLiteral("\n"));

    const Run strict = run({"build", "--strict", "drawn"});
    QCOMPARE(strict.status, 1);
    QVERIFY2(strict.err.contains(warned), qPrintable(strict.err));
    QVERIFY(contentsOf(path("vamu")) == before);
    QVERIFY(!QFileInfo::exists(path("vamu.old")));

    const Run built = run({"build", "drawn"});
    QCOMPARE(built.status, 0);
    QVERIFY2(built.err.contains(warned), qPrintable(built.err));
    QVERIFY(contentsOf(path("vamu")) != before);
    QVERIFY(contentsOf(path("vamu.old")) == before);
}

// A build that fails after it has written much of the new wardrobe, here because the wardrobe it starts from lacks a
// thumbnail, leaves nothing of it behind.
void WardrobeBuildTest::failingCopyLeavesNothingHalfWritten()
{
    QVERIFY(QFile::remove(path("vamu/h4.bmp")));
    draw("drawn/skirt3.png", softSkirt());
    const QMap<QString, QByteArray> before = contentsOf(path("vamu"));
    const Run built = run({"build", "drawn"});
    QCOMPARE(built.status, 2);
    QVERIFY2(built.err.contains(QStringLiteral("error: the wardrobe cannot be read: vamu/h4.bmp")),
             qPrintable(built.err));
    QVERIFY(contentsOf(path("vamu")) == before);
    QCOMPARE(QDir(path(".")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"drawn", "vamu"}));
}

// A thumbnail drawn by hand takes the place of the one made from its garment, on our card's colour where it is
// see-through.
void WardrobeBuildTest::handDrawnThumbnailTakenAsDrawn()
{
    QImage thumbnail = blank(105, 105);
    paint(thumbnail, QRect(20, 30, 60, 40), qRgba(200, 30, 90, 255));
    draw("drawn/sk3.png", thumbnail);
    draw("drawn/skirt3.png", softSkirt());
    QVERIFY(run({"build", "drawn"}).status == 0);
    const QImage made(path("vamu/sk3.bmp"));
    QCOMPARE(made.size(), QSize(105, 105));
    QCOMPARE(made.pixel(10, 10), kCard);
    QCOMPARE(made.pixel(50, 50), qRgb(200, 30, 90));
}

QTEST_GUILESS_MAIN(WardrobeBuildTest)
#include "test_wardrobe_build.moc"
