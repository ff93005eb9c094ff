// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The wardrobe with no window: finding categories by code, and composing the doll onto a canvas of its own (load order,
// layering, keying and failures).
#include "bmp_maker.h"
#include "colours.h"
#include "layer_order.h"
#include "wardrobe/compositor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using colours::kGreen;
using colours::kMagenta;
using colours::kRed;
using colours::kSky;
using colours::kWhite;
using wardrobe::categoryOf;
using wardrobe::Outfit;
using Paths = std::vector<std::string>;
Q_DECLARE_METATYPE(Outfit)
Q_DECLARE_METATYPE(Paths)

namespace {

constexpr TColor kUntouched = 0x123456;  // what the canvas holds before a test draws

// The canvas is as small as the pictures: the compositor cares for neither's size.
constexpr int kSide = 8;

// A picture in memory, written to a file as 24-bit pixels.
struct Sheet {
    int width = kSide;
    int height = kSide;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kSide * kSide, kMagenta);

    Sheet &fill(int left, int top, int right, int bottom, TColor colour)
    {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                pixels[static_cast<std::size_t>(y * width + x)] = colour;
        return *this;
    }
};

Sheet filled(TColor colour, int width = kSide, int height = kSide)
{
    return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), colour)};
}

QByteArray bmpBytes(const Sheet &sheet)
{
    const bmp_maker::Bytes file
        = bmp_maker::build({.width = sheet.width,
                            .height = sheet.height,
                            .pixels = bmp_maker::packRows(sheet.pixels, sheet.width, sheet.height, 24)});
    return {reinterpret_cast<const char *>(file.data()), static_cast<qsizetype>(file.size())};
}

QString hex(TColor colour)
{
    return QString::number(colour & 0xFFFFFF, 16);
}

const std::string kBase(wardrobe::kBasePicture);

std::string layer(wardrobe::CategoryCode code, int item)
{
    return wardrobe::layerPath(categoryOf(code), item);
}

// The canvas the doll is drawn on, counting how often it is asked for.
class CanvasDisplay final : public wardrobe::BitmapDisplay {
public:
    using BitmapDisplay::BitmapDisplay;
    TCanvas *canvas() override
    {
        ++asked;
        return BitmapDisplay::canvas();
    }

    int asked = 0;
};

}  // namespace

class CompositorTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void categoriesFoundByCode();
    void loadsInLayerOrder_data();
    void loadsInLayerOrder();
    void layersStackInLayerOrder();
    void keyedOnPixelOneOne();
    void failingLayerStandsAlone();
    void baseNotDrawnLeavesWhite_data();
    void baseNotDrawnLeavesWhite();
    void canvasAskedForOnlyOnceAFileIsRead();
    void picturesClippedToTheCanvas();
    void composesFromAnotherFolder();

private:
    void write(const std::string &path, const QByteArray &bytes) const;
    void write(const std::string &path, const Sheet &sheet) const { write(path, bmpBytes(sheet)); }
    QString pixel(int x, int y) const { return hex(canvas_.Pixel(x, y)); }

    std::unique_ptr<QTemporaryDir> folder_;
    QString previous_;
    TBitmap canvas_;
    CanvasDisplay display_ {canvas_};
    Paths failed_;
    std::unique_ptr<wardrobe::Compositor> compositor_;
};

void CompositorTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    previous_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder_->path()));
    QVERIFY(QDir().mkdir("vamu"));
    canvas_.SetSize(kSide, kSide, kUntouched);
    display_.asked = 0;
    failed_.clear();
    compositor_ = std::make_unique<wardrobe::Compositor>(display_,
                                                         [this](const std::string &path) { failed_.push_back(path); });
}

void CompositorTest::cleanup()
{
    QDir::setCurrent(previous_);
    folder_.reset();
}

