// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Our GUI layer: keyed drawing, the doll display, titles, boxes, and handlers that throw.
#include "bmp_file.h"
#include "changes.h"
#include "colours.h"
#include "toolkit_test.h"

#include "pictures/bitmap.h"
#include "toolkit/exception.h"
#include "toolkit/form.h"
#include "toolkit/image.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <array>
#include <new>
#include <stdexcept>

using colours::kBlue;
using colours::kGreen;
using colours::kMagenta;
using colours::kRed;
using colours::kWhite;
using Probes = QList<QPair<QPoint, QRgb>>;
// QTest carries each data column in a QVariant, so BmpLayout has to be a declared metatype before
// addColumn and QFETCH can use it. Probes needs no such line, because Qt registers lists and pairs
// of known types itself.
Q_DECLARE_METATYPE(BmpLayout)

namespace {

// The image comes in by value and QImage copies on write, so setPixel changes only this copy and
// one base picture can serve several rows.
QImage withPixels(QImage image, const Probes &pixels)
{
    for (const auto &[point, colour] : pixels)
        image.setPixel(point, colour);
    return image;
}

// Fills the alpha byte, so that the canvas's colour reads as an opaque QRgb. It goes through
// Canvas(), which gives a display without a picture its white one, so ask HasPicture() before
// calling this.
QRgb displayed(TImage &image, QPoint point)
{
    return 0xFF000000 | image.Canvas()->Pixel(point.x(), point.y());
}

// Runs check on the modal box once it is up; the box itself blocks the test until dismissed.
void whenBoxIsUp(const std::function<void(QWidget *)> &check)
{
    // On the heap, since this function returns before the box exists: call it first, then open the
    // box, whose own event loop lets the timer fire. The check must dismiss the box, or the call
    // that opened it does not return.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, check] {
        if (QWidget *box = QApplication::activeModalWidget(); box && box->isVisible()) {
            // Deletion is deferred because the timer is still emitting the signal that runs this
            // lambda.
            poll->deleteLater();
            // Stopped before the check runs: a check that sends keys or clicks may let events be
            // processed, and another timeout would start it a second time on the same box.
            poll->stop();
            check(box);
        }
    });
    poll->start(5);
}

}  // namespace

// A window whose handlers fail, to watch where their failures go.
class FailingForm final : public TForm {
public:
    FailingForm()
    {
        // True only if CreateForm stored the form's address in the variable it was given before
        // this constructor ran, so that handlers started from a constructor can already use the
        // global pointer.
        reachedInConstructor = FailingForm::current == this;
        button = new QPushButton(this);
        Bind(button, &FailingForm::fail);
        // Only set here and raised after construction, so the failure leaves a complete form
        // behind. It throws the toolkit's Exception, while fail() throws a standard one: both
        // kinds have to end in a box.
        OnCreate = [](QObject *) { throw Exception("Created badly"); };
    }
    void fail(QObject *) { throw std::runtime_error("Clicked badly"); }

    // Static, so that the constructor can look at the very variable the test hands to CreateForm.
    static inline FailingForm *current = nullptr;
    bool reachedInConstructor = false;
    QPushButton *button = nullptr;
};

// A widget whose paint, timer and close handlers fail on demand, to watch where their failures go.
class UnrulyWidget final : public QWidget {
public:
    // The event whose handler throws, and what it throws.
    QEvent::Type failsOn = QEvent::None;
    // Must be set before an event of the failsOn type arrives, as calling an empty function throws
    // an error of its own. While failsOn is None no handler matches, and the window can be shown
    // and painted undisturbed.
    std::function<void()> fail;
    int handled = 0;

protected:
    void paintEvent(QPaintEvent *) override { handle(QEvent::Paint); }
    void timerEvent(QTimerEvent *event) override
    {
        // Killed before handle(), which may throw: left running, a zero-interval timer would fire
        // again at every turn of the loop and add a box each time.
        killTimer(event->timerId());
        handle(QEvent::Timer);
    }
    void closeEvent(QCloseEvent *) override { handle(QEvent::Close); }

private:
    void handle(QEvent::Type type)
    {
        if (type != failsOn)
            return;
        // Counted before the throw, so that handled equals the number of failures, which the test
        // compares with the number of boxes.
        ++handled;
        fail();
    }
};

