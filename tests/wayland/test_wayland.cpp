// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The real game on a Wayland desktop, sway: natively when there is no X display or the player asks for it, else
// through X; played natively with the pointer and the keyboard and read by a screen reader, its windows placed and
// stacked by the compositor as children of the window they belong to.
//
// Sway draws its screen into a window of the X server that the test runs in, and takes its pointer and keyboard from
// there: its headless backend gives the seat neither, and Weston's test protocols are not in Debian. So xdotool plays
// as a person would, the X server's screen is sway's, and swaymsg tells where sway put each window.
#include "desktop_session.h"
#include "reference_doll.h"
#include "x_server.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

const QString kShop = QStringLiteral("Тирлимея ^_^");
const QString kAssortment = QStringLiteral("Ассортимент");
// The message boxes are titled with the program's name.
const QString kBox = QStringLiteral("dollshop");

// Sway refuses to run as root, so under root it runs as nobody, in folders made over to nobody.
constexpr uid_t kNobody = 65534;

// A window of the game as sway shows it.
struct SwayWindow {
    // The window's own pixels on the screen, without sway's title bar and border.
    QRect content;
    // Floating windows are drawn above the tiled ones.
    bool floating = false;
    bool focused = false;
};

// Centre of a control laid out at (left, top) with the given size, from the window's top-left corner.
QPoint centre(int left, int top, int width, int height)
{
    return {left + width / 2, top + height / 2};
}

void clickAt(QPoint point)
{
    xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y())});
    xdotool({"click", "1"});
}

QImage screenShot(const QRect &place)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The titles of the windows that the game made children of a window titled parent, in the order it made them, from
// its log of the Wayland requests it sent. A window is told its parent before its title.
QStringList childrenOf(const QString &log, const QString &parent)
{
    static const QRegularExpression request(
        QStringLiteral(R"re(-> xdg_toplevel@(\d+)\.(set_parent|set_title)\((?:xdg_toplevel@(\d+)|nil|"(.*)")\))re"));
    QHash<QString, QString> titles;
    QHash<QString, qsizetype> untitled;
    QStringList children;
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = request.match(line);
        if (!match.hasMatch())
            continue;
        const QString window = match.captured(1);
        if (match.captured(2) == QLatin1String("set_title")) {
            titles[window] = match.captured(4);
            if (untitled.contains(window))
                children[untitled.take(window)] = match.captured(4);
        } else if (titles.value(match.captured(3)) == parent) {
            untitled[window] = children.size();
            children << QString();
        }
    }
    return children;
}

}  // namespace

class WaylandTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void choosesItsWindowingSystem_data();
    void choosesItsWindowingSystem();
    void playsAWholeGameNatively();

private:
    // Starts the game in the folder of pictures, in sway, with environment less the X display and the platform the
    // test runs on: with the X display and the platform given here, if any. It logs the Wayland requests it sends.
    void startGame(const QProcessEnvironment &environment, const QString &xDisplay, const QString &platform);
    QString swaymsg(const QStringList &arguments);
    // The windows of the running game titled so that sway shows on the screen.
    QList<SwayWindow> shownWindows(const QString &title);
    // Waits until sway shows exactly one window of the game titled so, and gives it; a null one when it never does.
    SwayWindow waitForWindow(const QString &title);
    // Waits until that window is shown and has the keyboard.
    bool becomesFocused(const QString &title);
    // Waits until the screen shows expected at origin. When it never does, leaves what it showed and what was expected
    // in the temporary folder.
    bool screenShows(QPoint origin, const QImage &expected, const QString &name);
    QString screenReader(const QStringList &arguments) const { return session_.screenReader(arguments); }
    // What the game logged of the Wayland requests it sent.
    QString protocolLog() const;

    QTemporaryDir runtime_;
    QString waylandDisplay_;
    QString swaySocket_;
    QProcess sway_;
    DesktopSession session_;
    QProcess game_;
    QTemporaryDir folder_;
};

