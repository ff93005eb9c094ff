// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// dollshop-wardrobe end to end, on a copy of our wardrobe and on drawings the tests paint themselves: what it builds
// is drawn by the game's own compositor and compared pixel for pixel with what was drawn.
#include "pictures/bitmap.h"
#include "wardrobe/compositor.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

using Files = QMap<QString, QByteArray>;
Q_DECLARE_METATYPE(Files)

namespace {

constexpr int kWidth = 231;
constexpr int kHeight = 560;
constexpr QRgb kMagenta = 0xFFFF00FF;
// Our thumbnails' card: its colour and that of its frame, at its corner.
constexpr QRgb kCard = 0xFFEEE8F2;

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// A drawing as a paint program leaves it: see-through wherever nothing is painted.
QImage blank(int width = kWidth, int height = kHeight)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void paint(QImage &image, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            image.setPixel(x, y, colour);
}

// A skirt of a child's drawing: a body of one colour round her hips, a magenta flower on it, and around it a
// soft rim of every opacity from nearly clear to nearly solid, as a brush leaves it.
QImage softSkirt()
{
    QImage skirt = blank();
    paint(skirt, QRect(QPoint(70, 250), QPoint(160, 345)), qRgba(40, 120, 200, 255));
    paint(skirt, QRect(QPoint(110, 290), QPoint(118, 298)), kMagenta);
    const int rim[] = {10, 60, 100, 127, 128, 160, 200, 250};
    for (int i = 0; i < 91; ++i)
        skirt.setPixel(70 + i, 346, qRgba(40, 120, 200, rim[i % 8]));
    for (int i = 0; i < 96; ++i)
        skirt.setPixel(69, 250 + i, qRgba(250, 250, 250, rim[(i + 3) % 8]));
    // A see-through pixel keeps no colour of its own, whatever its colour channels say.
    skirt.setPixel(5, 5, qRgba(0, 255, 0, 0));
    return skirt;
}

// The same skirt shaded in more colours than a palette holds.
QImage manyColouredSkirt()
{
    QImage skirt = blank();
    for (int y = 250; y <= 345; ++y)
        for (int x = 70; x <= 160; ++x)
            skirt.setPixel(x, y, qRgba(x, y - 200, (x * y) % 256, 255));
    return skirt;
}

// What the game shows of a drawn garment: its colour, made opaque, wherever it is at least half opaque.
bool drawnAt(const QImage &drawing, int x, int y)
{
    return qAlpha(drawing.pixel(x, y)) >= 128;
}

QMap<QString, QByteArray> contentsOf(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            contents.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return contents;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The box of what differs from the card's colour inside its frame.
QRect garmentOnCard(const QImage &card)
{
    QRect box;
    for (int y = 1; y + 1 < card.height(); ++y)
        for (int x = 1; x + 1 < card.width(); ++x)
            if ((card.pixel(x, y) | 0xFF000000) != kCard)
                box |= QRect(x, y, 1, 1);
    return box;
}

QRect garmentOnSheet(const TBitmap &layer)
{
    QRect box;
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            if (layer.Pixel(x, y) != layer.Pixel(1, 1))
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class WardrobeToolTest final : public QObject {
    Q_OBJECT

private slots:
    void init();

    void builtGarmentDrawsAsDrawn_data();
    void builtGarmentDrawsAsDrawn();
    void repaintedGarmentsThumbnailAsOurs();
    void categoryScaleFollowsItsGarments();
    void refusesWhatCannotBeWorn_data();
    void refusesWhatCannotBeWorn();
    void warnsOfWhatDoesNotFit_data();
    void warnsOfWhatDoesNotFit();
    void failingCopyLeavesNothingHalfWritten();
    void exportThenBuildDrawsAsBefore();
    void previousWardrobeKeptAndNewOnesPreviewed();
    void speaksTheUsersLanguage_data();
    void speaksTheUsersLanguage();
    void commandLine_data();
    void commandLine();
    void readmeStepsWork();

private:
    // Runs dollshop-wardrobe in the test's folder, in English unless the environment says otherwise.
    Run run(const QStringList &arguments, const QStringList &environment = {}) const;
    QString path(const QString &name) const { return folder_->filePath(name); }
    void draw(const QString &name, const QImage &drawing) const;
    // The doll of the wardrobe in `folder` wearing the outfit, as the game composes her.
    QImage dressed(const QString &folder, const wardrobe::Outfit &outfit) const;

    std::unique_ptr<QTemporaryDir> folder_;
};

void WardrobeToolTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    QVERIFY(QDir().mkpath(path("vamu")) && QDir().mkpath(path("drawn")));
    const QDir ours(QStringLiteral(DOLLSHOP_SOURCE_DIR "/vamu"));
    for (const QString &name : ours.entryList({QStringLiteral("*.bmp")}, QDir::Files))
        QVERIFY(QFile::copy(ours.filePath(name), path("vamu/" + name)));
}

Run WardrobeToolTest::run(const QStringList &arguments, const QStringList &environment) const
{
    QProcess tool;
    QProcessEnvironment settings = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        settings.remove(QString::fromLatin1(variable));
    settings.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    for (const QString &setting : environment)
        settings.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    tool.setProcessEnvironment(settings);
    tool.setWorkingDirectory(folder_->path());
    tool.start(QStringLiteral(DOLLSHOP_WARDROBE_TOOL), arguments);
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit)
        return {};
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

void WardrobeToolTest::draw(const QString &name, const QImage &drawing) const
{
    QVERIFY(drawing.save(path(name), "PNG"));
}

QImage WardrobeToolTest::dressed(const QString &folder, const wardrobe::Outfit &outfit) const
{
    TBitmap doll;
    doll.SetSize(kWidth, kHeight, clWhite);
    wardrobe::BitmapDisplay display(doll);
    std::vector<std::string> failed;
    const wardrobe::Compositor compositor(
        display, [&](const std::string &file) { failed.push_back(file); }, path(folder).toStdString());
    compositor.redraw(outfit);
    if (!failed.empty())
        return {};
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, 0xFF000000 | doll.Pixel(x, y));
    return image;
}

void WardrobeToolTest::builtGarmentDrawsAsDrawn_data()
{
    QTest::addColumn<QImage>("skirt");
    QTest::addColumn<bool>("keyedOnMagenta");
    QTest::addColumn<int>("bitCount");
    QTest::newRow("soft edges and a magenta flower") << softSkirt() << false << 8;
    QTest::newRow("more colours than a palette holds") << manyColouredSkirt() << true << 24;
}

// The doll wearing the built skirt shows, pixel for pixel, the drawing wherever it is at least half opaque and the
// doll everywhere else: no fringe, and no hole where the skirt uses magenta.
void WardrobeToolTest::builtGarmentDrawsAsDrawn()
{
    QFETCH(QImage, skirt);
    QFETCH(bool, keyedOnMagenta);
    QFETCH(int, bitCount);
    draw("drawn/skirt3.png", skirt);
    const Run built = run({"build", "drawn"});
    QVERIFY2(built.status == 0, qPrintable(built.err));

    QFile file(path("vamu/skirt3.bmp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(int(static_cast<unsigned char>(file.read(30).at(28))), bitCount);
    TBitmap layer;
    layer.LoadFromFile(path("vamu/skirt3.bmp").toStdString());
    QCOMPARE((0xFF000000 | layer.Pixel(1, 1)) == kMagenta, keyedOnMagenta);

    const QImage bare = dressed("vamu", {});
    const QImage worn = dressed("vamu", {3, 0, 0, 0, 0});
    QVERIFY(!bare.isNull() && !worn.isNull());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const QRgb expected = drawnAt(skirt, x, y) ? 0xFF000000 | skirt.pixel(x, y) : bare.pixel(x, y);
            if (worn.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(worn.pixel(x, y), 8, 16)
                                     .arg(expected, 8, 16)));
        }
    }
}

