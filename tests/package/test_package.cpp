// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The Debian package as a player gets it: built by CPack, unpacked, and the game started from its menu entry.
#include "x_server.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

const QString kShopTitle = QStringLiteral("^Тирлимея");
// Message boxes carry the program's name as their title.
const QString kBoxTitle = QStringLiteral("^dollshop$");

// Runs a program to its end, in `folder` when one is named; what it printed, or nothing when it failed.
std::optional<QString> run(const QString &program, const QStringList &arguments, const QString &folder = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Ids of the visible windows whose title matches.
QStringList windowsNamed(const QString &title)
{
    return xdotool({"search", "--onlyvisible", "--name", title}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The first window the game shows: its title pattern and id, or nothing when none shows in time.
std::optional<QPair<QString, QString>> firstWindow()
{
    for (int attempt = 0; attempt < 150; ++attempt) {
        for (const QString &title : {kBoxTitle, kShopTitle}) {
            if (const QStringList ids = windowsNamed(title); !ids.isEmpty())
                return QPair(title, ids.first());
        }
        QTest::qWait(200);
    }
    return std::nullopt;
}

// The [Desktop Entry] group of a desktop file, key by key.
QMap<QString, QString> desktopEntry(const QString &path)
{
    QFile file(path);
    QMap<QString, QString> entry;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    QString group;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            group = line;
        else if (group == QStringLiteral("[Desktop Entry]") && line.contains(QLatin1Char('=')))
            entry.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return entry;
}

}  // namespace

class PackageTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void dependsOnWhatTheGameLinks_data();
    void dependsOnWhatTheGameLinks();
    void installsADesktopApplication_data();
    void installsADesktopApplication();
    void shipsTheWholeWardrobe();
    void installedTreeIsValidAppStream();
    void startsFromItsMenuEntry();
    void startedAnywhereShowsItsInstalledDoll();
    void aFolderWithItsOwnPicturesWins();
    void wardrobeMadeFromDrawingsPlays();

private:
    // Where the package puts a file of the installation, within the unpacked root.
    QString installed(const QString &relative) const;
    // Starts the unpacked game, as its menu entry names it, in folder; whether it started.
    bool start(const QString &folder);
    // Starts the game in folder; what went wrong unless its shop alone showed, with the doll as `doll`.
    QString showsTheDoll(const QString &folder, const QImage &doll, const QString &name);

    QTemporaryDir packages_;
    QTemporaryDir root_;
    QString package_;
    QMap<QString, QString> entry_;
    QProcess game_;
};

QString PackageTest::installed(const QString &relative) const
{
    return root_.path() + QStringLiteral(DOLLSHOP_INSTALL_PREFIX "/") + relative;
}

void PackageTest::initTestCase()
{
    QVERIFY(packages_.isValid() && root_.isValid());
    QVERIFY(run(QStringLiteral(DOLLSHOP_CPACK), {"--config", DOLLSHOP_CPACK_CONFIG, "-B", packages_.path()}));
    const QStringList built = QDir(packages_.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    QCOMPARE(built.size(), 1);
    package_ = QDir(packages_.path()).filePath(built.first());
    QVERIFY(run(QStringLiteral("dpkg-deb"), {"-x", package_, root_.path()}));

    const QStringList entries
        = QDir(installed(QStringLiteral("share/applications"))).entryList({QStringLiteral("*.desktop")}, QDir::Files);
    QCOMPARE(entries, QStringList {QStringLiteral("org.example.dollshop.desktop")});
    entry_ = desktopEntry(installed(QStringLiteral("share/applications/") + entries.first()));
}

void PackageTest::cleanup()
{
    if (game_.state() != QProcess::NotRunning) {
        game_.kill();
        game_.waitForFinished();
    }
}

void PackageTest::dependsOnWhatTheGameLinks_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "libstdc++6", "libc6"})
        QTest::newRow(name) << name;
}

void PackageTest::dependsOnWhatTheGameLinks()
{
    QFETCH(QString, name);
    const std::optional<QString> depends = run(QStringLiteral("dpkg-deb"), {"--field", package_, "Depends"});
    QVERIFY(depends);
    QStringList names;
    for (const QString &dependency : depends->split(QLatin1Char(',')))
        names << dependency.trimmed().section(QLatin1Char(' '), 0, 0);
    QVERIFY2(names.contains(name), qPrintable(*depends));
}

void PackageTest::installsADesktopApplication_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("iconSide");  // 0: not an icon
    QTest::newRow("the game") << "games/dollshop" << 0;
    QTest::newRow("its wardrobe maker") << "games/dollshop-wardrobe" << 0;
    QTest::newRow("its licence") << "share/doc/dollshop/copyright" << 0;
    QTest::newRow("its manual") << "share/man/man6/dollshop.6.gz" << 0;
    QTest::newRow("the wardrobe maker's manual") << "share/man/man6/dollshop-wardrobe.6.gz" << 0;
    QTest::newRow("its menu entry") << "share/applications/org.example.dollshop.desktop" << 0;
    QTest::newRow("its software centre listing") << "share/metainfo/org.example.dollshop.metainfo.xml" << 0;
    QTest::newRow("small icon") << "share/icons/hicolor/32x32/apps/dollshop.png" << 32;
    QTest::newRow("large icon") << "share/icons/hicolor/128x128/apps/dollshop.png" << 128;
}

void PackageTest::installsADesktopApplication()
{
    QFETCH(QString, file);
    QFETCH(int, iconSide);
    const QFileInfo info(installed(file));
    QVERIFY2(info.isFile(), qPrintable(info.filePath()));
    if (iconSide > 0)
        QCOMPARE(QImage(info.filePath()).size(), QSize(iconSide, iconSide));
}