void CompositorTest::write(const std::string &path, const QByteArray &bytes) const
{
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Only the table's codes name a category: 0 before the first choice, and anything else a window might hold, none.
void CompositorTest::categoriesFoundByCode()
{
    for (const std::int32_t code : {0, -1, 6, INT_MIN, INT_MAX})
        QVERIFY2(!wardrobe::findCategory(code), qPrintable(QString::number(code)));
    for (const wardrobe::Category &category : wardrobe::kCategories) {
        QCOMPARE(wardrobe::findCategory(category.code), &category);
        QCOMPARE(&categoryOf(static_cast<wardrobe::CategoryCode>(category.code)), &category);
    }
}

void CompositorTest::loadsInLayerOrder_data()
{
    QTest::addColumn<Outfit>("outfit");
    QTest::addColumn<Paths>("files");
    for (const LayerOrderCase &row : layerOrderCases())
        QTest::newRow(row.name) << row.outfit << row.files;
}

// Every file is missing, so each load leaves its path in the report, in load order.
void CompositorTest::loadsInLayerOrder()
{
    QFETCH(Outfit, outfit);
    QFETCH(Paths, files);
    compositor_->redraw(outfit);
    QCOMPARE(failed_, files);
}

// Each layer paints rows 0 and down in column 4, the higher layers fewer: row r shows the layer r
// places from the top (headwear, blouse, skirt, shoes, socks), and the base lies below them all.
void CompositorTest::layersStackInLayerOrder()
{
    write(kBase, filled(kSky));
    const Outfit outfit {1, 1, 1, 1, 1};
    const wardrobe::CategoryCode fromTop[]
        = {wardrobe::kHeadwear, wardrobe::kBlouses, wardrobe::kSkirts, wardrobe::kShoes, wardrobe::kSocks};
    const auto colour = [](int code) { return 0x101010 * static_cast<TColor>(code); };
    for (int place = 0; place < 5; ++place) {
        const wardrobe::CategoryCode code = fromTop[place];
        write(wardrobe::layerPath(categoryOf(code), 1), Sheet {}.fill(4, 0, 4, place, colour(code)));
    }
    compositor_->redraw(outfit);
    QVERIFY(failed_.empty());
    for (int row = 0; row < 5; ++row)
        QCOMPARE(pixel(4, row), hex(colour(fromTop[row])));
    QCOMPARE(pixel(4, 5), hex(kSky));
    QCOMPARE(pixel(3, 0), hex(kSky));
}

// The key is the colour at (1, 1), never the corner's: white there leaves out every white pixel,
// those inside the garment too. The base is opaque, its (1, 1) colour drawn like any other.
void CompositorTest::keyedOnPixelOneOne()
{
    write(kBase, filled(kSky).fill(1, 1, 1, 1, kMagenta));
    write(layer(wardrobe::kSkirts, 1),
          filled(kWhite).fill(0, 0, 0, 0, kGreen).fill(3, 3, 6, 6, kRed).fill(4, 4, 4, 4, kWhite));
    compositor_->redraw({1, 0, 0, 0, 0});
    QVERIFY(failed_.empty());
    QCOMPARE(pixel(0, 0), hex(kGreen));
    QCOMPARE(pixel(1, 1), hex(kMagenta));
    QCOMPARE(pixel(2, 2), hex(kSky));
    QCOMPARE(pixel(3, 3), hex(kRed));
    QCOMPARE(pixel(4, 4), hex(kSky));
}

void CompositorTest::failingLayerStandsAlone()
{
    write(kBase, filled(kSky));
    write(layer(wardrobe::kShoes, 1), Sheet {}.fill(2, 6, 5, 7, kRed));
    write(layer(wardrobe::kHeadwear, 1), Sheet {}.fill(2, 0, 5, 1, kGreen));
    write(layer(wardrobe::kBlouses, 1), QByteArray("BMnot a bitmap at all"));
    const Outfit outfit {0, 1, 2, 1, 1};
    compositor_->redraw(outfit);
    compositor_->redraw(outfit);
    // Nothing is remembered: every redraw tries every file again.
    QCOMPARE(failed_,
             (Paths {layer(wardrobe::kSocks, 2), layer(wardrobe::kBlouses, 1), layer(wardrobe::kSocks, 2),
                     layer(wardrobe::kBlouses, 1)}));
    QCOMPARE(pixel(3, 7), hex(kRed));
    QCOMPARE(pixel(3, 0), hex(kGreen));
    QCOMPARE(pixel(3, 3), hex(kSky));
}

void CompositorTest::baseNotDrawnLeavesWhite_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<bool>("reported");
    QTest::newRow("missing") << false << QByteArray() << true;
    QTest::newRow("zero bytes") << true << QByteArray() << false;
    QTest::newRow("not a bitmap") << true << QByteArray("BM") << true;
}

