// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The assortment window: opening it, putting on, taking off and closing, and what a screen reader hears of it,
// through the real widgets.
#include "allocation_hook.h"
#include "bmp_file.h"
#include "bmp_maker.h"
#include "changes.h"
#include "game_test.h"

#include "assortment/shopping.h"
#include "shop/shop.h"
#include "wardrobe/catalogue.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <vector>

using colours::kSky;
using wardrobe::Outfit;
// Garments chosen one after another: category code and item, 0 taking it off.
using Choices = QList<QPair<int, int>>;
Q_DECLARE_METATYPE(Choices)

namespace {

// What a screen reader says a control is called.
QString spokenName(QWidget *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

}  // namespace

class AssortmentTest final : public WindowTest {
    Q_OBJECT

private slots:
    void init();

    void categoryButtonOpensItsWindow_data();
    void categoryButtonOpensItsWindow();
    void enterOnStartOpensSkirts_data();
    void enterOnStartOpensSkirts();
    void everyPressBuildsANewWindow();
    void closedWindowsAreReleasedHoweverLongThePlay();
    void choosingAnotherItemReplacesTheFirst();
    void takingOff();
    void closingGivesTheShopBack_data();
    void closingGivesTheShopBack();
    void shopTakesNoInputWhileOpen();
    void dollStaysInColourWhileShopIsDisabled();
    void thumbnailsArePixelDoubled_data();
    void thumbnailsArePixelDoubled();
    void thumbnailFailures_data();
    void thumbnailFailures();
    void missingLayerIsReportedAndStillWorn();
    void hugeThumbnailsCostWhatTheyShow();
    void outOfMemoryInARedraw();
    void outOfMemoryInAnOpening();
    void thumbnailsAreNamed_data();
    void thumbnailsAreNamed();
    void everyButtonIsNamed();
    void dollDescribesWhatSheWears_data();
    void dollDescribesWhatSheWears();
    void digitKeysPutOn_data();
    void digitKeysPutOn();
    void enterAndEscapeStayAsTheyWere();
    void screenReaderPressesAThumbnail();
    void wornGarmentIsFramed();
    void shopTurnedToBringsTheAssortmentBack_data();
    void shopTurnedToBringsTheAssortmentBack();
};

void AssortmentTest::init()
{
    WindowTest::init();
    writeWardrobe();
    createShop();
    QVERIFY(boxes_->boxes.isEmpty());
}

void AssortmentTest::categoryButtonOpensItsWindow_data()
{
    QTest::addColumn<int>("code");
    for (const auto &category : wardrobe::kCategories)
        QTest::newRow(category.button.data()) << category.code;
}

void AssortmentTest::categoryButtonOpensItsWindow()
{
    QFETCH(int, code);
    const auto &category = *wardrobe::findCategory(code);
    open(code);

    QCOMPARE(Shop->CurrentCategory, code);
    QVERIFY(!Shop->isEnabled());
    QCOMPARE(Shopping->windowTitle(), QStringLiteral("Ассортимент"));
    QCOMPARE(Shopping->size(), QSize(532, 364));
    QCOMPARE(Shopping->minimumSize(), Shopping->maximumSize());
    QVERIFY(Shopping->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(Shopping->frameGeometry().center(), QGuiApplication::primaryScreen()->geometry().center());
    QCOMPARE(Shopping->focusWidget(), Shopping->BitBtn1);
    QCOMPARE(Shopping->BitBtn1->text(), QStringLiteral("Закрыть"));
    QCOMPARE(Shopping->BitBtn2->text(), QStringLiteral("Снять"));

    for (int slot = 1; slot <= wardrobe::kSlots; ++slot) {
        const bool used = slot <= category.items;
        QCOMPARE(thumbnail(slot)->HasPicture(), used);
        QCOMPARE(thumbnail(slot)->isEnabled(), used);
        QCOMPARE(thumbnail(slot)->focusPolicy(), Qt::NoFocus);
    }
    // Stretched to the whole slot, aspect ratio ignored.
    const QImage shown = thumbnail(1)->grab().toImage();
    QCOMPARE(shown.size(), QSize(105, 105) * deviceRatio());
    const int last = shown.width() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(hex(shown.pixel(corner)), hex(garmentColour(code, 1)));

    // Slots the category does not use take no clicks.
    QTest::mouseClick(thumbnail(7), Qt::LeftButton);
    QCOMPARE(Shop->Outfit[category], category.items == 7 ? 7 : 0);
    QVERIFY(boxes_->boxes.isEmpty());
}

void AssortmentTest::enterOnStartOpensSkirts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void AssortmentTest::enterOnStartOpensSkirts()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QApplication::setActiveWindow(Shop);
    QTest::keyClick(Shop->focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(Shopping && Shopping->isVisible());
    QCOMPARE(Shop->CurrentCategory, 1);

    // And Enter or Space at once closes it again: the Close button has the focus.
    QTest::keyClick(Shopping->focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!Shopping->isVisible());
    QVERIFY(Shop->isEnabled());
}

void AssortmentTest::everyPressBuildsANewWindow()
{
    open(4);
    QPointer<TShopping> first = Shopping;
    QTest::mouseClick(first->BitBtn1, Qt::LeftButton);
    // Closed, it is released: nothing of it stays, and Shopping names no window until the next press.
    QTRY_VERIFY(first.isNull());
    QCOMPARE(Shopping, nullptr);

    // Read anew from the files: a thumbnail changed in between shows as it is now.
    writeBmp(folder_->path(thumbnailFile(wardrobe::kSkirts, 3)), filled(21, 35, kSky));
    open(1);
    for (int slot = 1; slot <= 7; ++slot)
        QCOMPARE(hex(thumbnail(slot)->Picture().Pixel(0, 0) | 0xFF000000),
                 hex(slot == 3 ? kSky : garmentColour(1, slot)));
}

void AssortmentTest::closedWindowsAreReleasedHoweverLongThePlay()
{
    for (int press = 0; press < 20; ++press) {
        open(press % 5 + 1);
        QTest::mouseClick(thumbnail(1), Qt::LeftButton);
        if (press % 2 == 0)
            QTest::mouseClick(Shopping->BitBtn1, Qt::LeftButton);
        else
            QVERIFY(Shopping->close());
        QVERIFY(Shop->isEnabled());
    }
    // No assortment window is left, hidden or not.
    const auto assortmentWindows = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::count_if(windows.begin(), windows.end(), [](QWidget *w) { return qobject_cast<TShopping *>(w); });
    };
    QTRY_COMPARE(assortmentWindows(), 0);
    QCOMPARE(Shop->Outfit, (Outfit {1, 1, 1, 1, 1}));
    QVERIFY(boxes_->boxes.isEmpty());
}

void AssortmentTest::choosingAnotherItemReplacesTheFirst()
{
    open(5);
    QTest::mouseClick(thumbnail(4), Qt::LeftButton);
    QCOMPARE(hex(dollPixel(garmentPlace(5).center())), hex(garmentColour(5, 4)));
    QTest::mouseClick(thumbnail(2), Qt::LeftButton);
    QCOMPARE(Shop->Outfit, (Outfit {0, 0, 0, 0, 2}));
    QCOMPARE(hex(dollPixel(garmentPlace(5).center())), hex(garmentColour(5, 2)));
    QVERIFY(!Shop->isEnabled());
    QVERIFY(Shopping->isVisible());
    QVERIFY(boxes_->boxes.isEmpty());
}

void AssortmentTest::takingOff()
{
    choose(wardrobe::kSkirts, 3);
    const QImage before = Shop->Image1->grab().toImage();

    // Nothing of blouses is worn: the doll is redrawn unchanged.
    open(2);
    QTest::mouseClick(Shopping->BitBtn2, Qt::LeftButton);
    QCOMPARE(Shop->Outfit, (Outfit {3, 0, 0, 0, 0}));
    QCOMPARE(Shop->Image1->grab().toImage(), before);

    QTest::mouseClick(thumbnail(6), Qt::LeftButton);
    QCOMPARE(hex(dollPixel(garmentPlace(2).center())), hex(garmentColour(2, 6)));
    QTest::mouseClick(Shopping->BitBtn2, Qt::LeftButton);
    QCOMPARE(Shop->Outfit, (Outfit {3, 0, 0, 0, 0}));
    QCOMPARE(hex(dollPixel(garmentPlace(2).center())), hex(kSky));
    QVERIFY(!Shop->isEnabled());
}

void AssortmentTest::closingGivesTheShopBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Close button") << "button";
    QTest::newRow("close box") << "box";
}