void PackageTest::shipsTheWholeWardrobe()
{
    const QDir source(QStringLiteral(DOLLSHOP_SOURCE_DIR "/vamu"));
    const QDir shipped(installed(QStringLiteral("share/dollshop/vamu")));
    const QStringList pictures = source.entryList({QStringLiteral("*.bmp")}, QDir::Files);
    QVERIFY(!pictures.isEmpty());
    QCOMPARE(shipped.entryList(QDir::Files), pictures);
    for (const QString &name : pictures) {
        QFile original(source.filePath(name));
        QFile copy(shipped.filePath(name));
        QVERIFY(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
        QVERIFY2(original.readAll() == copy.readAll(), qPrintable(name));
    }
}

void PackageTest::installedTreeIsValidAppStream()
{
    // The listing, the menu entry and the icons, as a software centre finds them together.
    QVERIFY(run(QStringLiteral("appstreamcli"), {"validate-tree", "--no-net", "--strict", root_.path()}));
}

bool PackageTest::start(const QString &folder)
{
    game_.setWorkingDirectory(folder);
    game_.setProcessChannelMode(QProcess::ForwardedChannels);
    game_.start(root_.path() + QProcess::splitCommand(entry_.value(QStringLiteral("Exec"))).value(0), {});
    return game_.waitForStarted();
}

QString PackageTest::showsTheDoll(const QString &folder, const QImage &doll, const QString &name)
{
    if (!start(folder))
        return QStringLiteral("the game did not start");
    const auto window = firstWindow();
    if (!window)
        return QStringLiteral("no window showed");
    if (window->first != kShopTitle)
        return QStringLiteral("a message box showed instead of the shop");
    if (!screenShows(window->second, doll, name))
        return QStringLiteral("the doll does not show as she should: see %1-shown.png and %1-expected.png in %2")
            .arg(name, QDir::tempPath());
    return windowsNamed(kBoxTitle).isEmpty() ? QString() : QStringLiteral("a message box showed beside the shop");
}

void PackageTest::startsFromItsMenuEntry()
{
    // The entry names where the game is and where it starts; both move into the unpacked root.
    const QStringList exec = QProcess::splitCommand(entry_.value(QStringLiteral("Exec")));
    const QString path = entry_.value(QStringLiteral("Path"));
    QCOMPARE(exec.size(), 1);
    QVERIFY2(QDir::isAbsolutePath(exec.first()) && QDir::isAbsolutePath(path), qPrintable(exec.first() + " " + path));
    QVERIFY(start(root_.path() + path));

    const auto window = firstWindow();
    QVERIFY2(window, "no window showed");
    QVERIFY2(window->first == kShopTitle, "a message box showed instead of the shop");

    // The desktop tells the game's windows by their class, to put them under its menu entry.
    const std::optional<QString> windowClass = run(QStringLiteral("xprop"), {"-id", window->second, "WM_CLASS"});
    QVERIFY(windowClass);
    QVERIFY2(windowClass->contains(QStringLiteral("\"%1\"").arg(entry_.value(QStringLiteral("StartupWMClass")))),
             qPrintable(*windowClass));

    const QImage doll
        = QImage(root_.path() + path + QStringLiteral("/vamu/vamu.bmp")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!doll.isNull());
    QVERIFY2(screenShows(window->second, doll, QStringLiteral("dollshop-package")),
             "the doll does not show as vamu/vamu.bmp");
    QVERIFY(windowsNamed(kBoxTitle).isEmpty());
}

void PackageTest::startedAnywhereShowsItsInstalledDoll()
{
    // As typed in a terminal in a folder without pictures: the game plays with those installed beside it.
    const QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QImage doll
        = QImage(installed(QStringLiteral("share/dollshop/vamu/vamu.bmp"))).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!doll.isNull());
    const QString failure = showsTheDoll(elsewhere.path(), doll, QStringLiteral("dollshop-package-anywhere"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void PackageTest::aFolderWithItsOwnPicturesWins()
{
    // A home-made doll, unlike the installed one in every row.
    const QTemporaryDir home;
    QVERIFY(home.isValid() && QDir(home.path()).mkdir(QStringLiteral("vamu")));
    QImage doll(231, 560, QImage::Format_RGB32);
    for (int y = 0; y < doll.height(); ++y)
        for (int x = 0; x < doll.width(); ++x)
            doll.setPixel(x, y, qRgb(x, y % 256, 77));
    QVERIFY(doll.save(home.filePath(QStringLiteral("vamu/vamu.bmp")), "BMP"));
    const QString failure = showsTheDoll(home.path(), doll, QStringLiteral("dollshop-package-own"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// In an empty folder the installed dollshop-wardrobe exports the installed wardrobe as drawings; a doll painted over
// and built, the game started there shows her.
void PackageTest::wardrobeMadeFromDrawingsPlays()
{
    const QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString tool = installed(QStringLiteral("games/dollshop-wardrobe"));
    QVERIFY(run(tool, {"export", "vamu-src"}, home.path()));
    const QImage installedDoll
        = QImage(installed(QStringLiteral("share/dollshop/vamu/vamu.bmp"))).convertToFormat(QImage::Format_RGB32);
    QImage doll = QImage(home.filePath(QStringLiteral("vamu-src/doll.png"))).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(doll, installedDoll);
    for (int y = 0; y < doll.height(); y += 2)
        for (int x = 0; x < doll.width(); ++x)
            doll.setPixel(x, y, qRgb(x, 255 - y % 256, 77));
    QVERIFY(doll.save(home.filePath(QStringLiteral("vamu-src/doll.png")), "PNG"));
    QVERIFY(run(tool, {"build", "vamu-src"}, home.path()));
    const QString failure = showsTheDoll(home.path(), doll, QStringLiteral("dollshop-package-drawn"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(PackageTest)
#include "test_package.moc"
