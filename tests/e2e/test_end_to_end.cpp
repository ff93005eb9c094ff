// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The real game in a real X server, played as a person would: with the mouse and the keyboard, with the keyboard
// alone, and through a screen reader on the accessibility bus of its own session.
#include "changes.h"
#include "desktop_session.h"
#include "reference_doll.h"
#include "x_server.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRasterWindow>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Waits for a window whose title matches, and gives its id. xdotool gives up when a window goes away while it looks,
// as the game's short-lived helper windows do at start-up, so it is asked again.
QString windowNamed(const QString &title)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString found = xdotool({"search", "--onlyvisible", "--name", title}).section(QLatin1Char('\n'), 0, 0);
        if (!found.isEmpty())
            return found;
        QTest::qWait(200);
    }
    return {};
}

// Presses keys one after another where the keyboard's focus is, as a player would.
void press(const QStringList &keys)
{
    xdotool(QStringList {"key", "--delay", "150"} + keys);
}

// Waits until the window manager has given the keyboard to the window.
bool becomesActive(const QString &window)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!window.isEmpty() && xdotool({"getactivewindow"}) == window)
            return true;
        QTest::qWait(100);
    }
    return false;
}

void clickAt(const QString &window, QPoint point)
{
    xdotool({"mousemove", "--sync", "--window", window, QString::number(point.x()), QString::number(point.y())});
    xdotool({"click", "1"});
}

// Centre of a control laid out at (left, top) with the given size.
QPoint centre(int left, int top, int width, int height)
{
    return {left + width / 2, top + height / 2};
}

// Where the assortment window shows its thumbnails, slot 1 first: four on top, three below.
const QList<QRect> kSlots
    = {QRect(8, 8, 105, 105),   QRect(120, 8, 105, 105),   QRect(232, 8, 105, 105),  QRect(344, 8, 105, 105),
       QRect(8, 168, 105, 105), QRect(120, 168, 105, 105), QRect(232, 168, 105, 105)};
const QSize kAssortmentSize(532, 364);
// The gap between two neighbouring slots, where a slot's frame is drawn.
constexpr int kGap = 7;

// Whether the window is shown on the screen, rather than minimised or closed.
bool shown(const QString &window)
{
    return xdotool({"search", "--onlyvisible", "--name", "Ассортимент"}).split(QLatin1Char('\n')).contains(window);
}

}  // namespace

class EndToEndTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void playsWithTheKeyboardAlone();
    void screenReaderDressesTheDoll();
    void wornGarmentIsFramedOnScreen();
    void minimisedAssortmentComesBack();
    // Last: on a busy machine the next game in this server was at times found with the skirts already open at its
    // start, as if an Enter had reached it; why is not known yet.
    void playsAWholeGame();

private:
    // Starts the game in the folder of pictures and waits for its shop window; inSession puts it on the session's
    // buses, where a screen reader finds it.
    void startGame(bool inSession = false);
    // Starts the game and opens the skirts with Enter, as its first button has the focus; waits for their window,
    // assortment_.
    void startWithSkirtsOpen();
    // Waits until the doll region of the screen shows the expected picture.
    bool dollShows(const QImage &expected);
    void dress(const QString &category, QPoint categoryButton, int slot);
    QString screenReader(const QStringList &arguments) const { return session_.screenReader(arguments); }

    QProcess windowManager_;
    DesktopSession session_;
    QProcess game_;
    QTemporaryDir folder_;
    QString shop_;
    QString assortment_;
};

void EndToEndTest::initTestCase()
{
    windowManager_.start(QStringLiteral("openbox"), {});
    QVERIFY(windowManager_.waitForStarted());

    QVERIFY(session_.start());

    QVERIFY(copyArtwork(folder_.path()));
}

