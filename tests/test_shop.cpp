// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The shop window: its layout, start-up, composing the doll, Buy and start over.
#include "bmp_file.h"
#include "game_test.h"
#include "layer_order.h"
#include "reference_doll.h"

#include "assortment/shopping.h"
#include "shop/shop.h"
#include "wardrobe/catalogue.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

using colours::kSky;
using colours::kWhite;
using wardrobe::Outfit;
// Outfit travels through test-data columns as a metatype; without this declaration
// addColumn<Outfit> and QFETCH(Outfit, ...) would not compile.
Q_DECLARE_METATYPE(Outfit)

namespace {

// The tests append a picture's path to this and compare whole message texts, so the trailing space
// counts.
const QString kSwiped = QStringLiteral("Кто-то спер файл ");

}  // namespace

// Tests put their picture files in folder_ before calling createShop(), because the window loads
// the base picture while it is being created. Each message box lands in boxes_, whose order shows
// which files were tried and when; tests that care only about later boxes clear the list after
// start-up.
class ShopTest final : public WindowTest {
    Q_OBJECT

private slots:
    void startsWithAssetsAbsent();
    void startsWithZeroByteBase();
    void layout_data();
    void layout();
    void keysAndFocus();
    void exiteEndsTheLoop();
    void redrawLoadsInLayerOrder_data();
    void redrawLoadsInLayerOrder();
    void failingLayerIsReportedEveryRedrawAndOthersStillDrawn();
    void lostBaseLeavesNoOldGarment();
    void composesTheGameArtwork();
    void dollIsPixelDoubled();
    void buy_data();
    void buy();
    void startOverAfterPurchase();
    void keysAfterPurchasePressNothing_data();
    void keysAfterPurchasePressNothing();
};

void ShopTest::startsWithAssetsAbsent()
{
    // With the whole folder gone the start-up still reports one file: the outfit is empty, so the
    // base is the one picture asked for.
    QDir(folder_->path(QStringLiteral("vamu"))).removeRecursively();
    bool hiddenAtBox = false;
    // Runs as the box appears. Shop must already be set but not yet shown; a box raised before
    // Shop is assigned leaves the flag false and fails the test too.
    boxes_->onBox = [&](const BoxRecord &) { hiddenAtBox = Shop && !Shop->isVisible(); };
    createShop();

    QCOMPARE(boxes_->texts(), QStringList {kSwiped + baseFile()});
    QCOMPARE(boxes_->boxes[0].kind, BoxKind::Message);
    QVERIFY(hiddenAtBox);
    // A base that cannot be read leaves the image with no picture at all, unlike the zero-byte
    // base, which brings up a white one.
    QVERIFY(!Shop->Image1->HasPicture());
    QCOMPARE(Shop->CurrentCategory, 0);
    QCOMPARE(Shop->Outfit, Outfit {});
    for (auto *button : Shop->findChildren<QPushButton *>())
        QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(button->objectName()));
}

void ShopTest::startsWithZeroByteBase()
{
    // An empty file counts as read, so there is no message, and the image gets its white picture
    // at full size. The two pixels checked are opposite corners, (230, 559) being the last of 231
    // x 560.
    writeFile(folder_->path(baseFile()), {});
    createShop();
    QVERIFY(boxes_->boxes.isEmpty());
    QCOMPARE(Shop->Image1->Picture().Width(), 231);
    QCOMPARE(Shop->Image1->Picture().Height(), 560);
    QCOMPARE(hex(dollPixel(0, 0)), hex(kWhite));
    QCOMPARE(hex(dollPixel(230, 559)), hex(kWhite));
}

void ShopTest::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    // The caption is compared for buttons alone, so the empty one here is never looked at.
    QTest::newRow("Image1") << "Image1" << QRect(0, 0, 231, 560) << "";
    // Buttons are 25 high and 32 apart, which leaves gaps of 7: this one starts at 8, the next at
    // 40.
    QTest::newRow("Skirt") << "Skirt" << QRect(288, 8, 137, 25) << "Юбки";
    QTest::newRow("Blouse") << "Blouse" << QRect(288, 40, 137, 25) << "Блузки";
    QTest::newRow("Socks") << "Socks" << QRect(288, 72, 137, 25) << "Носки";
    QTest::newRow("Shoes") << "Shoes" << QRect(288, 104, 137, 25) << "Обувь";
    QTest::newRow("hats") << "hats" << QRect(288, 136, 137, 25) << "Головные уборы";
    QTest::newRow("NEW") << "NEW" << QRect(288, 464, 137, 25) << "Заново";
    QTest::newRow("Save") << "Save" << QRect(288, 496, 137, 25) << "Купить";
    QTest::newRow("Exite") << "Exite" << QRect(288, 528, 137, 25) << "Смыться отсюдова";
}

void ShopTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    createShop();

    QCOMPARE(Shop->windowTitle(), QStringLiteral("Тирлимея ^_^"));
    // Position and size are those of the window with its frame, not of the area the controls lie
    // in.
    QCOMPARE(Shop->frameGeometry().topLeft(), QPoint(204, 133));
    QCOMPARE(Shop->frameGeometry().size(), QSize(800, 600));

    auto *control = Shop->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(!button->isDefault());
        // Compares two truths, so it fails both when Exite lacks its icon and when another button
        // has one.
        QCOMPARE(!button->icon().isNull(), name == QStringLiteral("Exite"));
    }

    // Resizing moves and resizes nothing.
    Shop->resize(500, 300);
    // At a height of 300 the lower buttons, from 464 down, lie outside the window, and still they
    // keep their places.
    QCOMPARE(control->geometry(), geometry);
}

void ShopTest::keysAndFocus()
{
    createShop();
    // QApplication::focusWidget() is null while no window of the program is active, so activation
    // has to come first.
    QApplication::setActiveWindow(Shop);
    QVERIFY(QTest::qWaitForWindowActive(Shop));
    QCOMPARE(QApplication::focusWidget(), Shop->Skirt);

    QStringList order;
    QWidget *control = Shop->Skirt;
    // Follows the circular focus chain for eight stops. With fewer than eight Tab stops the walk
    // would come round and list Skirt a second time.
    for (int i = 0; i < 8; ++i, control = control->nextInFocusChain()) {
        while (!(control->focusPolicy() & Qt::TabFocus))
            control = control->nextInFocusChain();
        order << control->objectName();
    }
    // NEW comes last although it stands above Save and Exite on the window.
    QCOMPARE(order, QStringList({"Skirt", "Blouse", "Socks", "Shoes", "hats", "Save", "Exite", "NEW"}));

    // Escape does nothing; Enter and Space press the focused button.
    Shop->Save->setFocus();
    QTest::keyClick(Shop->Save, Qt::Key_Escape);
    QVERIFY(Shop->isVisible());
    QVERIFY(boxes_->boxes.size() == 1);  // the missing base picture only
    QTest::keyClick(Shop->Save, Qt::Key_Return);
    QTest::keyClick(Shop->Save, Qt::Key_Space);
    // One box from start-up and one for each key. The outfit is empty, so Buy refuses and stays
    // enabled, which lets Space press it again after Enter.
    QCOMPARE(boxes_->boxes.size(), 3);
}

void ShopTest::exiteEndsTheLoop()
{
    Application->CreateForm(Shop);
    // Queued before Run() because Run() returns only when the loop ends; the zero timer fires once
    // the loop is turning.
    QTimer::singleShot(0, Shop->Exite, &QPushButton::click);
    Application->Run();
    QVERIFY(!Shop->isVisible());
}

void ShopTest::redrawLoadsInLayerOrder_data()
{
    QTest::addColumn<Outfit>("outfit");
    QTest::addColumn<QStringList>("files");
    for (const LayerOrderCase &row : layerOrderCases()) {
        QStringList files;
        for (const std::string &file : row.files)
            files << QString::fromStdString(file);
        QTest::newRow(row.name) << row.outfit << files;
    }
}

void ShopTest::redrawLoadsInLayerOrder()
{
    QFETCH(Outfit, outfit);
    QFETCH(QStringList, files);
    createShop();
    // Drops the start-up message about the missing base, which would otherwise head the list
    // compared below.
    boxes_->boxes.clear();

    // Every file is missing, so each load leaves its name in a message, in load order.
    Shop->Outfit = outfit;
    Shop->RedrawDoll();
    QStringList expected;
    for (const QString &file : files)
        expected << kSwiped + file;
    QCOMPARE(boxes_->texts(), expected);
}

void ShopTest::failingLayerIsReportedEveryRedrawAndOthersStillDrawn()
{
    writeBmp(folder_->path(baseFile()), filled(231, 560, kSky));
    writeBmp(folder_->path(layerFile(wardrobe::kShoes, 1)), garmentSheet(QRect(80, 520, 70, 32), 0xFF8B4513));
    writeBmp(folder_->path(layerFile(wardrobe::kHeadwear, 1)), garmentSheet(QRect(40, 4, 150, 40), 0xFFFFD700));
    createShop();
    QVERIFY(boxes_->boxes.isEmpty());

    // Items go skirt, blouse, socks, shoes, headwear, so this asks for socks 2, which has no file,
    // and for the shoes and hat written above.
    Shop->Outfit = {0, 0, 2, 1, 1};
    Shop->RedrawDoll();
    Shop->RedrawDoll();
    // The same text twice, once per redraw: a failure is not remembered, and the layers after it
    // still load.
    QCOMPARE(boxes_->texts(), QStringList(2, kSwiped + layerFile(wardrobe::kSocks, 2)));
    QCOMPARE(hex(dollPixel(100, 530)), hex(0xFF8B4513));
    QCOMPARE(hex(dollPixel(100, 20)), hex(0xFFFFD700));
    // Row 300 lies between the hat, which ends at row 43, and the shoes, which begin at 520, so
    // the base shows.
    QCOMPARE(hex(dollPixel(100, 300)), hex(kSky));
}