void AssortmentTest::closingGivesTheShopBack()
{
    QFETCH(QString, how);
    open(3);
    if (how == QStringLiteral("button"))
        QTest::mouseClick(Shopping->BitBtn1, Qt::LeftButton);
    else
        QVERIFY(Shopping->close());
    QVERIFY(!Shopping->isVisible());
    QVERIFY(Shop->isEnabled());
    QVERIFY(Shop->isVisible());
}

void AssortmentTest::shopTakesNoInputWhileOpen()
{
    open(1);
    TShopping *first = Shopping;
    QVERIFY(!Shop->close());  // its close box is refused
    QTest::mouseClick(Shop->Exite, Qt::LeftButton);
    QTest::mouseClick(Shop->Blouse, Qt::LeftButton);
    QTest::keyClick(Shop, Qt::Key_Return);
    QVERIFY(Shop->isVisible());
    QCOMPARE(Shopping, first);
    QCOMPARE(Shop->CurrentCategory, 1);
}

void AssortmentTest::dollStaysInColourWhileShopIsDisabled()
{
    open(1);
    QTest::mouseClick(thumbnail(5), Qt::LeftButton);
    QVERIFY(!Shop->isEnabled());
    const QImage shown = Shop->Image1->grab().toImage();
    QCOMPARE(hex(shown.pixel(garmentPlace(1).center() * deviceRatio())), hex(garmentColour(1, 5)));
    QCOMPARE(hex(shown.pixel(QPoint(5, 555) * deviceRatio())), hex(kSky));
}