void EndToEndTest::startGame(bool inSession)
{
    game_.setWorkingDirectory(folder_.path());
    game_.setProcessEnvironment(inSession ? session_.environment() : QProcessEnvironment::systemEnvironment());
    game_.setProcessChannelMode(QProcess::ForwardedChannels);
    game_.start(QStringLiteral(DOLLSHOP_EXECUTABLE), {});
    QVERIFY(game_.waitForStarted());
    shop_ = windowNamed(QStringLiteral("Тирлимея"));
    QVERIFY(!shop_.isEmpty());
    xdotool({"windowactivate", "--sync", shop_});
    QVERIFY(dollShows(referenceDoll(folder_.path(), {})));
}

void EndToEndTest::startWithSkirtsOpen()
{
    startGame();
    if (QTest::currentTestFailed())
        return;
    press({"Return"});
    assortment_ = windowNamed(QStringLiteral("Ассортимент"));
    QVERIFY(becomesActive(assortment_));
}

void EndToEndTest::cleanup()
{
    if (game_.state() != QProcess::NotRunning) {
        game_.kill();
        game_.waitForFinished();
    }
}

void EndToEndTest::cleanupTestCase()
{
    windowManager_.terminate();
    windowManager_.waitForFinished();
}

bool EndToEndTest::dollShows(const QImage &expected)
{
    return screenShows(shop_, expected, QStringLiteral("dollshop-e2e"));
}

void EndToEndTest::dress(const QString &category, QPoint categoryButton, int slot)
{
    clickAt(shop_, categoryButton);
    const QString assortment = windowNamed(QStringLiteral("Ассортимент"));
    QVERIFY(!assortment.isEmpty());
    QTest::qWait(300);
    clickAt(assortment, kSlots[slot - 1].center());
    clickAt(assortment, centre(344, 328, 75, 25));  // Закрыть
    QTRY_VERIFY2(xdotool({"search", "--onlyvisible", "--name", "Ассортимент"}).isEmpty(), qPrintable(category));
}

void EndToEndTest::playsAWholeGame()
{
    startGame();
    if (QTest::currentTestFailed())
        return;
    const QString folder = folder_.path();

    dress(QStringLiteral("skirts"), centre(288, 8, 137, 25), 3);
    QVERIFY(dollShows(referenceDoll(folder, {3, 0, 0, 0, 0})));
    dress(QStringLiteral("blouses"), centre(288, 40, 137, 25), 5);
    dress(QStringLiteral("shoes"), centre(288, 104, 137, 25), 2);
    dress(QStringLiteral("hats"), centre(288, 136, 137, 25), 4);
    QVERIFY(dollShows(referenceDoll(folder, {3, 5, 0, 2, 4})));

    // Buy: read the answer as a person would copy it, then dismiss it with Enter.
    clickAt(shop_, centre(288, 496, 137, 25));
    const QString box = windowNamed(QStringLiteral("dollshop"));
    QVERIFY(!box.isEmpty());
    QTest::qWait(300);
    xdotool({"windowactivate", "--sync", box});
    xdotool({"key", "--window", box, "ctrl+c"});
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Носите на здоровье!"));
    xdotool({"key", "--window", box, "Return"});
    QTRY_VERIFY(xdotool({"search", "--onlyvisible", "--name", "^dollshop$"}).isEmpty());

    clickAt(shop_, centre(288, 464, 137, 25));  // Заново
    QVERIFY(dollShows(referenceDoll(folder, {})));

    clickAt(shop_, centre(288, 528, 137, 25));  // Смыться отсюдова
    QVERIFY(game_.waitForFinished(10000));
    QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game_.exitCode(), 0);
}