// A repainted garment's thumbnail is cropped and scaled as ours are, at its category's one scale and on our card: its
// garment lies where ours did. No other thumbnail changes.
void WardrobeToolTest::repaintedGarmentsThumbnailAsOurs()
{
    QVERIFY(run({"export", "exported"}).status == 0);
    QImage skirt = QImage(path("exported/skirt2.png")).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!skirt.isNull());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (const QRgb pixel = skirt.pixel(x, y); qAlpha(pixel) != 0)
                skirt.setPixel(x, y, qRgba(qBlue(pixel), qRed(pixel), qGreen(pixel), 255));
        }
    }
    draw("drawn/skirt2.png", skirt);
    const QMap<QString, QByteArray> before = contentsOf(path("vamu"));
    QVERIFY(run({"build", "drawn"}).status == 0);
    const QMap<QString, QByteArray> after = contentsOf(path("vamu"));

    const QImage ours(QStringLiteral(DOLLSHOP_SOURCE_DIR "/vamu/sk2.bmp"));
    const QImage made(path("vamu/sk2.bmp"));
    QCOMPARE(made.size(), ours.size());
    QCOMPARE(made.pixel(0, 0), ours.pixel(0, 0));
    QCOMPARE(garmentOnCard(made), garmentOnCard(ours));
    for (const QString &name : before.keys()) {
        if (name != QStringLiteral("sk2.bmp") && name != QStringLiteral("skirt2.bmp"))
            QVERIFY2(after.value(name) == before.value(name), qPrintable(name));
    }
}