// A window of three buttons in tab order, counting their presses.
class ButtonsForm final : public TForm {
public:
    // Qt's tab order follows creation order, so buttons[0] is the first stop. The tops are 10, 40
    // and 70 with a height of 25, so the last button ends at 95, inside the form's 120.
    ButtonsForm()
    {
        for (int i = 0; i < 3; ++i) {
            auto *button = new QPushButton(QStringLiteral("Button %1").arg(i), this);
            button->setGeometry(10, 10 + 30 * i, 100, 25);
            connect(button, &QPushButton::clicked, this, [this, i] { ++presses[i]; });
            buttons << button;
        }
        resize(200, 120);
    }

    QList<QPushButton *> buttons;
    int presses[3] = {};
};

// QTest fills a table from each slot ending in _data, then runs the slot of the same name once per
// row. The slots share the global Application, so those that create forms through it call
// DestroyForms both before and after, and no main form is carried from one test to another.
class ToolkitTest final : public QObject {
    Q_OBJECT

private slots:
    void keyedDrawing_data();
    void keyedDrawing();
    void emptyPictureDrawsNothingButTheCanvasIsWhite();
    void titleRule_data();
    void titleRule();
    void errorBoxText_data();
    void errorBoxText();
    void failingHandlersShowOneErrorBoxEachAndTheLoopGoesOn();
    void everyEventHandlersFailureIsShownAndTheLoopGoesOn_data();
    void everyEventHandlersFailureIsShownAndTheLoopGoesOn();
    void messageBoxIsPlainModalAndCopiesItsText_data();
    void messageBoxIsPlainModalAndCopiesItsText();
    void errorBoxHasTheStopIcon();
    void boxIsAsWideAsItsTitleNeeds_data();
    void boxIsAsWideAsItsTitleNeeds();
    void disabledFocusedButtonLeavesNoFocusedControl_data();
    void disabledFocusedButtonLeavesNoFocusedControl();
    void disablingAnotherButtonKeepsTheFocus();
    void clickablePictureIsAButtonForScreenReaders_data();
    void clickablePictureIsAButtonForScreenReaders();
    void checkedPictureIsFramedAroundItsPixels();
    void plainPictureOffersNothingToPress();
    void mainWindowIsAFrameAndTheOthersDialogs();
};