void EndToEndTest::playsWithTheKeyboardAlone()
{
    startGame();
    if (QTest::currentTestFailed())
        return;
    const QString folder = folder_.path();
    // Opens an assortment with Enter on the focused category button, puts on a garment by its key, and closes the
    // assortment with Enter, as Закрыть has the focus; whether the shop has the keyboard back afterwards.
    const auto chooseByKey = [this](const QStringList &toCategory, const QString &garmentKey) {
        press(toCategory + QStringList {"Return"});
        if (!becomesActive(windowNamed(QStringLiteral("Ассортимент"))))
            return false;
        press({garmentKey, "Return"});
        return becomesActive(shop_);
    };

    // Юбки has the focus at the start; closing an assortment gives the focus back to the first button, Юбки, from
    // which Tab walks the buttons in their order.
    QVERIFY(chooseByKey({}, QStringLiteral("3")));
    QVERIFY(dollShows(referenceDoll(folder, {3, 0, 0, 0, 0})));
    QVERIFY(chooseByKey({"Tab"}, QStringLiteral("KP_5")));
    QVERIFY(chooseByKey({"Tab", "Tab", "Tab"}, QStringLiteral("2")));
    QVERIFY(dollShows(referenceDoll(folder, {3, 5, 0, 2, 0})));

    // Купить is fifth after Юбки; Enter buys, and Enter dismisses the answer.
    press({"Tab", "Tab", "Tab", "Tab", "Tab", "Return"});
    QVERIFY(becomesActive(windowNamed(QStringLiteral("^dollshop$"))));
    press({"Return"});
    QTRY_VERIFY(xdotool({"search", "--onlyvisible", "--name", "^dollshop$"}).isEmpty());
    QVERIFY(becomesActive(shop_));

    // Two Enters more press nothing: no window, no box, and the game plays on with the dressed doll.
    press({"Return", "Return"});
    QTest::qWait(500);
    QCOMPARE(game_.state(), QProcess::Running);
    QCOMPARE(xdotool({"getactivewindow"}), shop_);
    QVERIFY(xdotool({"search", "--onlyvisible", "--name", "Ассортимент|^dollshop$"}).isEmpty());
    QVERIFY(dollShows(referenceDoll(folder, {3, 5, 0, 2, 0})));

    // Tab starts again from Юбки: another skirt; then Shift+Tab reaches Заново, last in the tab order.
    QVERIFY(chooseByKey({"Tab"}, QStringLiteral("1")));
    QVERIFY(dollShows(referenceDoll(folder, {1, 5, 0, 2, 0})));
    press({"shift+Tab", "Return"});
    QVERIFY(dollShows(referenceDoll(folder, {})));
}

void EndToEndTest::screenReaderDressesTheDoll()
{
    QCOMPARE(screenReader({"start"}), QStringLiteral("started"));
    startGame(true);
    if (QTest::currentTestFailed())
        return;
    const QString folder = folder_.path();
    QCOMPARE(screenReader({"describe", "Кукла"}), QStringLiteral("Ничего не надето"));
    // The windows are a frame and a dialog, which screen readers say as they open.
    QCOMPARE(screenReader({"role", "Тирлимея ^_^"}), QStringLiteral("frame"));

    press({"Return"});  // the skirts
    QVERIFY(becomesActive(windowNamed(QStringLiteral("Ассортимент"))));
    QCOMPARE(screenReader({"role", "Ассортимент"}), QStringLiteral("dialog"));
    QCOMPARE(screenReader({"describe", "Юбка 6"}), QStringLiteral("клавиша 6"));
    QCOMPARE(screenReader({"press", "Юбка 6"}), QStringLiteral("pressed"));
    QCOMPARE(screenReader({"describe", "Кукла"}), QStringLiteral("Надето: Юбка 6"));
    QCOMPARE(screenReader({"checked", "Юбка 6"}), QStringLiteral("check box, checked"));
    QCOMPARE(screenReader({"checked", "Юбка 2"}), QStringLiteral("check box, not checked"));
    // The assortment stands over the doll: closed, it shows her whole.
    press({"Return"});
    QVERIFY(becomesActive(shop_));
    QVERIFY(dollShows(referenceDoll(folder, {6, 0, 0, 0, 0})));

    // A new assortment knows what she wears; another press replaces it.
    press({"Return"});
    QVERIFY(becomesActive(windowNamed(QStringLiteral("Ассортимент"))));
    QCOMPARE(screenReader({"checked", "Юбка 6"}), QStringLiteral("check box, checked"));
    QCOMPARE(screenReader({"press", "Юбка 2"}), QStringLiteral("pressed"));
    QCOMPARE(screenReader({"checked", "Юбка 6"}), QStringLiteral("check box, not checked"));
    QCOMPARE(screenReader({"describe", "Кукла"}), QStringLiteral("Надето: Юбка 2"));
    press({"Return"});
    QVERIFY(becomesActive(shop_));
    QVERIFY(dollShows(referenceDoll(folder, {2, 0, 0, 0, 0})));
}