// Our longest skirt shortened, the others of its kind grow on their cards with it: every thumbnail of the category is
// made anew at one scale, larger than before.
void WardrobeToolTest::categoryScaleFollowsItsGarments()
{
    QVERIFY(run({"export", "exported"}).status == 0);
    QImage skirt = QImage(path("exported/skirt6.png")).convertToFormat(QImage::Format_ARGB32);
    TBitmap longest;
    longest.LoadFromFile(path("vamu/skirt6.bmp").toStdString());
    const QRect whole = garmentOnSheet(longest);
    paint(skirt, QRect(QPoint(0, whole.center().y()), QPoint(kWidth - 1, kHeight - 1)), qRgba(0, 0, 0, 0));
    draw("drawn/skirt6.png", skirt);
    QVERIFY(run({"build", "drawn"}).status == 0);

    // The card's garment is the sheet's scaled, with a line of one pixel round it.
    const auto scaleOf = [&](const QString &folder, int item) {
        TBitmap layer;
        layer.LoadFromFile(path(folder + QStringLiteral("/skirt%1.bmp").arg(item)).toStdString());
        const QRect sheet = garmentOnSheet(layer);
        const QRect card = garmentOnCard(QImage(path(folder + QStringLiteral("/sk%1.bmp").arg(item))));
        return std::pair {double(card.width() - 2) / sheet.width(), double(card.height() - 2) / sheet.height()};
    };
    const double scale = scaleOf("vamu", 5).second;
    QVERIFY2(scale > scaleOf("vamu.old", 6).second * 1.2, qPrintable(QString::number(scale)));
    for (int item = 1; item <= 7; ++item) {
        const auto [across, down] = scaleOf("vamu", item);
        QVERIFY2(std::abs(across - scale) < 0.03 && std::abs(down - scale) < 0.03,
                 qPrintable(QStringLiteral("skirt %1 at %2 × %3, not %4").arg(item).arg(across).arg(down).arg(scale)));
    }
}