void ShopTest::lostBaseLeavesNoOldGarment()
{
    writeBmp(folder_->path(baseFile()), filled(231, 560, kSky));
    writeBmp(folder_->path(layerFile(wardrobe::kSkirts, 1)), garmentSheet(QRect(78, 250, 74, 80), 0xFFE02020));
    createShop();
    Shop->Outfit = {1, 0, 0, 0, 0};
    Shop->RedrawDoll();
    // Proves the skirt really was at this pixel; otherwise the white found there later would say
    // nothing about erasing it.
    QCOMPARE(hex(dollPixel(100, 300)), hex(0xFFE02020));

    // The base is read from disk again at each redraw, so removing it now makes the next one fail.
    folder_->remove(baseFile());
    Shop->NEWClick(Shop->NEW);
    QCOMPARE(boxes_->texts(), QStringList {kSwiped + baseFile()});
    QCOMPARE(Shop->Outfit, Outfit {});
    QCOMPARE(hex(dollPixel(100, 300)), hex(kWhite));
}

void ShopTest::composesTheGameArtwork()
{
    folder_->copyArtwork();
    createShop();
    const Outfit outfit {3, 2, 2, 1, 4};
    Shop->Outfit = outfit;
    Shop->RedrawDoll();
    QVERIFY(boxes_->boxes.isEmpty());

    const QImage expected = referenceDoll(QDir::currentPath(), outfit);
    // Checked before the loop, since a null image has no pixels to compare.
    QVERIFY(!expected.isNull());
    for (int y = 0; y < 560; ++y)
        for (int x = 0; x < 231; ++x)
            if (dollPixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("differs at %1, %2").arg(x).arg(y)));
}