void ToolkitTest::keyedDrawing_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<BmpLayout>("layout");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Probes>("probes");

    // The display starts blue; each probe is a display pixel and the colour it must have afterwards.
    const QImage whiteGarment = withPixels(filled(6, 6, kWhite), {{{3, 3}, kRed}, {{4, 3}, kRed}, {{3, 4}, kRed}});
    // The key is the white at (1, 1). The garment's white pixel at (4, 4) equals it and lets the
    // blue through, although it lies among the red ones; (6, 6) is just outside the 6 by 6
    // picture.
    QTest::newRow("white key leaves out white inside the garment")
        << whiteGarment << BmpLayout {} << true << QPoint(0, 0)
        << Probes {{{3, 3}, kRed}, {{4, 4}, kBlue}, {{0, 0}, kBlue}, {{6, 6}, kBlue}};

    const QImage cornerDiffers = withPixels(filled(4, 4, kGreen), {{{0, 0}, kRed}});
    QTest::newRow("key is pixel (1, 1), not the corner") << cornerDiffers << BmpLayout {} << true << QPoint(0, 0)
                                                         << Probes {{{0, 0}, kRed}, {{1, 1}, kBlue}, {{3, 3}, kBlue}};
    QTest::newRow("opaque copies every pixel")
        << cornerDiffers << BmpLayout {} << false << QPoint(0, 0)
        << Probes {{{0, 0}, kRed}, {{1, 1}, kGreen}, {{3, 3}, kGreen}, {{4, 4}, kBlue}};

    // The picture is larger both ways, so the probe at (230, 559), the last pixel of a 231 by 560
    // display, shows that drawing reaches the edge.
    QTest::newRow("larger than the display is clipped") << filled(300, 600, kRed) << BmpLayout {} << false
                                                        << QPoint(0, 0) << Probes {{{0, 0}, kRed}, {{230, 559}, kRed}};
    // Placed at (200, 500), the picture would run to (299, 599); only the part up to (230, 559)
    // lands on the display.
    QTest::newRow("clipped at the far corner") << filled(100, 100, kRed) << BmpLayout {} << false << QPoint(200, 500)
                                               << Probes {{{199, 499}, kBlue}, {{200, 500}, kRed}, {{230, 559}, kRed}};
    // At (-3, -3) only the picture's pixel (3, 3) falls on the display, at (0, 0). Green there
    // proves that the source is offset along with the target: drawing from the picture's own
    // corner would give red.
    QTest::newRow("clipped before the near corner")
        << withPixels(filled(4, 4, kRed), {{{3, 3}, kGreen}}) << BmpLayout {} << false << QPoint(-3, -3)
        << Probes {{{0, 0}, kGreen}, {{1, 1}, kBlue}};
    // Ten pixels from 5 on cover 5 to 14 inclusive, so the probes at 4 and 15 sit just outside on
    // either side.
    QTest::newRow("smaller covers only its own area")
        << filled(10, 10, kRed) << BmpLayout {} << false << QPoint(5, 5)
        << Probes {{{4, 4}, kBlue}, {{5, 5}, kRed}, {{14, 14}, kRed}, {{15, 15}, kBlue}, {{5, 15}, kBlue}};

    const QImage onMagenta = withPixels(filled(4, 4, kMagenta), {{{2, 2}, kWhite}, {{3, 3}, kRed}});
    // A 16-bit pixel has only five or six bits per channel. The top value, 31 of 31, has to widen
    // to 255; a bare shift by three would give 248, and the white probe would fail.
    QTest::newRow("16-bit colours reach full white and key exactly")
        << onMagenta << BmpLayout {16} << true << QPoint(0, 0)
        << Probes {{{1, 1}, kBlue}, {{2, 2}, kWhite}, {{3, 3}, kRed}};
    // The fourth byte of each pixel is filled with 0x80 here and with zero in the next row. Both
    // must look the same: reading it as opacity would blend the first picture and make the second
    // vanish.
    QTest::newRow("32-bit with alpha bytes set is opaque")
        << onMagenta << BmpLayout {32, false, 0x80} << true << QPoint(0, 0)
        << Probes {{{1, 1}, kBlue}, {{2, 2}, kWhite}, {{3, 3}, kRed}};
    QTest::newRow("32-bit with alpha bytes zero is opaque")
        << onMagenta << BmpLayout {32, false, 0} << true << QPoint(0, 0)
        << Probes {{{1, 1}, kBlue}, {{2, 2}, kWhite}, {{3, 3}, kRed}};

    // BMP files store the bottom row first unless marked as top-down. With red in the top row
    // alone, a loader that ignores the order would swap the two probes, giving green at (1, 0) and
    // red at (1, 2).
    const QImage topRowRed = withPixels(filled(3, 3, kGreen), {{{0, 0}, kRed}, {{1, 0}, kRed}, {{2, 0}, kRed}});
    QTest::newRow("top-down file stands the right way up")
        << topRowRed << BmpLayout {24, true} << false << QPoint(0, 0) << Probes {{{1, 0}, kRed}, {{1, 2}, kGreen}};
    QTest::newRow("bottom-up file stands the right way up")
        << topRowRed << BmpLayout {24, false} << false << QPoint(0, 0) << Probes {{{1, 0}, kRed}, {{1, 2}, kGreen}};

    // A picture with no pixel (1, 1) has no key colour: every pixel is drawn, even when transparent.
    QTest::newRow("too small to have a key draws every pixel")
        << filled(1, 3, kWhite) << BmpLayout {} << true << QPoint(0, 0)
        << Probes {{{0, 0}, kWhite}, {{0, 2}, kWhite}, {{1, 0}, kBlue}};
}