void WardrobeToolTest::refusesWhatCannotBeWorn_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("message");
    const QImage skirt = softSkirt();
    QImage doll(kWidth, kHeight, QImage::Format_ARGB32);
    doll.fill(qRgba(200, 180, 160, 255));
    QImage seeThroughDoll = doll;
    seeThroughDoll.setPixel(10, 20, qRgba(200, 180, 160, 200));
    QImage wrongSize = blank(200, 500);
    paint(wrongSize, QRect(50, 200, 40, 40), qRgba(1, 2, 3, 255));
    QImage faint = blank();
    paint(faint, QRect(70, 250, 90, 90), qRgba(40, 120, 200, 127));
    QImage onTheKey = skirt;
    onTheKey.setPixel(1, 1, qRgba(40, 120, 200, 255));
    QImage pieces = blank();
    paint(pieces, QRect(QPoint(70, 250), QPoint(160, 300)), qRgba(40, 120, 200, 255));
    paint(pieces, QRect(QPoint(70, 330), QPoint(80, 340)), qRgba(40, 120, 200, 255));

    QTest::newRow("not a picture") << Files {{"skirt3.png", "a drawing? no"}}
                                   << "error: drawn/skirt3.png cannot be read as a picture \\(.+\\)";
    QTest::newRow("a garment of another size")
        << Files {{"skirt3.png", pngBytes(wrongSize)}}
        << "error: drawn/skirt3.png is 200 × 500 pixels, where the doll and every garment are 231 × 560";
    QTest::newRow("a doll that lets the last outfit through")
        << Files {{"doll.png", pngBytes(seeThroughDoll)}} << "error: drawn/doll.png: pixel \\(10, 20\\) is not opaque";
    QTest::newRow("a name the game does not know")
        << Files {{"skrit3.png", pngBytes(skirt)}}
        << "error: drawn/skrit3.png: no picture of the game has this name; did you mean skirt3.png\\?";
    QTest::newRow("the doll twice") << Files {{"doll.png", pngBytes(doll)}, {"vamu.png", pngBytes(doll)}}
                                    << "error: drawn/doll.png and drawn/vamu.png are both the doll";
    QTest::newRow("nothing drawn") << Files {{"skirt3.png", pngBytes(faint)}}
                                   << "error: drawn/skirt3.png: nothing is drawn";
    QTest::newRow("drawn where the key colour is taken from")
        << Files {{"skirt3.png", pngBytes(onTheKey)}} << "error: drawn/skirt3.png: pixel \\(1, 1\\) is drawn";
    QTest::newRow("a garment in pieces")
        << Files {{"skirt3.png", pngBytes(pieces)}}
        << "error: drawn/skirt3.png: the garment comes apart in 2 pieces of 4641 and 121 pixels, where it is one "
           "piece, first at \\(70, 330\\)";
}

// A drawing the game cannot wear is refused, naming the file and the pixel, and the wardrobe is left byte for byte
// as it was: nothing beside it, nothing kept as old, no preview.
void WardrobeToolTest::refusesWhatCannotBeWorn()
{
    QFETCH(Files, files);
    QFETCH(QString, message);
    for (auto file = files.begin(); file != files.end(); ++file) {
        QFile drawing(path("drawn/" + file.key()));
        QVERIFY(drawing.open(QIODevice::WriteOnly) && drawing.write(file.value()) == file.value().size());
    }
    const QMap<QString, QByteArray> before = contentsOf(path("vamu"));
    const Run built = run({"build", "drawn"});
    QCOMPARE(built.status, 2);
    QVERIFY2(built.err.contains(QRegularExpression(message)), qPrintable(built.err));
    QVERIFY(contentsOf(path("vamu")) == before);
    QCOMPARE(QDir(path(".")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"drawn", "vamu"}));
}