void AssortmentTest::thumbnailsArePixelDoubled_data()
{
    QTest::addColumn<QSize>("source");
    QTest::newRow("the slot's own size") << QSize(105, 105);
    QTest::newRow("small and tall") << QSize(21, 35);
    QTest::newRow("large") << QSize(160, 130);
}

void AssortmentTest::thumbnailsArePixelDoubled()
{
    QFETCH(QSize, source);
    // Every pixel a colour of its own, so that a blend or a pixel out of place shows.
    QImage picture(source, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y, 90));
    writeBmp(folder_->path(thumbnailFile(wardrobe::kSkirts, 2)), picture);
    open(1);

    // Stretched to the slot pixel for pixel, then scaled as a whole with the window.
    const QImage slot = picture.scaled(105, 105, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QString fault = pixelDoublingFault(thumbnail(2)->grab(), slot);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void AssortmentTest::thumbnailFailures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("failing");  // the slot whose thumbnail file fails
    QTest::addColumn<QByteArray>("content");  // empty with missing: the file is removed
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("loaded");  // slots with a picture, from slot 1

    QTest::newRow("socks: first missing") << int(wardrobe::kSocks) << 1 << QByteArray() << true
                                          << "Cannot open file " + thumbnailFile(wardrobe::kSocks, 1) + "." << 0;
    QTest::newRow("shoes: second damaged") << int(wardrobe::kShoes) << 2 << QByteArray("BMnot a bitmap at all") << false
                                           << "Bitmap image is not valid." << 1;
    QTest::newRow("hats: last too short")
        << int(wardrobe::kHeadwear) << 4 << QByteArray("BM") << false << "Stream read error." << 3;
}

void AssortmentTest::thumbnailFailures()
{
    QFETCH(int, code);
    QFETCH(int, failing);
    QFETCH(QByteArray, content);
    QFETCH(bool, missing);
    QFETCH(QString, error);
    QFETCH(int, loaded);
    const QString file = thumbnailFile(code, failing);
    if (missing)
        folder_->remove(file);
    else
        writeFile(folder_->path(file), content);

    open(code);
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(boxes_->boxes[0].kind, BoxKind::Error);
    QCOMPARE(boxes_->boxes[0].text, error);

    const int items = wardrobe::findCategory(code)->items;
    for (int slot = 1; slot <= wardrobe::kSlots; ++slot) {
        QCOMPARE(thumbnail(slot)->HasPicture(), slot <= loaded);
        QCOMPARE(thumbnail(slot)->isEnabled(), slot <= items);
    }
    // A slot without a garment takes no click, so no layer file is asked for.
    QTest::mouseClick(thumbnail(items + 1), Qt::LeftButton);
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(Shop->Outfit, Outfit {});
}

