// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the game's tests share: the pixel ratio, a folder of pictures as the current folder, the windows' fixture.
#include "game_test.h"

#include "assortment/shopping.h"
#include "bmp_file.h"
#include "shop/shop.h"

#include <QFile>
#include <QPainter>
#include <QPushButton>

namespace {

// A string_view need not end in a null, so its length is passed along.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int deviceRatio()
{
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariableIntValue("QT_SCALE_FACTOR") : 1;
}

QString pixelDoublingFault(const QPixmap &shown, const QImage &logical)
{
    const int ratio = deviceRatio();
    if (shown.devicePixelRatio() != ratio)
        return QStringLiteral("shown at ratio %1, not %2").arg(shown.devicePixelRatio()).arg(ratio);
    const QImage image = shown.toImage().convertToFormat(QImage::Format_RGB32);
    // Checked before the loop, so that x / ratio and y / ratio stay inside logical. At ratio 2,
    // shown pixel 5, 3 is compared with logical pixel 2, 1.
    if (image.size() != logical.size() * ratio)
        return QStringLiteral("shown %1 x %2 pixels").arg(image.width()).arg(image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != (logical.pixel(x / ratio, y / ratio) | 0xFF000000))
                return QStringLiteral("pixel %1, %2 is %3, not %4 of %5, %6")
                    .arg(x)
                    .arg(y)
                    .arg(hex(image.pixel(x, y)), hex(logical.pixel(x / ratio, y / ratio)))
                    .arg(x / ratio)
                    .arg(y / ratio);
    return {};
}

// The old current folder is noted before the body switches to the new one.
AssetFolder::AssetFolder() : previous_(QDir::currentPath())
{
    if (!dir_.isValid() || !QDir(dir_.path()).mkdir(QStringLiteral("vamu")))
        qFatal("cannot make a picture folder");
    QDir::setCurrent(dir_.path());
}

AssetFolder::~AssetFolder()
{
    // Runs before dir_ is destroyed, so the process is no longer standing in the folder when that
    // is deleted.
    QDir::setCurrent(previous_);
}

void AssetFolder::remove(const QString &name) const
{
    QFile::remove(path(name));
}

void AssetFolder::copyArtwork() const
{
    const QDir artwork(QStringLiteral(DOLLSHOP_SOURCE_DIR "/vamu"));
    // QFile::copy does not overwrite: a picture already in the folder under the same name stays.
    for (const QString &name : artwork.entryList({QStringLiteral("*.bmp")}, QDir::Files))
        QFile::copy(artwork.filePath(name), path(QStringLiteral("vamu/") + name));
}

// Slots count from 1 and the array from 0. The code must be one the catalogue knows, as the result
// of the search is used at once.
QString thumbnailFile(int code, int slot)
{
    return fromView(wardrobe::findCategory(code)->thumbnails[static_cast<std::size_t>(slot - 1)]);
}

QString layerFile(int code, int item)
{
    return QString::fromStdString(wardrobe::layerPath(*wardrobe::findCategory(code), item));
}

QString baseFile()
{
    return fromView(wardrobe::kBasePicture);
}

// Code 2, item 3 gives red 80, green 90. Red tells the category and green the item, so both
// factors must keep their products within 255.
QRgb garmentColour(int code, int item)
{
    return qRgb(40 * code, 30 * item, 200);
}

// Places start 100 pixels apart and are 60 high: code 1 covers rows 20 to 79, code 2 rows 120 to
// 179, so garments of different categories do not overlap.
QRect garmentPlace(int code)
{
    return QRect(60, 20 + 100 * (code - 1), 100, 60);
}

QImage garmentSheet(const QRect &where, QRgb colour)
{
    QImage sheet = filled(231, 560, colours::kMagenta);
    // The painter is a temporary that ends with this statement, so painting is over before the
    // sheet is returned.
    QPainter(&sheet).fillRect(where, QColor::fromRgb(colour));
    return sheet;
}

void WindowTest::init()
{
    folder_ = std::make_unique<AssetFolder>();
    boxes_ = std::make_unique<BoxRecorder>();
}

void WindowTest::cleanup()
{
    // The windows go first, while the folder and the recorder still exist. Shopping is then
    // cleared, so that open() in the next test cannot take an old window for a new one.
    Application->DestroyForms();
    Shopping = nullptr;
    boxes_.reset();
    folder_.reset();
}

void WindowTest::writeWardrobe() const
{
    writeBmp(folder_->path(baseFile()), filled(231, 560, colours::kSky));
    for (const auto &category : wardrobe::kCategories) {
        for (int item = 1; item <= category.items; ++item) {
            writeBmp(folder_->path(thumbnailFile(category.code, item)),
                     filled(21, 35, garmentColour(category.code, item)));
            writeBmp(folder_->path(layerFile(category.code, item)),
                     garmentSheet(garmentPlace(category.code), garmentColour(category.code, item)));
        }
    }
}

void WindowTest::createShop()
{
    Application->CreateForm(Shop);
    Shop->show();
    // A failed QVERIFY leaves only this function; the calling test runs on unless it asks
    // QTest::currentTestFailed().
    QVERIFY(QTest::qWaitForWindowExposed(Shop));
}

void WindowTest::open(int code)
{
    QTest::mouseClick(categoryButton(*wardrobe::findCategory(code)), Qt::LeftButton);
    QVERIFY(Shopping && Shopping->isVisible());
}

void WindowTest::choose(int code, int slot)
{
    open(code);
    // The cast gives both branches one pointer type, QWidget.
    QTest::mouseClick(slot == 0 ? static_cast<QWidget *>(Shopping->BitBtn2) : thumbnail(slot), Qt::LeftButton);
    QTest::mouseClick(Shopping->BitBtn1, Qt::LeftButton);
    QVERIFY(!Shopping->isVisible());
}

QPushButton *WindowTest::categoryButton(const wardrobe::Category &category)
{
    // Found by object name, so the catalogue's button text must equal the name the shop gave the
    // button.
    return Shop->findChild<QPushButton *>(fromView(category.button));
}

TImage *WindowTest::thumbnail(int slot)
{
    return Shopping->findChild<TImage *>(QStringLiteral("Image%1").arg(slot));
}

QRgb WindowTest::dollPixel(QPoint point)
{
    // The alpha is forced to opaque so that the result compares equal to garmentColour() and the
    // constants in colours.
    return 0xFF000000 | Shop->Image1->Canvas()->Pixel(point.x(), point.y());
}
