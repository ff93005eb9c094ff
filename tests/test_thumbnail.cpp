// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Our thumbnails' rule, which the artwork and dollshop-wardrobe share: each garment's scale on its card, a garment
// picture shrunk to its card, and the card round it.
#include "fit.h"
#include "thumbnail.h"

#include <QTest>

#include <set>
#include <vector>

namespace {

constexpr QRgb kKey = 0xFFFF00FF;
constexpr QRgb kRed = 0xFFD02030;
constexpr QRgb kWhite = 0xFFFAFAFA;

QImage sheet()
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(kKey);
    return image;
}

// The box of what is not the key on a shrunk garment.
QRect garmentIn(const QImage &shrunk)
{
    QRect box;
    for (int y = 0; y < shrunk.height(); ++y)
        for (int x = 0; x < shrunk.width(); ++x)
            if (shrunk.pixel(x, y) != kKey)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class ThumbnailTest final : public QObject {
    Q_OBJECT

private slots:
    void biggerOnTheDollBiggerOnItsCard();
    void halfCoveredCardPixelsAreGarment_data();
    void halfCoveredCardPixelsAreGarment();
    void shrunkKeepsTheGarmentsOwnColours();
    void cardOutlinesAndFramesTheGarment();
};

// Within a category a garment bigger on the doll stays bigger on its card, and every one fills enough of it to pass
// the fit check, however small or large it is on the doll.
void ThumbnailTest::biggerOnTheDollBiggerOnItsCard()
{
    const std::vector<QRect> category {QRect(0, 0, 20, 12), QRect(0, 0, 60, 70), QRect(0, 0, 100, 40),
                                       QRect(0, 0, 90, 234)};
    const std::vector<double> scales = art::thumbnailScales(category);
    QCOMPARE(scales.size(), category.size());
    double last = 0;
    for (std::size_t i = 0; i < category.size(); ++i) {
        const double onCard = scales[i] * std::max(category[i].width(), category[i].height());
        QVERIFY2(onCard > last, qPrintable(QString::number(onCard)));
        QVERIFY2(onCard >= fit::kThumbnailFillPercent / 100.0 * art::kThumbnailSide && onCard <= art::kThumbnailSide,
                 qPrintable(QString::number(onCard)));
        last = onCard;
    }
}

void ThumbnailTest::halfCoveredCardPixelsAreGarment_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("kept");
    QTest::newRow("half of each card pixel") << 0.5 << true;
    QTest::newRow("less than half") << 0.4 << false;
}

// A line one pixel wide, shrunk, is kept where it covers at least half of a card pixel, as a drawn pixel at least
// half opaque is kept, and is left out where it covers less.
void ThumbnailTest::halfCoveredCardPixelsAreGarment()
{
    QFETCH(double, scale);
    QFETCH(bool, kept);
    QImage line = sheet();
    const QRect bounds(QPoint(20, 10), QPoint(20, 49));
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        line.setPixel(20, y, kRed);
    const QRect box = garmentIn(art::shrunk(line, kKey, bounds, scale));
    QCOMPARE(!box.isEmpty(), kept);
    if (kept)
        QCOMPARE(box.width(), 1);
}

// Shrunk, a fine check averages into colours in between; each is mapped back to the nearest of the garment's own, so
// that no colour comes in that the garment did not have.
void ThumbnailTest::shrunkKeepsTheGarmentsOwnColours()
{
    QImage check = sheet();
    const QRect bounds(10, 10, 40, 40);
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            check.setPixel(x, y, (x / 3 + y / 2) % 2 ? kRed : kWhite);
    const QImage shrunk = art::shrunk(check, kKey, bounds, 0.37);
    std::set<QRgb> colours;
    for (int y = 0; y < shrunk.height(); ++y)
        for (int x = 0; x < shrunk.width(); ++x)
            colours.insert(shrunk.pixel(x, y));
    QCOMPARE(colours, (std::set<QRgb> {kKey, kRed, kWhite}));
    QCOMPARE(shrunk.size(), QSize(art::kThumbnailSide, art::kThumbnailSide));
    // Centred on the card, at the scale given.
    const QRect box = garmentIn(shrunk);
    QVERIFY2(std::abs(box.center().x() - art::kThumbnailSide / 2) <= 1, qPrintable(QString::number(box.center().x())));
    QVERIFY2(std::abs(box.width() - 0.37 * 40) <= 1, qPrintable(QString::number(box.width())));
}

// The garment lies on the card's colour with a line of another colour all round it, inside a frame of a third.
void ThumbnailTest::cardOutlinesAndFramesTheGarment()
{
    QImage garment(art::kThumbnailSide, art::kThumbnailSide, QImage::Format_RGB32);
    garment.fill(kKey);
    for (int y = 40; y < 60; ++y)
        for (int x = 30; x < 70; ++x)
            garment.setPixel(x, y, kWhite);
    const QImage card = art::card(garment, kKey);
    QCOMPARE(card.pixel(50, 50), kWhite);
    QCOMPARE(card.pixel(20, 20), art::kThumbnailCard);
    const QRgb outline = card.pixel(29, 50);
    const QRgb frame = card.pixel(0, 0);
    QVERIFY(outline != art::kThumbnailCard && outline != kWhite);
    QVERIFY(frame != art::kThumbnailCard && frame != outline);
    for (const QPoint p : {QPoint(70, 50), QPoint(50, 39), QPoint(50, 60)})
        QCOMPARE(card.pixel(p), outline);
    QCOMPARE(card.pixel(28, 50), art::kThumbnailCard);
    QCOMPARE(card.pixel(29, 39), art::kThumbnailCard);
    for (const QPoint p : {QPoint(art::kThumbnailSide - 1, 50), QPoint(50, 0), QPoint(50, art::kThumbnailSide - 1)})
        QCOMPARE(card.pixel(p), frame);
}

QTEST_GUILESS_MAIN(ThumbnailTest)
#include "test_thumbnail.moc"