void AssortmentTest::missingLayerIsReportedAndStillWorn()
{
    writeFile(folder_->path(thumbnailFile(wardrobe::kSkirts, 3)), {});  // a zero-byte thumbnail is no failure
    folder_->remove(layerFile(wardrobe::kSkirts, 3));
    open(1);
    QVERIFY(boxes_->boxes.isEmpty());
    QVERIFY(!thumbnail(3)->HasPicture());
    QVERIFY(thumbnail(4)->HasPicture());
    QVERIFY(thumbnail(3)->isEnabled());

    QTest::mouseClick(thumbnail(3), Qt::LeftButton);
    QCOMPARE(boxes_->texts(), QStringList {"Кто-то спер файл " + layerFile(wardrobe::kSkirts, 3)});
    QCOMPARE(Shop->Outfit, (Outfit {3, 0, 0, 0, 0}));
    QCOMPARE(hex(dollPixel(garmentPlace(1).center())), hex(kSky));
}

void AssortmentTest::hugeThumbnailsCostWhatTheyShow()
{
    // Valid 8-bit RLE files of 60 bytes, each claiming 8192 x 8192 pixels: a stream that ends at once,
    // leaving every pixel the palette's first colour.
    const bmp_maker::Bytes claim = bmp_maker::build({.width = 8192,
                                                     .height = 8192,
                                                     .bitCount = 8,
                                                     .compression = bmp_maker::kRle8,
                                                     .palette = {0x00C800},
                                                     .pixels = {0, 1}});
    for (int slot = 1; slot <= 7; ++slot)
        writeFile(folder_->path(thumbnailFile(wardrobe::kSkirts, slot)),
                  QByteArray(reinterpret_cast<const char *>(claim.data()), qsizetype(claim.size())));

    allocation::resetLargest();
    open(1);
    QVERIFY(QTest::qWaitForWindowExposed(Shopping));
    Shopping->repaint();
    // A slot's pixels and some rows, never the 256 MB the picture claims.
    QVERIFY2(allocation::largest() < 1024 * 1024, qPrintable(QString("allocated %1 bytes").arg(allocation::largest())));

    const QImage slot = filled(105, 105, qRgb(0, 200, 0));
    for (int item = 1; item <= 7; ++item) {
        const QString fault = pixelDoublingFault(thumbnail(item)->grab(), slot);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    QVERIFY(boxes_->boxes.isEmpty());
}

void AssortmentTest::outOfMemoryInARedraw()
{
    open(1);
    {
        // The base picture is the first file a redraw reads.
        const allocation::FailNext memoryRunsOut("bmp::draw");
        QTest::mouseClick(thumbnail(4), Qt::LeftButton);
        QVERIFY(memoryRunsOut.failed());
    }
    // A layer that fails, whatever the reason, is the lost file's message; the garment is drawn all the same.
    QCOMPARE(boxes_->texts(), QStringList {"Кто-то спер файл " + baseFile()});
    QCOMPARE(Shop->Outfit, (Outfit {4, 0, 0, 0, 0}));
    QCOMPARE(hex(dollPixel(garmentPlace(1).center())), hex(garmentColour(1, 4)));
    QVERIFY(!Shop->isEnabled());

    // The next redraw has the base picture again.
    QTest::mouseClick(thumbnail(5), Qt::LeftButton);
    QCOMPARE(hex(dollPixel(QPoint(5, 555))), hex(kSky));
    QCOMPARE(boxes_->boxes.size(), 1);
}

void AssortmentTest::outOfMemoryInAnOpening()
{
    {
        // The first thumbnail read runs out of memory.
        const allocation::FailNext memoryRunsOut("bmp::load");
        open(4);
        QVERIFY(memoryRunsOut.failed());
    }
    // Shown as any failed thumbnail is: the window opens with what was loaded before it, nothing here.
    QCOMPARE(boxes_->texts(), QStringList {"Out of memory."});
    for (int slot = 1; slot <= wardrobe::kSlots; ++slot)
        QVERIFY(!thumbnail(slot)->HasPicture());
    QVERIFY(!Shop->isEnabled());

    // The game goes on: a garment is put on, the window closes, the next opening has all four.
    QTest::mouseClick(thumbnail(2), Qt::LeftButton);
    QCOMPARE(hex(dollPixel(garmentPlace(4).center())), hex(garmentColour(4, 2)));
    QTest::mouseClick(Shopping->BitBtn1, Qt::LeftButton);
    QVERIFY(Shop->isEnabled());
    open(4);
    for (int slot = 1; slot <= 4; ++slot)
        QVERIFY(thumbnail(slot)->HasPicture());
    QCOMPARE(boxes_->boxes.size(), 1);
}

void AssortmentTest::thumbnailsAreNamed_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("skirts fill every slot")
        << 1 << QStringList {"Юбка 1", "Юбка 2", "Юбка 3", "Юбка 4", "Юбка 5", "Юбка 6", "Юбка 7"};
    QTest::newRow("socks leave five empty")
        << 3 << QStringList {"Носки 1", "Носки 2", "Пусто", "Пусто", "Пусто", "Пусто", "Пусто"};
    QTest::newRow("headwear leaves three empty")
        << 5
        << QStringList {
               "Головной убор 1", "Головной убор 2", "Головной убор 3", "Головной убор 4", "Пусто", "Пусто", "Пусто"};
}