void WardrobeToolTest::warnsOfWhatDoesNotFit_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QImage>("drawing");
    QTest::addColumn<QString>("message");
    QImage overHand = blank();
    paint(overHand, QRect(QPoint(25, 280), QPoint(65, 325)), qRgba(200, 30, 90, 255));
    QImage overBrows = blank();
    paint(overBrows, QRect(QPoint(70, 20), QPoint(160, 95)), qRgba(200, 30, 90, 255));
    QImage narrow = blank();
    paint(narrow, QRect(QPoint(105, 250), QPoint(125, 340)), qRgba(200, 30, 90, 255));
    QTest::newRow("a hat over her hand") << "hat1.png" << overHand
                                         << "warning: hat1: a garment covers a hand, first at \\(\\d+, \\d+\\)";
    QTest::newRow("a hat over her brows")
        << "hat2.png" << overBrows
        << "warning: drawn/hat2.png: the hat comes down to her brows \\(rows \\d+ to \\d+ are her eyes, her brows "
           "and the fringe above them\\), first at \\(\\d+, \\d+\\)";
    QTest::newRow("a skirt beside her underwear")
        << "skirt4.png" << narrow << "warning: skirt4: her underwear shows beside the skirt, first at \\(\\d+, \\d+\\)";
}

// What does not fit is said, naming the outfit and its first pixel, and built all the same; under --strict it is an
// error that leaves the wardrobe as it was.
void WardrobeToolTest::warnsOfWhatDoesNotFit()
{
    QFETCH(QString, file);
    QFETCH(QImage, drawing);
    QFETCH(QString, message);
    draw("drawn/" + file, drawing);
    const QMap<QString, QByteArray> before = contentsOf(path("vamu"));
    const QRegularExpression warned(QStringLiteral("(^|\n)") + message + QStringLiteral("\n"));

    const Run strict = run({"build", "--strict", "drawn"});
    QCOMPARE(strict.status, 1);
    QVERIFY2(strict.err.contains(warned), qPrintable(strict.err));
    QVERIFY(contentsOf(path("vamu")) == before);
    QVERIFY(!QFileInfo::exists(path("vamu.old")));

    const Run built = run({"build", "drawn"});
    QCOMPARE(built.status, 0);
    QVERIFY2(built.err.contains(warned), qPrintable(built.err));
    QVERIFY(contentsOf(path("vamu")) != before);
    QVERIFY(contentsOf(path("vamu.old")) == before);
}

// A build that fails after it has written much of the new wardrobe, here because the wardrobe it starts from lacks a
// thumbnail, leaves nothing of it behind.
void WardrobeToolTest::failingCopyLeavesNothingHalfWritten()
{
    QVERIFY(QFile::remove(path("vamu/h4.bmp")));
    draw("drawn/skirt3.png", softSkirt());
    const QMap<QString, QByteArray> before = contentsOf(path("vamu"));
    const Run built = run({"build", "drawn"});
    QCOMPARE(built.status, 2);
    QVERIFY2(built.err.contains(QStringLiteral("error: the wardrobe cannot be read: vamu/h4.bmp")),
             qPrintable(built.err));
    QVERIFY(contentsOf(path("vamu")) == before);
    QCOMPARE(QDir(path(".")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"drawn", "vamu"}));
}