void WaylandTest::initTestCase()
{
    const QString sway = QStandardPaths::findExecutable(QStringLiteral("sway"));
    if (sway.isEmpty())
        QSKIP("sway is not installed, so there is no Wayland compositor to play in: ./test.sh installs it");
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so"))
        QSKIP("Qt's Wayland plugin is not installed (Debian's qt6-wayland), so the game cannot run natively on "
              "Wayland: ./test.sh installs it");
    const bool root = geteuid() == 0;
    if (root && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("setpriv is not installed, and sway refuses to run as root without it");

    // Sway's own folder for its sockets, where it keeps a copy of the X server's key for itself.
    QVERIFY(runtime_.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    environment.insert(QStringLiteral("HOME"), runtime_.path());
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("x11"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QString xKey = qEnvironmentVariable("XAUTHORITY");
    if (!xKey.isEmpty()) {
        const QString copy = runtime_.filePath(QStringLiteral("Xauthority"));
        QVERIFY(QFile::copy(xKey, copy));
        environment.insert(QStringLiteral("XAUTHORITY"), copy);
        QVERIFY(!root || chown(copy.toLocal8Bit().constData(), kNobody, kNobody) == 0);
    }
    QVERIFY(!root || chown(runtime_.path().toLocal8Bit().constData(), kNobody, kNobody) == 0);
    // Its screen as big as the X server's; focus moves with clicks, not with the pointer passing by.
    QFile config(runtime_.filePath(QStringLiteral("sway.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("output X11-1 resolution 1280x1024 position 0 0\n"
                 "xwayland disable\n"
                 "focus_follows_mouse no\n");
    config.close();
    sway_.setProcessEnvironment(environment);
    sway_.setStandardOutputFile(QDir::temp().filePath(QStringLiteral("dollshop-wayland-sway.log")));
    sway_.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList arguments {QStringLiteral("-c"), config.fileName()};
    if (root)
        sway_.start(QStringLiteral("setpriv"),
                    QStringList {"--reuid=65534", "--regid=65534", "--clear-groups", sway} + arguments);
    else
        sway_.start(sway, arguments);
    QVERIFY(sway_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        !QDir(runtime_.path()).entryList({QStringLiteral("sway-ipc.*")}, QDir::System).isEmpty()
            && !QDir(runtime_.path()).entryList({QStringLiteral("wayland-?")}, QDir::System).isEmpty(),
        10000);
    swaySocket_ = runtime_.filePath(QDir(runtime_.path()).entryList({QStringLiteral("sway-ipc.*")}, QDir::System)[0]);
    waylandDisplay_
        = runtime_.filePath(QDir(runtime_.path()).entryList({QStringLiteral("wayland-?")}, QDir::System)[0]);
    QTRY_VERIFY_WITH_TIMEOUT(swaymsg({"-t", "get_outputs"}).contains(QLatin1String("X11-1")), 10000);

    QVERIFY(session_.start());
    QCOMPARE(screenReader({"start"}), QStringLiteral("started"));

    QVERIFY(copyArtwork(folder_.path()));
}

void WaylandTest::cleanup()
{
    if (game_.state() != QProcess::NotRunning) {
        game_.kill();
        game_.waitForFinished();
    }
}

void WaylandTest::cleanupTestCase()
{
    sway_.terminate();
    sway_.waitForFinished();
}

void WaylandTest::startGame(const QProcessEnvironment &environment, const QString &xDisplay, const QString &platform)
{
    QProcessEnvironment game = environment;
    game.remove(QStringLiteral("DISPLAY"));
    game.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!xDisplay.isEmpty())
        game.insert(QStringLiteral("DISPLAY"), xDisplay);
    if (!platform.isEmpty())
        game.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    game.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay_);
    game.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    // Under the sanitizers: Mesa's EGL driver, which Qt's Wayland plugin starts to learn whether a window may draw its
    // own decorations, keeps a block for the life of the process in a library that is unloaded before the leak check,
    // so that only a full stack of the allocation names it for the suppressions.
    if (const QString sanitizer = game.value(QStringLiteral("ASAN_OPTIONS")); !sanitizer.isEmpty())
        game.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer + QStringLiteral(":fast_unwind_on_malloc=0"));
    game_.setProcessEnvironment(game);
    game_.setWorkingDirectory(folder_.path());
    game_.setStandardOutputFile(QProcess::nullDevice());
    game_.setStandardErrorFile(folder_.filePath(QStringLiteral("protocol.log")));
    game_.start(QStringLiteral(DOLLSHOP_EXECUTABLE), {});
    QVERIFY(game_.waitForStarted());
}

QString WaylandTest::protocolLog() const
{
    QFile log(folder_.filePath(QStringLiteral("protocol.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

QString WaylandTest::swaymsg(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("swaymsg"), QStringList {QStringLiteral("-s"), swaySocket_} + arguments);
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<SwayWindow> WaylandTest::shownWindows(const QString &title)
{
    QList<SwayWindow> found;
    const auto walk = [&](const auto &self, const QJsonObject &node) -> void {
        if (node[QLatin1String("name")].toString() == title && node[QLatin1String("visible")].toBool()
            && node[QLatin1String("pid")].toInteger() == game_.processId()) {
            const QJsonObject outer = node[QLatin1String("rect")].toObject();
            const QJsonObject inner = node[QLatin1String("window_rect")].toObject();
            found.append({QRect(outer[QLatin1String("x")].toInt() + inner[QLatin1String("x")].toInt(),
                                outer[QLatin1String("y")].toInt() + inner[QLatin1String("y")].toInt(),
                                inner[QLatin1String("width")].toInt(), inner[QLatin1String("height")].toInt()),
                          node[QLatin1String("type")].toString() == QLatin1String("floating_con"),
                          node[QLatin1String("focused")].toBool()});
        }
        for (const char *children : {"nodes", "floating_nodes"})
            for (const QJsonValue child : node[QLatin1String(children)].toArray())
                self(self, child.toObject());
    };
    walk(walk, QJsonDocument::fromJson(swaymsg({"-t", "get_tree"}).toUtf8()).object());
    return found;
}

SwayWindow WaylandTest::waitForWindow(const QString &title)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QList<SwayWindow> shown = shownWindows(title);
        if (shown.size() == 1)
            return shown[0];
        QTest::qWait(100);
    }
    return {};
}

bool WaylandTest::becomesFocused(const QString &title)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QList<SwayWindow> shown = shownWindows(title);
        if (shown.size() == 1 && shown[0].focused)
            return true;
        QTest::qWait(100);
    }
    return false;
}

bool WaylandTest::screenShows(QPoint origin, const QImage &expected, const QString &name)
{
    return comesToShow([&] { return screenShot(QRect(origin, expected.size())); }, expected, name);
}

void WaylandTest::choosesItsWindowingSystem_data()
{
    QTest::addColumn<bool>("xDisplay");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("native");
    QTest::newRow("no X display") << false << QString() << true;
    // The test's own X server stands for XWayland.
    QTest::newRow("XWayland") << true << QString() << false;
    QTest::newRow("the player asks for Wayland") << true << QStringLiteral("wayland") << true;
}

void WaylandTest::choosesItsWindowingSystem()
{
    QFETCH(bool, xDisplay);
    QFETCH(QString, platform);
    QFETCH(bool, native);
    startGame(QProcessEnvironment::systemEnvironment(), xDisplay ? qEnvironmentVariable("DISPLAY") : QString(),
              platform);
    const auto onX = [] { return !xdotool({"search", "--onlyvisible", "--name", "Тирлимея"}).isEmpty(); };
    if (native) {
        QVERIFY(!waitForWindow(kShop).content.isNull());
        QVERIFY(!onX());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(onX(), 10000);
        QVERIFY(shownWindows(kShop).isEmpty());
    }
}

void WaylandTest::playsAWholeGameNatively()
{
    startGame(session_.environment(), QString(), QString());
    const QString folder = folder_.path();
    const SwayWindow shop = waitForWindow(kShop);
    QVERIFY(!shop.content.isNull());
    QVERIFY(becomesFocused(kShop));
    const QPoint at = shop.content.topLeft();
    QVERIFY(screenShows(at, referenceDoll(folder, {}), QStringLiteral("dollshop-wayland-start")));
    QCOMPARE(screenReader({"role", kShop}), QStringLiteral("frame"));

    // Юбки opens the assortment over the shop, as its child, above it and with the keyboard; the doll stays in sight.
    const QImage shopAlone = screenShot(shop.content);
    clickAt(at + centre(288, 8, 137, 25));
    SwayWindow assortment = waitForWindow(kAssortment);
    QVERIFY(!assortment.content.isNull());
    QVERIFY(becomesFocused(kAssortment));
    QCOMPARE(childrenOf(protocolLog(), kShop), QStringList {kAssortment});
    QVERIFY(assortment.floating && !shop.floating);
    QVERIFY(shop.content.contains(assortment.content));
    QVERIFY(screenShot(assortment.content) != shopAlone.copy(assortment.content.translated(-at)));
    QCOMPARE(screenReader({"role", kAssortment}), QStringLiteral("dialog"));

    // A skirt put on shows on the doll at once, drawn as on X.
    clickAt(assortment.content.topLeft() + QRect(232, 8, 105, 105).center());
    QVERIFY(screenShows(at, referenceDoll(folder, {3, 0, 0, 0, 0}), QStringLiteral("dollshop-wayland-skirt")));

    // The shop takes no input while the assortment is open: Смыться отсюдова ends nothing, and the click shows the
    // assortment anew over the shop, with the keyboard.
    clickAt(at + centre(288, 528, 137, 25));
    QTest::qWait(500);
    QCOMPARE(game_.state(), QProcess::Running);
    QVERIFY(becomesFocused(kAssortment));
    QCOMPARE(childrenOf(protocolLog(), kShop), QStringList({kAssortment, kAssortment}));

    // Put away by the compositor, as a minimised window is, it stays away while the shop has the keyboard; a click on
    // the shop brings it back over the shop, the same window, still its child.
    swaymsg({QStringLiteral("[title=\"%1\"] move scratchpad").arg(kAssortment)});
    QVERIFY(becomesFocused(kShop));
    QTest::qWait(500);
    QVERIFY(shownWindows(kAssortment).isEmpty());
    clickAt(at + centre(288, 40, 137, 25));
    QVERIFY(becomesFocused(kAssortment));
    assortment = waitForWindow(kAssortment);
    QVERIFY(shop.content.contains(assortment.content));
    QCOMPARE(childrenOf(protocolLog(), kShop), QStringList({kAssortment, kAssortment, kAssortment}));

    // It plays on from the keyboard: 5 puts on the fifth skirt, and Enter presses Закрыть, which has the focus, and
    // gives the shop back.
    xdotool({"key", "5"});
    QVERIFY(screenShows(at, referenceDoll(folder, {5, 0, 0, 0, 0}), QStringLiteral("dollshop-wayland-key")));
    xdotool({"key", "Return"});
    QVERIFY(becomesFocused(kShop));
    QTRY_VERIFY(shownWindows(kAssortment).isEmpty());

    // Купить with a skirt alone: the answer is a box over the shop, its child, and says why; Enter dismisses it.
    clickAt(at + centre(288, 496, 137, 25));
    const SwayWindow box = waitForWindow(kBox);
    QVERIFY(!box.content.isNull());
    QVERIFY(becomesFocused(kBox));
    QVERIFY(box.floating);
    QVERIFY(shop.content.contains(box.content));
    QCOMPARE(childrenOf(protocolLog(), kShop).last(), kBox);
    QCOMPARE(screenReader({"read", kBox}),
             QStringLiteral("dialog\nНужно преобрести хотя бы блузку, юбку и туфли!\nOK"));
    xdotool({"key", "Return"});
    QVERIFY(becomesFocused(kShop));
    QVERIFY(shownWindows(kBox).isEmpty());

    clickAt(at + centre(288, 528, 137, 25));  // Смыться отсюдова
    QVERIFY(game_.waitForFinished(10000));
    QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game_.exitCode(), 0);
}

QTEST_MAIN(WaylandTest)
#include "test_wayland.moc"