void AssortmentTest::thumbnailsAreNamed()
{
    QFETCH(int, code);
    QFETCH(QStringList, names);
    open(code);
    for (int slot = 1; slot <= wardrobe::kSlots; ++slot) {
        QCOMPARE(thumbnail(slot)->accessibleName(), names[slot - 1]);
        QCOMPARE(spokenName(thumbnail(slot)), names[slot - 1]);
        QCOMPARE(thumbnail(slot)->toolTip(), QStringLiteral("Клавиша %1").arg(slot));
        QCOMPARE(thumbnail(slot)->focusPolicy(), Qt::NoFocus);
    }
}

void AssortmentTest::everyButtonIsNamed()
{
    open(2);
    for (QWidget *window : {static_cast<QWidget *>(Shop), static_cast<QWidget *>(Shopping)}) {
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            QVERIFY2(!button->text().isEmpty(), qPrintable(button->objectName()));
            QCOMPARE(spokenName(button), button->text());
        }
    }
    QCOMPARE(spokenName(Shop->Image1), QStringLiteral("Кукла"));
}

void AssortmentTest::dollDescribesWhatSheWears_data()
{
    QTest::addColumn<Choices>("choices");
    QTest::addColumn<QString>("description");
    QTest::newRow("nothing") << Choices {} << "Ничего не надето";
    QTest::newRow("a skirt") << Choices {{1, 3}} << "Надето: Юбка 3";
    QTest::newRow("bottom layer first") << Choices {{1, 3}, {4, 4}, {3, 2}} << "Надето: Носки 2, Обувь 4, Юбка 3";
    QTest::newRow("another blouse replaces the first") << Choices {{2, 1}, {2, 6}} << "Надето: Блузка 6";
    QTest::newRow("the hat taken off") << Choices {{5, 2}, {1, 1}, {5, 0}} << "Надето: Юбка 1";
    QTest::newRow("everything") << Choices {{5, 4}, {2, 5}, {1, 7}, {4, 2}, {3, 1}}
                                << "Надето: Носки 1, Обувь 2, Юбка 7, Блузка 5, Головной убор 4";
    QTest::newRow("the only garment taken off") << Choices {{1, 2}, {1, 0}} << "Ничего не надето";
}

void AssortmentTest::dollDescribesWhatSheWears()
{
    QFETCH(Choices, choices);
    QFETCH(QString, description);
    QCOMPARE(Shop->Image1->accessibleDescription(), QStringLiteral("Ничего не надето"));

    for (const auto &[code, item] : choices)
        choose(code, item);
    QCOMPARE(Shop->Image1->accessibleDescription(), description);
    QAccessibleInterface *doll = QAccessible::queryAccessibleInterface(Shop->Image1);
    QVERIFY(doll);
    QCOMPARE(doll->text(QAccessible::Description), description);

    QTest::mouseClick(Shop->NEW, Qt::LeftButton);
    QCOMPARE(Shop->Image1->accessibleDescription(), QStringLiteral("Ничего не надето"));
}