void ToolkitTest::keyedDrawing()
{
    QFETCH(QImage, picture);
    QFETCH(BmpLayout, layout);
    QFETCH(bool, transparent);
    QFETCH(QPoint, at);
    QFETCH(Probes, probes);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("layer.bmp"));
    writeBmp(file, picture, layout);

    TImage display;
    display.resize(231, 560);
    // Blue rather than the canvas's initial white, so that an untouched pixel can be told from a
    // white one that was drawn.
    display.Canvas()->Fill(0x0000FF);

    TBitmap bitmap;
    bitmap.LoadFromFile(file.toStdString());
    bitmap.Transparent = transparent;
    // The key is read from the loaded bitmap, not from the source image, so it has been through
    // the same colour conversion as the pixels it is compared with. It can therefore be set only
    // after LoadFromFile.
    bitmap.TransparentColor = bitmap.Pixel(1, 1);
    display.Canvas()->Draw(at.x(), at.y(), bitmap);

    // Drawing must not resize the display's picture, whether the bitmap is larger, smaller or
    // partly outside.
    QCOMPARE(display.Picture().Width(), 231);
    QCOMPARE(display.Picture().Height(), 560);
    for (const auto &[point, colour] : probes)
        QCOMPARE(hex(displayed(display, point)), hex(colour));
}

void ToolkitTest::emptyPictureDrawsNothingButTheCanvasIsWhite()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("empty.bmp"));
    // A file of zero bytes loads without an exception and gives an empty bitmap, unlike a missing
    // file, which is an error.
    writeFile(file, {});

    TImage display;
    display.resize(231, 560);
    QVERIFY(!display.HasPicture());

    TBitmap bitmap;
    bitmap.LoadFromFile(file.toStdString());
    QVERIFY(bitmap.Empty());
    // With no pixels to read, Pixel returns clNone instead of failing, so callers can ask for the
    // key colour without checking the size first.
    QCOMPARE(bitmap.Pixel(1, 1), clNone);
    // Nothing is copied, yet asking for the canvas to draw on has given the display a white
    // picture of its own size, which the checks below look for.
    display.Canvas()->Draw(0, 0, bitmap);

    QCOMPARE(display.Picture().Width(), 231);
    QCOMPARE(display.Picture().Height(), 560);
    for (const QPoint point : {QPoint(0, 0), QPoint(115, 280), QPoint(230, 559)})
        QCOMPARE(hex(displayed(display, point)), hex(kWhite));
}

// The title is the file name after the last slash, cut at its first full stop, with everything
// after the first letter lowered. The first letter is kept as it is: dollshop stays small, while
// DOLLSHOP becomes Dollshop.
void ToolkitTest::titleRule_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/games/dollshop"
                           << "dollshop";
    QTest::newRow("capitals after the first are lowered") << "/opt/DOLLSHOP"
                                                          << "Dollshop";
    QTest::newRow("cut at the first full stop") << "/opt/Doll.Shop.exe"
                                                << "Doll";
    QTest::newRow("no folder") << "dollshop.bin"
                               << "dollshop";
    QTest::newRow("cyrillic") << "/opt/КУКЛА.exe"
                              << "Кукла";
    QTest::newRow("nothing before the full stop") << "/opt/.hidden"
                                                  << "";
}

void ToolkitTest::titleRule()
{
    QFETCH(QString, program);
    QFETCH(QString, title);
    QCOMPARE(applicationTitle(program), title);
}

// A full stop is added only when the last character's code is above that of the full stop, 0x2E.
// So "!" (0x21) and "-" (0x2D) stay as they are, "/" (0x2F) and letters of either alphabet gain
// one, and an empty message stays empty.
void ToolkitTest::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    const QString missing = QStringLiteral("Cannot open file vamu/sk1.bmp");
    QTest::newRow("missing file") << missing << missing + ".";
    QTest::newRow("letter") << "Stream read error"
                            << "Stream read error.";
    QTest::newRow("full stop already") << "Done."
                                       << "Done.";
    QTest::newRow("sorts before the full stop") << "Really!"
                                                << "Really!";
    QTest::newRow("hyphen sorts before it") << "a-"
                                            << "a-";
    QTest::newRow("slash sorts after it") << "vamu/"
                                          << "vamu/.";
    QTest::newRow("cyrillic sorts after it") << "Кто-то спер файл"
                                             << "Кто-то спер файл.";
    QTest::newRow("empty") << ""
                           << "";
}

void ToolkitTest::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // The leading :: is needed, because inside the class the plain name means this test slot,
    // which hides the toolkit's function.
    QCOMPARE(::errorBoxText(message), shown);
}