void EndToEndTest::wornGarmentIsFramedOnScreen()
{
    startWithSkirtsOpen();
    if (QTest::currentTestFailed())
        return;
    const QString assortment = assortment_;
    // Nothing is worn yet: the window as it first settles on the screen.
    QImage plain;
    QTRY_VERIFY((plain = clientShot(assortment, kAssortmentSize)) == clientShot(assortment, kAssortmentSize));

    // Each garment put on by its key is framed in the gap round its slot; no thumbnail changes a pixel.
    for (const int slot : {3, 5}) {
        press({QString::number(slot)});
        Changes changes;
        QTRY_VERIFY2(frames((changes = changesBetween(plain, clientShot(assortment, kAssortmentSize), kSlots)).where,
                            kSlots[slot - 1], kGap),
                     qPrintable(QStringLiteral("slot %1: changed %2, %3 %4 x %5")
                                    .arg(slot)
                                    .arg(changes.where.x())
                                    .arg(changes.where.y())
                                    .arg(changes.where.width())
                                    .arg(changes.where.height())));
        QVERIFY(!changes.inPlaces);
    }
    // Снять, the next in tab order, takes the frame off with the skirt. The buttons are left out: once Tab is used, the
    // focused one shows it.
    press({"Tab", "Return"});
    const QRect aboveButtons(0, 0, kAssortmentSize.width(), 320);
    QTRY_COMPARE(clientShot(assortment, kAssortmentSize).copy(aboveButtons), plain.copy(aboveButtons));
}

void EndToEndTest::minimisedAssortmentComesBack()
{
    startWithSkirtsOpen();
    if (QTest::currentTestFailed())
        return;
    const QString assortment = assortment_;
    press({"4"});
    const QPoint opened = clientOrigin(assortment);

    // Minimised, it stays so, though the window manager gives the keyboard to the shop.
    xdotool({"windowminimize", "--sync", assortment});
    QVERIFY(becomesActive(shop_));
    QTest::qWait(500);
    QVERIFY(!shown(assortment));

    // A click anywhere on the waiting shop, even on Смыться отсюдова, brings it back, active, and presses nothing.
    clickAt(shop_, centre(288, 528, 137, 25));
    QVERIFY(becomesActive(assortment));
    QVERIFY(shown(assortment));
    QCOMPARE(game_.state(), QProcess::Running);
    // Where it was, not centred anew.
    QTRY_COMPARE(clientOrigin(assortment), opened);

    // Minimised again; the player is in another window, then comes back to the shop, as a task bar or Alt+Tab does.
    xdotool({"windowminimize", "--sync", assortment});
    QVERIFY(becomesActive(shop_));
    QRasterWindow elsewhere;
    elsewhere.setTitle(QStringLiteral("elsewhere"));
    elsewhere.resize(200, 100);
    elsewhere.show();
    const QString other = windowNamed(QStringLiteral("^elsewhere$"));
    xdotool({"windowactivate", "--sync", other});
    QVERIFY(becomesActive(other));
    // The game takes the keyboard for gone only after a moment, in case it comes straight back.
    QTest::qWait(1000);
    xdotool({"windowactivate", shop_});
    QVERIFY(becomesActive(assortment));
    QVERIFY(shown(assortment));
    QTRY_COMPARE(clientOrigin(assortment), opened);

    // It plays on: Enter on Закрыть closes it and gives the shop back, with the skirt on the doll.
    press({"Return"});
    QVERIFY(becomesActive(shop_));
    QVERIFY(dollShows(referenceDoll(folder_.path(), {4, 0, 0, 0, 0})));
}

QTEST_MAIN(EndToEndTest)
#include "test_end_to_end.moc"