void AssortmentTest::digitKeysPutOn_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("worn");  // the item worn afterwards; 0 when the key is ignored
    QTest::newRow("skirts, 3") << 1 << int(Qt::Key_3) << int(Qt::NoModifier) << 3;
    QTest::newRow("blouses, 7") << 2 << int(Qt::Key_7) << int(Qt::NoModifier) << 7;
    QTest::newRow("shoes, keypad 4") << 4 << int(Qt::Key_4) << int(Qt::KeypadModifier) << 4;
    QTest::newRow("headwear, keypad 1") << 5 << int(Qt::Key_1) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("socks, 3 is a disabled slot") << 3 << int(Qt::Key_3) << int(Qt::NoModifier) << 0;
    QTest::newRow("headwear, keypad 5 is a disabled slot") << 5 << int(Qt::Key_5) << int(Qt::KeypadModifier) << 0;
    QTest::newRow("skirts, 8 is no slot") << 1 << int(Qt::Key_8) << int(Qt::NoModifier) << 0;
    QTest::newRow("skirts, 0 is no slot") << 1 << int(Qt::Key_0) << int(Qt::NoModifier) << 0;
    QTest::newRow("skirts, Ctrl+2 is not 2") << 1 << int(Qt::Key_2) << int(Qt::ControlModifier) << 0;
}

void AssortmentTest::digitKeysPutOn()
{
    QFETCH(int, code);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, worn);
    open(code);
    QApplication::setActiveWindow(Shopping);
    QVERIFY(QTest::qWaitForWindowActive(Shopping));

    QTest::keyClick(Shopping->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Shop->Outfit[*wardrobe::findCategory(code)], worn);
    QCOMPARE(hex(dollPixel(garmentPlace(code).center())), hex(worn ? garmentColour(code, worn) : kSky));
    QVERIFY(boxes_->boxes.isEmpty());
    // The garment is put on as by a click: the window stays open for the next, the shop waits.
    QVERIFY(Shopping->isVisible());
    QVERIFY(!Shop->isEnabled());
    QCOMPARE(Shopping->focusWidget(), Shopping->BitBtn1);
}

void AssortmentTest::enterAndEscapeStayAsTheyWere()
{
    open(1);
    QApplication::setActiveWindow(Shopping);
    QVERIFY(QTest::qWaitForWindowActive(Shopping));
    QTest::keyClick(Shopping->windowHandle(), Qt::Key_2);
    QTest::keyClick(Shopping->windowHandle(), Qt::Key_Escape);
    QVERIFY(Shopping->isVisible());

    // Tab reaches Снять, whose Enter takes the skirt off; the next Tab comes back to Закрыть.
    QTest::keyClick(Shopping->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Shopping->BitBtn2);
    QTest::keyClick(Shopping->windowHandle(), Qt::Key_Return);
    QCOMPARE(Shop->Outfit, Outfit {});
    QTest::keyClick(Shopping->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Shopping->BitBtn1);
    // Closed, the window is released.
    const QPointer<TShopping> window = Shopping;
    QTest::keyClick(Shopping->windowHandle(), Qt::Key_Space);
    QVERIFY(!window || !window->isVisible());
    QVERIFY(Shop->isEnabled());
}