void ToolkitTest::failingHandlersShowOneErrorBoxEachAndTheLoopGoesOn()
{
    BoxRecorder boxes;
    // The first form created becomes the main form, so any earlier ones have to go for the
    // MainForm check below to hold.
    Application->DestroyForms();
    Application->CreateForm(FailingForm::current);
    FailingForm *form = FailingForm::current;
    QVERIFY(form->reachedInConstructor);
    QCOMPARE(Application->MainForm(), form);
    // The recorder collects boxes without blocking. The form whose OnCreate threw is still there
    // as the main form, and the failure has produced exactly one box.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Created badly."));
    QCOMPARE(boxes.boxes[0].title, Application->Title());
    QCOMPARE(Application->Title(), applicationTitle(QCoreApplication::applicationFilePath()));

    bool loopWentOn = false;
    QEventLoop loop;
    // Both clicks are queued before the loop starts, and the quit comes 20 ms later. Had the first
    // failure ended the loop, the second click's box would be missing and loopWentOn would still
    // be false.
    QTimer::singleShot(0, form->button, &QPushButton::click);
    QTimer::singleShot(0, form->button, &QPushButton::click);
    QTimer::singleShot(20, &loop, [&] {
        loopWentOn = true;
        loop.quit();
    });
    loop.exec();
    QVERIFY(loopWentOn);
    QCOMPARE(boxes.texts(), QStringList({"Created badly.", "Clicked badly.", "Clicked badly."}));
    Application->DestroyForms();
}

void ToolkitTest::everyEventHandlersFailureIsShownAndTheLoopGoesOn_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("outOfMemory");
    QTest::addColumn<QString>("shown");

    // Keys and clicks reach the game's handlers through callHandler, which catches before Qt's input code, as
    // that code would leak what it holds if an exception passed through it.
    QTest::newRow("paint") << int(QEvent::Paint) << false << "Handler failed.";
    // bad_alloc gets a fixed text of its own in place of what its what() returns.
    QTest::newRow("paint out of memory") << int(QEvent::Paint) << true << "Out of memory.";
    QTest::newRow("timer") << int(QEvent::Timer) << false << "Handler failed.";
    QTest::newRow("close out of memory") << int(QEvent::Close) << true << "Out of memory.";
}

void ToolkitTest::everyEventHandlersFailureIsShownAndTheLoopGoesOn()
{
    QFETCH(int, event);
    QFETCH(bool, outOfMemory);
    QFETCH(QString, shown);
    BoxRecorder boxes;
    UnrulyWidget widget;
    widget.resize(50, 50);
    widget.show();
    // The first paints must be over before failsOn is set, or a paint row would fail during the
    // show and not in a round of its own.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    widget.failsOn = QEvent::Type(event);
    widget.fail = [outOfMemory] {
        if (outOfMemory)
            throw std::bad_alloc();
        throw std::runtime_error("Handler failed");
    };
    // repaint() and close() run their handlers before returning, while a timer event comes only
    // once the loop runs. The caller therefore waits for the count to rise in all cases.
    const auto deliver = [&] {
        switch (widget.failsOn) {
        case QEvent::Paint:
            widget.repaint();
            break;
        case QEvent::Timer:
            widget.startTimer(0);
            break;
        default:
            widget.close();
            break;
        }
    };
    // Each failure is one box, shown once the event is done; then the same event comes again and is
    // handled again: nothing was left half done.
    for (int round = 1; round <= 2; ++round) {
        // Needed in the second round of the close row, where the first close may have hidden the
        // window.
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const int before = widget.handled;
        deliver();
        // More than before, not one more: the window system may ask for further paints, each of
        // which fails too. The next line then requires one box for every failure, however many
        // there were, and waits because the box follows the event.
        QTRY_VERIFY(widget.handled > before);
        QTRY_COMPARE(boxes.boxes.size(), widget.handled);
    }
    for (const BoxRecord &box : boxes.boxes) {
        QCOMPARE(box.kind, BoxKind::Error);
        QCOMPARE(box.text, shown);
    }
}

void ToolkitTest::messageBoxIsPlainModalAndCopiesItsText_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter presses OK") << int(Qt::Key_Return);
    QTest::newRow("Escape presses OK") << int(Qt::Key_Escape);
    QTest::newRow("Space presses OK") << int(Qt::Key_Space);
}