// Our own wardrobe exported as drawings and built again draws exactly as before, and keeps our thumbnails.
void WardrobeToolTest::exportThenBuildDrawsAsBefore()
{
    const Run exported = run({"export", "exported"});
    QVERIFY2(exported.status == 0, qPrintable(exported.err));
    const QStringList drawings = QDir(path("exported")).entryList(QDir::Files);
    QCOMPARE(drawings.size(), 25);
    QVERIFY(drawings.contains("doll.png") && drawings.contains("skirt7.png") && drawings.contains("hat4.png"));
    const QImage doll = QImage(path("exported/doll.png")).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < doll.height(); ++y)
        for (int x = 0; x < doll.width(); ++x)
            QVERIFY(qAlpha(doll.pixel(x, y)) == 255);
    QCOMPARE(doll.convertToFormat(QImage::Format_RGB32), dressed("vamu", {}));
    QCOMPARE(QImage(path("exported/skirt1.png")).size(), QSize(kWidth, kHeight));

    const Run built = run({"build", "exported", "--into", "rebuilt"});
    QVERIFY2(built.status == 0, qPrintable(built.err));
    QVERIFY2(built.out.contains(QStringLiteral("25 drawings as before")), qPrintable(built.out));
    std::vector<wardrobe::Outfit> alone {{}};
    for (const wardrobe::Category &category : wardrobe::kCategories) {
        for (int item = 1; item <= category.items; ++item) {
            alone.emplace_back();
            alone.back()[category] = item;
        }
    }
    for (const wardrobe::Outfit &outfit : alone)
        QVERIFY(dressed("rebuilt", outfit) == dressed("vamu", outfit));
    const QMap<QString, QByteArray> ours = contentsOf(path("vamu"));
    const QMap<QString, QByteArray> rebuilt = contentsOf(path("rebuilt"));
    for (const wardrobe::Category &category : wardrobe::kCategories) {
        for (int item = 1; item <= category.items; ++item) {
            const QString thumbnail = QString::fromUtf8(wardrobe::fileName(category.thumbnails[item - 1]));
            QVERIFY2(rebuilt.value(thumbnail) == ours.value(thumbnail), qPrintable(thumbnail));
        }
    }

    // Exported again into the same folder, nothing a child drew there is lost.
    const QMap<QString, QByteArray> drawn = contentsOf(path("exported"));
    const Run again = run({"export", "exported"});
    QCOMPARE(again.status, 2);
    QVERIFY2(again.err.contains(QStringLiteral("is there already")), qPrintable(again.err));
    QVERIFY(contentsOf(path("exported")) == drawn);
}

// The wardrobe built over keeps the one before it as .old, and the preview beside it wears every new garment, the
// bare doll first; the preview command draws the same sheet.
void WardrobeToolTest::previousWardrobeKeptAndNewOnesPreviewed()
{
    const QMap<QString, QByteArray> ours = contentsOf(path("vamu"));
    constexpr QRgb kHatColour = 0xFFC81E5A;
    QImage hat = blank();
    paint(hat, QRect(QPoint(80, 20), QPoint(150, 55)), kHatColour);
    draw("drawn/hat1.png", hat);
    draw("drawn/skirt3.png", softSkirt());
    QVERIFY(run({"build", "drawn"}).status == 0);
    QVERIFY(contentsOf(path("vamu.old")) == ours);
    const QMap<QString, QByteArray> first = contentsOf(path("vamu"));

    const QImage sheet = QImage(path("vamu-preview.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!sheet.isNull());
    QCOMPARE(sheet.copy(8, 8, kWidth, kHeight), dressed("vamu", {}));
    bool hatWorn = false;
    bool skirtWorn = false;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            hatWorn = hatWorn || sheet.pixel(x, y) == kHatColour;
            skirtWorn = skirtWorn || sheet.pixel(x, y) == qRgb(40, 120, 200);
        }
    }
    QVERIFY(hatWorn && skirtWorn);
    QVERIFY(run({"preview", "-o", "sheet.png"}).status == 0);
    QCOMPARE(QImage(path("sheet.png")).convertToFormat(QImage::Format_RGB32), sheet);

    draw("drawn/skirt3.png", manyColouredSkirt());
    QVERIFY(run({"build", "drawn"}).status == 0);
    QVERIFY(contentsOf(path("vamu.old")) == first);
}

void WardrobeToolTest::speaksTheUsersLanguage_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("russian");
    QTest::newRow("a Russian locale") << QStringList {"LANG=ru_RU.UTF-8"} << true;
    QTest::newRow("Russian messages in an English locale")
        << QStringList {"LANG=en_GB.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"} << true;
    QTest::newRow("LC_ALL over a Russian locale") << QStringList {"LANG=ru_RU.UTF-8", "LC_ALL=C.UTF-8"} << false;
    QTest::newRow("an English locale") << QStringList {"LANG=en_GB.UTF-8"} << false;
}