void ShopTest::dollIsPixelDoubled()
{
    folder_->copyArtwork();
    createShop();
    Shop->Outfit = {3, 2, 2, 1, 4};
    Shop->RedrawDoll();

    // On a dense screen each of her pixels is a square block of its own colour, never a blend of neighbours.
    const TBitmap &doll = Shop->Image1->Picture();
    // Wraps the doll's own pixels without copying them, so the picture must not be redrawn or
    // resized while this image is in use. A row is 231 * 4 = 924 bytes, and the RGB32 format
    // ignores the fourth byte of each pixel.
    const QImage logical(reinterpret_cast<const uchar *>(doll.Bits()), doll.Width(), doll.Height(), doll.Width() * 4,
                         QImage::Format_RGB32);
    const QString fault = pixelDoublingFault(Shop->Image1->grab(), logical);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void ShopTest::buy_data()
{
    QTest::addColumn<Outfit>("outfit");
    QTest::addColumn<bool>("bought");
    QTest::newRow("nothing") << Outfit {} << false;
    QTest::newRow("skirt and shoes") << Outfit {1, 0, 0, 1, 0} << false;
    QTest::newRow("blouse and shoes") << Outfit {0, 1, 0, 1, 0} << false;
    // Four garments of five, but no shoes: what matters is which are worn, not how many.
    QTest::newRow("skirt and blouse, socks and hat") << Outfit {1, 1, 1, 0, 1} << false;
    QTest::newRow("skirt, blouse and shoes") << Outfit {7, 7, 0, 4, 0} << true;
    QTest::newRow("with socks and hat too") << Outfit {1, 2, 2, 3, 4} << true;
}

void ShopTest::buy()
{
    QFETCH(Outfit, outfit);
    QFETCH(bool, bought);
    createShop();
    boxes_->boxes.clear();
    // Set without a redraw, so no missing garment file adds a message; Buy judges the outfit, not
    // the picture.
    Shop->Outfit = outfit;

    QTest::mouseClick(Shop->Save, Qt::LeftButton);
    QCOMPARE(boxes_->texts(),
             QStringList {bought ? QStringLiteral("Носите на здоровье!")
                                 : QStringLiteral("Нужно преобрести хотя бы блузку, юбку и туфли!")});
    QCOMPARE(boxes_->boxes[0].kind, BoxKind::Message);
    // Only a completed purchase disables Buy, and in neither case does it change the outfit.
    QCOMPARE(Shop->Save->isEnabled(), !bought);
    QCOMPARE(Shop->Outfit, outfit);
}

void ShopTest::startOverAfterPurchase()
{
    writeWardrobe();
    createShop();
    choose(wardrobe::kSkirts, 1);
    choose(wardrobe::kBlouses, 1);
    choose(wardrobe::kShoes, 1);
    QTest::mouseClick(Shop->Save, Qt::LeftButton);
    QCOMPARE(boxes_->texts(), QStringList {QStringLiteral("Носите на здоровье!")});
    QVERIFY(!Shop->Save->isEnabled());

    // Taking the blouse off does not make Buy available again.
    choose(wardrobe::kBlouses, 0);
    QCOMPARE(Shop->Outfit, (Outfit {1, 0, 0, 1, 0}));
    QVERIFY(!Shop->Save->isEnabled());
    QCOMPARE(hex(dollPixel(garmentPlace(wardrobe::kSkirts).center())), hex(garmentColour(wardrobe::kSkirts, 1)));
    QCOMPARE(hex(dollPixel(garmentPlace(wardrobe::kBlouses).center())), hex(kSky));

    boxes_->boxes.clear();
    QTest::mouseClick(Shop->NEW, Qt::LeftButton);
    QVERIFY(Shop->Save->isEnabled());
    QCOMPARE(Shop->Outfit, Outfit {});
    // Start over empties the outfit but keeps the category last chosen, here the blouses; it does
    // not go back to the 0 of a new window.
    QCOMPARE(Shop->CurrentCategory, 2);
    QVERIFY(boxes_->boxes.isEmpty());
    QCOMPARE(hex(dollPixel(garmentPlace(wardrobe::kSkirts).center())), hex(kSky));
}

void ShopTest::keysAfterPurchasePressNothing_data()
{
    QTest::addColumn<bool>("byEnter");  // else by a click, which focuses Buy too
    QTest::newRow("bought by a click") << false;
    QTest::newRow("bought by Enter") << true;
}

void ShopTest::keysAfterPurchasePressNothing()
{
    QFETCH(bool, byEnter);
    writeBmp(folder_->path(baseFile()), filled(231, 560, kSky));
    writeBmp(folder_->path(layerFile(wardrobe::kSkirts, 1)), garmentSheet(QRect(78, 250, 74, 80), 0xFFE02020));
    writeBmp(folder_->path(layerFile(wardrobe::kBlouses, 1)), garmentSheet(QRect(70, 150, 90, 100), 0xFF2020E0));
    writeBmp(folder_->path(layerFile(wardrobe::kShoes, 1)), garmentSheet(QRect(80, 520, 70, 32), 0xFF8B4513));
    createShop();
    QApplication::setActiveWindow(Shop);
    QVERIFY(QTest::qWaitForWindowActive(Shop));
    Shop->Outfit = {1, 1, 0, 1, 0};
    Shop->RedrawDoll();
    // Taken before the purchase, to show at the end that no key changed the doll.
    const QImage dressed = Shop->Image1->grab().toImage();

    if (byEnter) {
        Shop->Save->setFocus();
        // Sent to the window rather than to the button, so that Qt delivers it to whichever widget
        // has the focus, as with a real key.
        QTest::keyClick(Shop->windowHandle(), Qt::Key_Return);
    } else {
        QTest::mouseClick(Shop->Save, Qt::LeftButton);
    }
    QCOMPARE(boxes_->texts(), QStringList {"Носите на здоровье!"});
    // Qt moves the focus on when the focused widget is disabled, and after Save the Tab order has
    // Exite. The keys below would then close the shop, so the focus must not rest on any button.
    QVERIFY(!Shop->Save->isEnabled());

    // The player dismissed the box and presses on: nothing is pressed, least of all Смыться отсюдова.
    QTest::keyClick(Shop->windowHandle(), Qt::Key_Return);
    QTest::keyClick(Shop->windowHandle(), Qt::Key_Space);
    QTest::keyClick(Shop->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    // Lets anything the keys may have queued happen before the checks.
    QCoreApplication::processEvents();
    QVERIFY(Shop->isVisible());
    const QWidgetList windows = QApplication::topLevelWidgets();
    // The shop alone is visible: no key opened a menu or another window.
    QCOMPARE(std::count_if(windows.begin(), windows.end(), [](const QWidget *window) { return window->isVisible(); }),
             1);
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(Shop->Outfit, (Outfit {1, 1, 0, 1, 0}));
    QCOMPARE(Shop->Image1->grab().toImage(), dressed);

    QTest::keyClick(Shop->windowHandle(), Qt::Key_Tab);
    // Tab starts again from the first button instead of going on from Save to Exite.
    QCOMPARE(QApplication::focusWidget(), Shop->Skirt);
}

DOLLSHOP_TEST_MAIN(ShopTest)
#include "test_shop.moc"