void ToolkitTest::messageBoxIsPlainModalAndCopiesItsText()
{
    QFETCH(int, key);
    // Twenty characters repeated 200 times make 4000, far too wide for one line, so the width
    // check below shows that the box wraps its text.
    const QString text = QStringLiteral("Носите на здоровье! ").repeated(200);
    // What the box showed, read while it was up and checked once it is gone.
    QString title, shownText, copied;
    QStringList buttons;
    int labels = 0;
    int textWidth = 0;
    bool onTop = false;
    bool okHasFocus = false;
    // The lambda only gathers values. A failing QCOMPARE in it would return from the lambda alone,
    // leaving the box up and the test blocked.
    whenBoxIsUp([&](QWidget *box) {
        title = box->windowTitle();
        onTop = box->windowFlags() & Qt::WindowStaysOnTopHint;
        labels = int(box->findChildren<QLabel *>().size());
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("text"))) {
            shownText = label->text();
            textWidth = label->width();
        }
        for (const auto *button : box->findChildren<QPushButton *>())
            buttons << button->text();
        auto *ok = box->findChild<QPushButton *>();
        okHasFocus = ok && box->focusWidget() == ok;
        // Cleared first, because an earlier row copied the same text, and a box that copied
        // nothing would otherwise pass.
        QApplication::clipboard()->clear();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        copied = QApplication::clipboard()->text();
        // Comes last, since it closes the box. It goes to the focused widget, as a real key would,
        // so each row also depends on OK having the focus.
        QTest::keyClick(box->focusWidget(), Qt::Key(key));
    });
    ShowMessage(text);

    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(title, Application->Title());
    QVERIFY(onTop);
    QCOMPARE(labels, 1);  // the text alone, no icon
    QCOMPARE(shownText, text);
    QVERIFY(textWidth > 0);
    QVERIFY(textWidth <= QGuiApplication::primaryScreen()->availableGeometry().width() / 2);
    QCOMPARE(buttons, QStringList {"OK"});
    QVERIFY(okHasFocus);
    QCOMPARE(copied, text);
}

void ToolkitTest::errorBoxHasTheStopIcon()
{
    int labels = 0;
    QString shownText;
    whenBoxIsUp([&](QWidget *box) {
        labels = int(box->findChildren<QLabel *>().size());
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("text")))
            shownText = label->text();
        box->findChild<QPushButton *>()->click();
    });
    showErrorBox(QStringLiteral("Stream read error"));
    // The text and the icon, against the single label of a plain message. The message was passed
    // without its full stop: showErrorBox applies the errorBoxText rule itself.
    QCOMPARE(labels, 2);
    QCOMPARE(shownText, QStringLiteral("Stream read error."));
}

void ToolkitTest::boxIsAsWideAsItsTitleNeeds_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");  // empty: the program's own
    QTest::newRow("short message") << false << "Да" << QString();
    QTest::newRow("short error") << true << "Stream read error" << QString();
    QTest::newRow("long title") << false << "Носите на здоровье!"
                                << "Тирлимея, магазин платьев для куклы";
}