// Only the base picture erases the last composite; where it draws nothing, white does, so that no
// garment taken off stays on the doll.
void CompositorTest::baseNotDrawnLeavesWhite()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, base);
    QFETCH(bool, reported);
    if (present)
        write(kBase, base);
    write(layer(wardrobe::kSkirts, 2), Sheet {}.fill(2, 2, 3, 3, kRed));
    canvas_.Canvas()->Fill(kGreen);  // the last composite

    compositor_->redraw({2, 0, 0, 0, 0});
    QCOMPARE(failed_, reported ? Paths {kBase} : Paths {});
    QCOMPARE(pixel(0, 0), hex(kWhite));
    QCOMPARE(pixel(7, 7), hex(kWhite));
    QCOMPARE(pixel(2, 2), hex(kRed));
}

// A display without a picture gets its white one when first drawn on: a file that cannot be read
// must not ask for it, a zero-byte one, read as an empty picture, does.
void CompositorTest::canvasAskedForOnlyOnceAFileIsRead()
{
    write(layer(wardrobe::kSocks, 1), QByteArray(""));
    write(layer(wardrobe::kSocks, 2), filled(kRed));
    QVERIFY(!compositor_->drawLayer(layer(wardrobe::kHeadwear, 1), 0, 0, true));
    QCOMPARE(display_.asked, 0);
    QVERIFY(!compositor_->drawLayer(layer(wardrobe::kSocks, 1), 0, 0, true));
    QCOMPARE(display_.asked, 1);
    QCOMPARE(pixel(0, 0), hex(kUntouched));
    QVERIFY(compositor_->drawLayer(layer(wardrobe::kSocks, 2), 0, 0, true));
    QCOMPARE(display_.asked, 2);
    QCOMPARE(failed_, Paths {layer(wardrobe::kHeadwear, 1)});
}

void CompositorTest::picturesClippedToTheCanvas()
{
    write(kBase, filled(kSky, kSide + 5, kSide + 5).fill(kSide - 1, kSide - 1, kSide, kSide, kRed));
    write(layer(wardrobe::kHeadwear, 1), filled(kGreen, 3, 2));
    QVERIFY(compositor_->drawLayer(kBase, 0, 0, false));
    QCOMPARE(pixel(kSide - 1, kSide - 1), hex(kRed));
    QCOMPARE(pixel(0, 0), hex(kSky));

    // A smaller picture covers its own area only, wherever it is drawn.
    QVERIFY(compositor_->drawLayer(layer(wardrobe::kHeadwear, 1), 2, 5, false));
    QCOMPARE(pixel(2, 5), hex(kGreen));
    QCOMPARE(pixel(4, 6), hex(kGreen));
    QCOMPARE(pixel(1, 5), hex(kSky));
    QCOMPARE(pixel(5, 6), hex(kSky));
    QCOMPARE(pixel(2, 7), hex(kSky));
    QVERIFY(compositor_->drawLayer(layer(wardrobe::kHeadwear, 1), kSide - 1, -1, false));
    QCOMPARE(pixel(kSide - 1, 0), hex(kGreen));
    QCOMPARE(pixel(kSide - 1, 1), hex(kSky));
    QVERIFY(failed_.empty());
}

// A tool composes the doll from a folder of its own, under any name; what fails is named there.
void CompositorTest::composesFromAnotherFolder()
{
    QVERIFY(QDir().mkdir("mine"));
    write("mine/vamu.bmp", filled(kSky));
    write("mine/skirt2.bmp", Sheet {}.fill(2, 2, 3, 3, kRed));
    write(kBase, filled(kGreen));
    const wardrobe::Compositor mine(
        display_, [this](const std::string &path) { failed_.push_back(path); }, "mine");
    mine.redraw({2, 1, 0, 0, 0});
    QCOMPARE(failed_, Paths {"mine/blouse1.bmp"});
    QCOMPARE(pixel(0, 0), hex(kSky));
    QCOMPARE(pixel(2, 2), hex(kRed));
}

QTEST_APPLESS_MAIN(CompositorTest)
#include "test_compositor.moc"