void AssortmentTest::screenReaderPressesAThumbnail()
{
    Shop->Outfit = {0, 0, 2, 0, 0};
    open(3);
    const auto spoken = [](int slot) { return QAccessible::queryAccessibleInterface(thumbnail(slot)); };
    // Each slot is a check box; the garment worn already is checked when the window opens.
    for (int slot = 1; slot <= wardrobe::kSlots; ++slot) {
        QCOMPARE(spoken(slot)->text(QAccessible::Description), QStringLiteral("клавиша %1").arg(slot));
        QCOMPARE(spoken(slot)->role(), QAccessible::CheckBox);
        QVERIFY(spoken(slot)->state().checkable);
        QCOMPARE(spoken(slot)->state().checked, slot == 2);
    }

    QAccessibleActionInterface *press = spoken(1)->actionInterface();
    QVERIFY(press);
    QVERIFY(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
    press->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(Shop->Outfit, (Outfit {0, 0, 1, 0, 0}));
    QCOMPARE(hex(dollPixel(garmentPlace(3).center())), hex(garmentColour(3, 1)));
    QCOMPARE(Shop->Image1->accessibleDescription(), QStringLiteral("Надето: Носки 1"));
    for (int slot = 1; slot <= wardrobe::kSlots; ++slot)
        QCOMPARE(spoken(slot)->state().checked, slot == 1);

    // A slot socks do not use offers nothing to press.
    QVERIFY(!spoken(3)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    spoken(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(Shop->Outfit, (Outfit {0, 0, 1, 0, 0}));

    // Taking off leaves none checked.
    QTest::mouseClick(Shopping->BitBtn2, Qt::LeftButton);
    for (int slot = 1; slot <= wardrobe::kSlots; ++slot)
        QVERIFY(!spoken(slot)->state().checked);
}

void AssortmentTest::wornGarmentIsFramed()
{
    Shop->Outfit = {0, 0, 2, 0, 0};
    open(1);
    QVERIFY(QTest::qWaitForWindowExposed(Shopping));
    QList<QRect> places;
    for (int slot = 1; slot <= wardrobe::kSlots; ++slot)
        places << thumbnail(slot)->geometry();
    // No skirt is worn, whatever socks she wears: nothing is framed.
    const QImage plain = Shopping->grab().toImage();
    const auto changes = [&] { return changesBetween(plain, Shopping->grab().toImage(), places); };

    // Each put-on, by a click or by its key, frames its slot in the gap around it, and the thumbnails keep every
    // pixel; the gap between two places is seven pixels.
    QTest::mouseClick(thumbnail(3), Qt::LeftButton);
    QVERIFY(frames(changes().where, places[2], 7));
    QVERIFY(!changes().inPlaces);
    QTest::mouseClick(thumbnail(5), Qt::LeftButton);
    QVERIFY(frames(changes().where, places[4], 7));
    QVERIFY(!changes().inPlaces);
    QTest::keyClick(Shopping->windowHandle(), Qt::Key_7);
    QVERIFY(frames(changes().where, places[6], 7));

    // Taken off, nothing is framed; a new window frames what she wears when it opens.
    QTest::mouseClick(Shopping->BitBtn2, Qt::LeftButton);
    QCOMPARE(Shopping->grab().toImage(), plain);
    QTest::mouseClick(thumbnail(4), Qt::LeftButton);
    QTest::mouseClick(Shopping->BitBtn1, Qt::LeftButton);
    open(1);
    QVERIFY(QTest::qWaitForWindowExposed(Shopping));
    QVERIFY(frames(changes().where, places[3], 7));
    QVERIFY(!changes().inPlaces);
}

void AssortmentTest::shopTurnedToBringsTheAssortmentBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a click on a button of the shop") << "click";
    QTest::newRow("a key in the shop") << "key";
    QTest::newRow("the shop activated, as from the task bar") << "activated";
}

void AssortmentTest::shopTurnedToBringsTheAssortmentBack()
{
    QFETCH(QString, how);
    open(2);
    QTest::mouseClick(thumbnail(4), Qt::LeftButton);
    TShopping *assortment = Shopping;
    QApplication::setActiveWindow(assortment);
    QVERIFY(QTest::qWaitForWindowActive(assortment));

    // Minimised, it stays so while the window manager hands the keyboard on to the shop.
    assortment->showMinimized();
    Shop->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Shop));
    QCoreApplication::processEvents();
    QVERIFY(assortment->isMinimized());

    if (how == QStringLiteral("click")) {
        QTest::mouseClick(Shop->windowHandle(), Qt::LeftButton, {}, Shop->Exite->geometry().center());
    } else if (how == QStringLiteral("key")) {
        QTest::keyClick(Shop->windowHandle(), Qt::Key_Return);
    } else {
        // Another window has the keyboard first; then the player turns to the shop.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        Shop->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(assortment));
    }
    QTRY_VERIFY(!assortment->isMinimized());
    QTRY_VERIFY(assortment->isActiveWindow());
    // The shop still waits: nothing of it was pressed, not even Смыться отсюдова.
    QVERIFY(!Shop->isEnabled());
    QVERIFY(Shop->isVisible());
    QCOMPARE(Shopping, assortment);
    QCOMPARE(Shop->Outfit, (Outfit {0, 4, 0, 0, 0}));
    QVERIFY(boxes_->boxes.isEmpty());
}

DOLLSHOP_TEST_MAIN(AssortmentTest)
#include "test_assortment.moc"