void ToolkitTest::boxIsAsWideAsItsTitleNeeds()
{
    QFETCH(bool, error);
    QFETCH(QString, text);
    QFETCH(QString, title);
    if (!title.isEmpty())
        setBoxTitle(title);
    QString shownTitle;
    int width = 0;
    QPoint centre;
    whenBoxIsUp([&](QWidget *box) {
        shownTitle = box->windowTitle();
        width = box->width();
        // The frame is measured, title bar included, so it is the whole window that lies in the
        // middle. The check allows one pixel for rounding.
        centre = box->frameGeometry().center();
        box->findChild<QPushButton *>()->click();
    });
    if (error)
        showErrorBox(text);
    else
        ShowMessage(text);
    // The box title is shared by later tests, so it is restored before the checks, any of which
    // returns from the function when it fails.
    setBoxTitle(Application->Title());

    QCOMPARE(shownTitle, title.isEmpty() ? Application->Title() : title);
    // The title in a bold title-bar font, beside the window's icon and three buttons with their padding, which take
    // eight times the title's height in openbox's default theme.
    QFont titleFont = QApplication::font("QTitleBar");
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    // For example, a title 300 pixels wide in a font 20 pixels high needs 300 + 8 * 20 = 460.
    const int needed = metrics.horizontalAdvance(shownTitle) + 8 * metrics.height();
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 pixels wide, %2 needed").arg(width).arg(needed)));
    // Widened, still centred.
    QVERIFY((centre - QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength() <= 1);
}

void ToolkitTest::disabledFocusedButtonLeavesNoFocusedControl_data()
{
    QTest::addColumn<int>("disabled");
    QTest::addColumn<bool>("elsewhere");  // the window is inactive when its button is disabled, as under a box
    QTest::newRow("middle button") << 1 << false;
    QTest::newRow("last button, where Qt would wrap round") << 2 << false;
    QTest::newRow("middle button of an inactive window") << 1 << true;
}

// Qt by itself passes the focus of a disabled widget on to the next one, where a second Enter
// would press a button the player did not choose. The form has to take the focus instead.
void ToolkitTest::disabledFocusedButtonLeavesNoFocusedControl()
{
    QFETCH(int, disabled);
    QFETCH(bool, elsewhere);
    ButtonsForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.buttons[disabled]->setFocus();

    QWidget other;
    // An inactive window only remembers which child had the focus and gives it back when
    // activated. Disabling the button must change that memory too, so the form is activated again
    // before the focus is checked.
    if (elsewhere) {
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    form.buttons[disabled]->setEnabled(false);
    if (elsewhere) {
        other.hide();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // Keys go to the window itself, and press nothing.
    QCOMPARE(QApplication::focusWidget(), &form);
    for (auto *button : form.buttons)
        QVERIFY2(!button->hasFocus(), qPrintable(button->text()));
    // Sent to the window handle, so that Qt finds the receiver through the focus as it does for
    // real keys; sent to a widget, the key would bypass what is being tested. Return and the
    // keypad's Enter are separate key codes.
    QTest::keyClick(form.windowHandle(), Qt::Key_Return);
    QTest::keyClick(form.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    QCOMPARE(form.presses[0] + form.presses[1] + form.presses[2], 0);

    // Tab starts again from the first button in tab order.
    QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.buttons[0]);
    QTest::keyClick(form.windowHandle(), Qt::Key_Return);
    QCOMPARE(form.presses[0], 1);
}

// The counterpart of the test above: the focus is given up only when the disabled button is the
// one holding it. Space then still presses button 2.
void ToolkitTest::disablingAnotherButtonKeepsTheFocus()
{
    ButtonsForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.buttons[2]->setFocus();
    form.buttons[1]->setEnabled(false);
    QCOMPARE(QApplication::focusWidget(), form.buttons[2]);
    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    QCOMPARE(form.presses[2], 1);
}

void ToolkitTest::clickablePictureIsAButtonForScreenReaders_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<int>("role");
    QTest::newRow("clickable") << false << int(QAccessible::Button);
    // A check box, whose checked state screen readers say, where a checkable button is heard as a plain push button.
    QTest::newRow("checkable") << true << int(QAccessible::CheckBox);
}

void ToolkitTest::clickablePictureIsAButtonForScreenReaders()
{
    QFETCH(bool, checkable);
    QFETCH(int, role);
    TImage thumbnail;
    thumbnail.setCheckable(checkable);
    int clicks = 0;
    // Counts presses from both routes, the accessibility action and click(), since each has to
    // arrive as the same signal.
    QObject::connect(&thumbnail, &TImage::Click, &thumbnail, [&] { ++clicks; });
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&thumbnail);
    QVERIFY(accessible && accessible->actionInterface());
    QCOMPARE(accessible->role(), QAccessible::Role(role));
    QCOMPARE(accessible->state().checkable, checkable);
    QVERIFY(!accessible->state().checked);

    QAccessibleActionInterface *actions = accessible->actionInterface();
    QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks, 1);

    // Only a checkable control can be checked.
    thumbnail.setChecked(true);
    // On a control that is not checkable, setChecked(true) is ignored without an error, so both
    // rows expect the checked state to equal checkable.
    QCOMPARE(thumbnail.checked(), checkable);
    QCOMPARE(accessible->state().checked, checkable);
    thumbnail.setChecked(false);
    QVERIFY(!accessible->state().checked);

    // Disabled, it takes no press, as it takes no click.
    thumbnail.setEnabled(false);
    QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // A screen reader may still hold the interface and send the action after it is no longer
    // listed, so performing it must do nothing either. The count stays at 1 through this and the
    // direct click.
    actions->doAction(QAccessibleActionInterface::pressAction());
    thumbnail.click();
    QCOMPARE(clicks, 1);
}

