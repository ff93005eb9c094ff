// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the game's window suites share: a folder of pictures as the current folder, the wardrobe's files, the
// windows' fixture.
#include "game_test.h"

#include "assortment/shopping.h"
#include "bmp_file.h"
#include "shop/shop.h"

#include <QFile>
#include <QPainter>
#include <QPushButton>

namespace {

// Builds a throwaway picture folder of flat-coloured garments and drives the shop through real
// clicks, so a test can tell from one doll pixel which garment was drawn. The folder becomes the
// current one before any window opens, since pictures are looked up relative to it. The file
// helpers give both the writer and the tests the catalogue's own paths. Tests write the wardrobe,
// create the shop, then open or choose.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

AssetFolder::AssetFolder() : previous_(QDir::currentPath())
{
    if (!dir_.isValid() || !QDir(dir_.path()).mkdir(QStringLiteral("vamu")))
        qFatal("cannot make a picture folder");
    QDir::setCurrent(dir_.path());
}

AssetFolder::~AssetFolder()
{
    // Runs before dir_ is destroyed, so the temporary folder is no longer the current one when it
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
    for (const QString &name : artwork.entryList({QStringLiteral("*.bmp")}, QDir::Files))
        QFile::copy(artwork.filePath(name), path(QStringLiteral("vamu/") + name));
}

QString thumbnailFile(int code, int slot)
{
    // Slots count from 1, the array from 0; code must be in the catalogue, as the lookup is
    // dereferenced unchecked.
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

QRgb garmentColour(int code, int item)
{
    // Red tells the category and green the item: category 5, item 4 gives (200, 120, 200).
    return qRgb(40 * code, 30 * item, 200);
}

QRect garmentPlace(int code)
{
    // Places start 100 rows apart and are 60 high, so categories never overlap: code 1 covers rows
    // 20 to 79, code 5 rows 420 to 479.
    return QRect(60, 20 + 100 * (code - 1), 100, 60);
}

QImage garmentSheet(const QRect &where, QRgb colour)
{
    QImage sheet = filled(231, 560, colours::kMagenta);
    // The temporary painter ends with this statement, before the sheet is returned.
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
    // Windows go first, while the box recorder and the folder still exist.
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
    QVERIFY(QTest::qWaitForWindowExposed(Shop));
}

void WindowTest::open(int code)
{
    QTest::mouseClick(categoryButton(*wardrobe::findCategory(code)), Qt::LeftButton);
    // A failed QVERIFY leaves only this helper; the calling test runs on.
    QVERIFY(Shopping && Shopping->isVisible());
}

void WindowTest::choose(int code, int slot)
{
    open(code);
    QTest::mouseClick(slot == 0 ? static_cast<QWidget *>(Shopping->BitBtn2) : thumbnail(slot), Qt::LeftButton);
    QTest::mouseClick(Shopping->BitBtn1, Qt::LeftButton);
    QVERIFY(!Shopping->isVisible());
}

QPushButton *WindowTest::categoryButton(const wardrobe::Category &category)
{
    return Shop->findChild<QPushButton *>(fromView(category.button));
}

TImage *WindowTest::thumbnail(int slot)
{
    // Searched from Shopping, because the shop has an Image1 too, the doll.
    return Shopping->findChild<TImage *>(QStringLiteral("Image%1").arg(slot));
}

QRgb WindowTest::dollPixel(QPoint point)
{
    // Forces full alpha, so the result compares equal to qRgb() colours.
    return 0xFF000000 | Shop->Image1->Canvas()->Pixel(point.x(), point.y());
}
