// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The real game in a real X server, played as a person would: with the mouse and the keyboard.
#include "reference_doll.h"
#include "x_server.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Waits for a window whose title matches, and gives its id.
QString windowNamed(const QString &title)
{
    return Xdotool({"search", "--sync", "--onlyvisible", "--name", title}).section(QLatin1Char('\n'), 0, 0);
}

void clickAt(const QString &window, QPoint point)
{
    Xdotool({"mousemove", "--sync", "--window", window, QString::number(point.x()), QString::number(point.y())});
    Xdotool({"click", "1"});
}

// Centre of a control laid out at (left, top) with the given size.
QPoint centre(int left, int top, int width, int height)
{
    return {left + width / 2, top + height / 2};
}

}  // namespace

class EndToEndTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playsAWholeGame();

private:
    // Waits until the doll region of the screen shows the expected picture.
    bool dollShows(const QImage &expected);
    void dress(const QString &category, QPoint categoryButton, int slot);

    QProcess windowManager_;
    QProcess game_;
    QTemporaryDir folder_;
    QString shop_;
};

void EndToEndTest::initTestCase()
{
    windowManager_.start(QStringLiteral("openbox"), {});
    QVERIFY(windowManager_.waitForStarted());
    QTest::qWait(500);

    const QDir artwork(QStringLiteral(DOLLSHOP_SOURCE_DIR "/vamu"));
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("vamu")));
    for (const QString &name : artwork.entryList({QStringLiteral("*.bmp")}, QDir::Files))
        QVERIFY(QFile::copy(artwork.filePath(name), folder_.filePath(QStringLiteral("vamu/") + name)));

    game_.setWorkingDirectory(folder_.path());
    game_.setProcessChannelMode(QProcess::ForwardedChannels);
    game_.start(QStringLiteral(DOLLSHOP_EXECUTABLE), {});
    QVERIFY(game_.waitForStarted());
    shop_ = windowNamed(QStringLiteral("Тирлимея"));
    QVERIFY(!shop_.isEmpty());
}

void EndToEndTest::cleanupTestCase()
{
    if (game_.state() != QProcess::NotRunning) {
        game_.kill();
        game_.waitForFinished();
    }
    windowManager_.terminate();
    windowManager_.waitForFinished();
}

bool EndToEndTest::dollShows(const QImage &expected)
{
    return ScreenShows(shop_, expected, QStringLiteral("dollshop-e2e"));
}

void EndToEndTest::dress(const QString &category, QPoint categoryButton, int slot)
{
    clickAt(shop_, categoryButton);
    const QString assortment = windowNamed(QStringLiteral("Ассортимент"));
    QVERIFY(!assortment.isEmpty());
    QTest::qWait(300);
    const QPoint places[]
        = {centre(8, 8, 105, 105),   centre(120, 8, 105, 105),   centre(232, 8, 105, 105),  centre(344, 8, 105, 105),
           centre(8, 168, 105, 105), centre(120, 168, 105, 105), centre(232, 168, 105, 105)};
    clickAt(assortment, places[slot - 1]);
    clickAt(assortment, centre(344, 328, 75, 25));  // Закрыть
    QTRY_VERIFY2(Xdotool({"search", "--onlyvisible", "--name", "Ассортимент"}).isEmpty(), qPrintable(category));
}

void EndToEndTest::playsAWholeGame()
{
    const QString folder = folder_.path();
    QVERIFY(dollShows(ReferenceDoll(folder, {})));

    dress(QStringLiteral("skirts"), centre(288, 8, 137, 25), 3);
    QVERIFY(dollShows(ReferenceDoll(folder, {3, 0, 0, 0, 0})));
    dress(QStringLiteral("blouses"), centre(288, 40, 137, 25), 5);
    dress(QStringLiteral("shoes"), centre(288, 104, 137, 25), 2);
    dress(QStringLiteral("hats"), centre(288, 136, 137, 25), 4);
    QVERIFY(dollShows(ReferenceDoll(folder, {3, 5, 0, 2, 4})));

    // Buy: read the answer as a person would copy it, then dismiss it with Enter.
    clickAt(shop_, centre(288, 496, 137, 25));
    const QString box = windowNamed(QStringLiteral("dollshop"));
    QVERIFY(!box.isEmpty());
    QTest::qWait(300);
    Xdotool({"windowactivate", "--sync", box});
    Xdotool({"key", "--window", box, "ctrl+c"});
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Носите на здоровье!"));
    Xdotool({"key", "--window", box, "Return"});
    QTRY_VERIFY(Xdotool({"search", "--onlyvisible", "--name", "^dollshop$"}).isEmpty());

    clickAt(shop_, centre(288, 464, 137, 25));  // Заново
    QVERIFY(dollShows(ReferenceDoll(folder, {})));

    clickAt(shop_, centre(288, 528, 137, 25));  // Смыться отсюдова
    QVERIFY(game_.waitForFinished(10000));
    QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game_.exitCode(), 0);
}

QTEST_MAIN(EndToEndTest)
#include "test_end_to_end.moc"