void ToolkitTest::checkedPictureIsFramedAroundItsPixels()
{
    // Two controls side by side with a gap of seven pixels, each showing every pixel in a colour of its own.
    TForm form;
    form.resize(130, 60);
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("framed.bmp"));
    QImage picture(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 6, 90));
    writeBmp(file, picture);
    std::array<TImage *, 2> images {};
    for (int i = 0; i < 2; ++i) {
        images[i] = new TImage(&form);
        // The controls cover x from 8 to 47 and from 55 to 94, which leaves 48 to 54 between them:
        // the seven pixels a frame may use.
        images[i]->setGeometry(8 + 47 * i, 8, 40, 40);
        images[i]->LoadFromFile(file);
        images[i]->setCheckable(true);
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage plain = form.grab().toImage();

    // Every call grabs the form afresh and compares it with the unchecked state, so the result
    // covers all that differs from plain at that moment, not just the latest step.
    const auto changes = [&] {
        return changesBetween(plain, form.grab().toImage(), {images[0]->geometry(), images[1]->geometry()});
    };

    images[0]->setChecked(true);
    // All round the control, within the gap to its neighbour.
    QVERIFY(frames(changes().where, images[0]->geometry(), 7));
    // No pixel inside either picture may change. As neighbouring pixels differ in colour, a frame
    // drawn over the edge or a shifted picture would show.
    QVERIFY(!changes().inPlaces);

    // Moved with the check, and gone with it.
    images[0]->setChecked(false);
    images[1]->setChecked(true);
    QVERIFY(frames(changes().where, images[1]->geometry(), 7));
    QVERIFY(!changes().inPlaces);
    images[1]->setChecked(false);
    // The whole form is compared, so a remnant of either frame, even outside the gap, fails the
    // test.
    QCOMPARE(form.grab().toImage(), plain);
}

void ToolkitTest::plainPictureOffersNothingToPress()
{
    TImage doll;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&doll);
    QVERIFY(accessible);
    // Nothing is connected to Click and the picture is not checkable, so it reports the neutral
    // role Client, not Button. The check below accepts either no action interface or one without a
    // press.
    QCOMPARE(accessible->role(), QAccessible::Client);
    QVERIFY(!accessible->state().checkable);
    QVERIFY(!accessible->actionInterface()
            || !accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

void ToolkitTest::mainWindowIsAFrameAndTheOthersDialogs()
{
    // Which form counts as the main window depends on creation order, so the test starts from
    // none; main, created first, reports the role Window and other reports Dialog.
    Application->DestroyForms();
    ButtonsForm *main = nullptr;
    ButtonsForm *other = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(other);
    main->setWindowTitle(QStringLiteral("Главное"));
    other->setWindowTitle(QStringLiteral("Другое"));
    other->setAccessibleDescription(QStringLiteral("о другом"));
    const struct {
        ButtonsForm *form;
        QAccessible::Role role;
        QString name;
        QString description;
    } expected[] = {{main, QAccessible::Window, "Главное", ""}, {other, QAccessible::Dialog, "Другое", "о другом"}};
    for (const auto &window : expected) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window.form);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), window.role);
        // Heard by its title and description, with its buttons inside, as before.
        QCOMPARE(accessible->text(QAccessible::Name), window.name);
        QCOMPARE(accessible->text(QAccessible::Description), window.description);
        // The three buttons must stay reachable as children although the form's role is its own.
        // Children count from zero, so child(1) is the middle button.
        QCOMPARE(accessible->childCount(), 3);
        QCOMPARE(accessible->child(1)->text(QAccessible::Name), QStringLiteral("Button 1"));
    }
    Application->DestroyForms();
}

DOLLSHOP_TEST_MAIN(ToolkitTest)
#include "test_toolkit.moc"