void WardrobeToolTest::speaksTheUsersLanguage()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, russian);
    draw("drawn/skrit3.png", softSkirt());
    const Run built = run({"build", "drawn"}, environment);
    QCOMPARE(built.status, 2);
    const QString refused = russian
        ? QStringLiteral("ошибка: drawn/skrit3.png: в игре нет картинки с таким именем; может быть, skirt3.png?")
        : QStringLiteral("error: drawn/skrit3.png: no picture of the game has this name; did you mean skirt3.png?");
    QVERIFY2(built.err.contains(refused), qPrintable(built.err));
    const Run help = run({"--help"}, environment);
    QVERIFY(help.out.startsWith(russian ? QStringLiteral("Использование: dollshop-wardrobe")
                                        : QStringLiteral("Usage: dollshop-wardrobe")));
}

void WardrobeToolTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    QTest::newRow("help") << QStringList {"build", "--help"} << 0 << "^Usage: dollshop-wardrobe COMMAND";
    QTest::newRow("version") << QStringList {"--version"} << 0 << "^dollshop-wardrobe \\d+\\.\\d+\\.\\d+\n$";
    QTest::newRow("nothing") << QStringList {} << 2 << "^Usage: dollshop-wardrobe COMMAND";
    QTest::newRow("an unknown command") << QStringList {"dress"} << 2 << "error: unknown command «dress»";
    QTest::newRow("build without its folder") << QStringList {"build"} << 2 << "error: build needs a folder";
    QTest::newRow("two folders") << QStringList {"build", "a", "b"} << 2 << "error: build takes one folder, and b";
    QTest::newRow("another command's option")
        << QStringList {"export", "out", "--into", "x"} << 2 << "error: --into is not an option of export";
    QTest::newRow("an option without its value")
        << QStringList {"check", "--from"} << 2 << "error: --from needs a value";
    QTest::newRow("preview without its sheet") << QStringList {"preview"} << 2 << "error: preview needs -o";
    QTest::newRow("a wardrobe that is not there")
        << QStringList {"check", "--from", "nowhere"} << 2 << "error: the wardrobe cannot be read: nowhere/vamu.bmp";
    QTest::newRow("check of ours") << QStringList {"check"} << 0 << "outfits";
}

void WardrobeToolTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, said);
    const Run tool = run(arguments);
    QCOMPARE(tool.status, status);
    QVERIFY2((tool.out + tool.err).contains(QRegularExpression(said)), qPrintable(tool.out + tool.err));
}

// The README's three steps, run as written there with a garment repainted between them, give a wardrobe that wears
// the painting.
void WardrobeToolTest::readmeStepsWork()
{
    QFile readme(QStringLiteral(DOLLSHOP_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(readme.readAll());
    const QRegularExpressionMatch steps
        = QRegularExpression(QStringLiteral("## Make your own wardrobe\n.*?```sh\n(.*?)```"),
                             QRegularExpression::DotMatchesEverythingOption)
              .match(text);
    QVERIFY2(steps.hasMatch(), "the README has no steps to make a wardrobe");
    QStringList commands;
    for (const QString &line : steps.captured(1).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("dollshop-wardrobe ")))
            commands << line;
    }
    QCOMPARE(commands.size(), 2);
    QVERIFY(commands[0].startsWith(QStringLiteral("dollshop-wardrobe export ")));
    QVERIFY(commands[1].startsWith(QStringLiteral("dollshop-wardrobe build ")));

    const QStringList exportWords = commands[0].split(QLatin1Char(' ')).mid(1);
    QCOMPARE(run(exportWords).status, 0);
    const QString drawings = exportWords.last();
    QImage skirt = QImage(path(drawings + "/skirt3.png")).convertToFormat(QImage::Format_ARGB32);
    paint(skirt, QRect(QPoint(100, 280), QPoint(130, 300)), qRgba(20, 160, 60, 255));
    draw(drawings + "/skirt3.png", skirt);
    QCOMPARE(run(commands[1].split(QLatin1Char(' ')).mid(1)).status, 0);
    QCOMPARE(dressed("vamu", {3, 0, 0, 0, 0}).pixel(115, 290), qRgb(20, 160, 60));
}

QTEST_GUILESS_MAIN(WardrobeToolTest)
#include "test_wardrobe_tool.moc"
