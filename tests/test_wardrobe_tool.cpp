// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// dollshop-wardrobe's other commands and its manners, end to end on a copy of our wardrobe: our wardrobe exported
// and built back, the wardrobe kept and previewed, its language, its command line, and the README's three steps as
// written there.
#include "wardrobe_tool.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <vector>

// Each slot starts the tool as a process of its own through run() and judges it by exit status,
// printed text, the files it leaves and the doll that dressed() composes from them.
// WardrobeSuite::init() makes a new folder before every test, so the slots share no files and
// don't depend on their order. That folder is also the tool's working directory, so a relative
// name in the arguments means the same file as in path() or draw(). Each _data() slot fills a
// table whose rows QtTest hands one by one to the slot of the same name.
class WardrobeToolTest final : public WardrobeSuite {
    Q_OBJECT

private slots:
    void exportThenBuildDrawsAsBefore();
    void previousWardrobeKeptAndNewOnesPreviewed();
    void speaksTheUsersLanguage_data();
    void speaksTheUsersLanguage();
    void commandLine_data();
    void commandLine();
    void readmeStepsWork();
};

// Our own wardrobe exported as drawings and built again draws exactly as before, and keeps our thumbnails.
void WardrobeToolTest::exportThenBuildDrawsAsBefore()
{
    const Run exported = run({"export", "exported"});
    QVERIFY2(exported.status == 0, qPrintable(exported.err));
    const QStringList drawings = QDir(path("exported")).entryList(QDir::Files);
    // The count takes in doll.png, so 24 of the drawings are others.
    QCOMPARE(drawings.size(), 25);
    QVERIFY(drawings.contains("doll.png") && drawings.contains("skirt7.png") && drawings.contains("hat4.png"));
    // A picture without an alpha channel reads as 255 throughout after this conversion, so the
    // loop accepts it as solid.
    const QImage doll = QImage(path("exported/doll.png")).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < doll.height(); ++y)
        for (int x = 0; x < doll.width(); ++x)
            QVERIFY(qAlpha(doll.pixel(x, y)) == 255);
    // QImage's == is false for different formats, so the drawing is brought to the RGB32 that
    // dressed() returns.
    QCOMPARE(doll.convertToFormat(QImage::Format_RGB32), dressed("vamu", {}));
    // A garment is exported on the doll's full canvas, not cropped to itself, so that its place on
    // her is kept.
    QCOMPARE(QImage(path("exported/skirt1.png")).size(), QSize(kWidth, kHeight));

    // Building into another folder leaves vamu/ as it was, and the comparisons below need it as
    // their reference.
    const Run built = run({"build", "exported", "--into", "rebuilt"});
    QVERIFY2(built.status == 0, qPrintable(built.err));
    QVERIFY2(built.out.contains(QStringLiteral("25 drawings as before")), qPrintable(built.out));
    // The list starts with one empty outfit, the bare doll. The loops then add an outfit for each
    // garment with the other categories left empty, so no garment can hide a difference in
    // another.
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
            // Items count from 1, with 0 for nothing worn, while the thumbnails are indexed from
            // 0.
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
    // Read before the build, which replaces what is in vamu/.
    const QMap<QString, QByteArray> ours = contentsOf(path("vamu"));
    constexpr QRgb kHatColour = 0xFFC81E5A;
    QImage hat = blank();
    // Both corners belong to the rectangle: columns 80 to 150 and rows 20 to 55, so 71 by 36
    // pixels.
    paint(hat, QRect(QPoint(80, 20), QPoint(150, 55)), kHatColour);
    draw("drawn/hat1.png", hat);
    draw("drawn/skirt3.png", softSkirt());
    QVERIFY(run({"build", "drawn"}).status == 0);
    QVERIFY(contentsOf(path("vamu.old")) == ours);
    // The first build's own files, which the second build below has to move to vamu.old.
    const QMap<QString, QByteArray> first = contentsOf(path("vamu"));

    const QImage sheet = QImage(path("vamu-preview.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!sheet.isNull());
    QCOMPARE(sheet.copy(8, 8, kWidth, kHeight), dressed("vamu", {}));
    // The test leaves open where on the sheet a garment is worn and looks for its exact colour
    // anywhere; 40, 120, 200 is the body of softSkirt().
    bool hatWorn = false;
    bool skirtWorn = false;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            hatWorn = hatWorn || sheet.pixel(x, y) == kHatColour;
            skirtWorn = skirtWorn || sheet.pixel(x, y) == qRgb(40, 120, 200);
        }
    }
    QVERIFY(hatWorn && skirtWorn);
    // This has to run before the next build, while the wardrobe is still the one that the sheet
    // shows.
    QVERIFY(run({"preview", "-o", "sheet.png"}).status == 0);
    QCOMPARE(QImage(path("sheet.png")).convertToFormat(QImage::Format_RGB32), sheet);

    // A different skirt makes the second build differ from the first, and vamu.old must then hold
    // the first build, no longer our copy.
    draw("drawn/skirt3.png", manyColouredSkirt());
    QVERIFY(run({"build", "drawn"}).status == 0);
    QVERIFY(contentsOf(path("vamu.old")) == first);
}

void WardrobeToolTest::speaksTheUsersLanguage_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("russian");
    QTest::newRow("a Russian locale") << QStringList {"LANG=ru_RU.UTF-8"} << true;
    // LC_MESSAGES outranks LANG, and LC_ALL in the next row outranks both. run() clears all three
    // before it applies a row, so the tester's own locale has no say.
    QTest::newRow("Russian messages in an English locale")
        << QStringList {"LANG=en_GB.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"} << true;
    QTest::newRow("LC_ALL over a Russian locale") << QStringList {"LANG=ru_RU.UTF-8", "LC_ALL=C.UTF-8"} << false;
    QTest::newRow("an English locale") << QStringList {"LANG=en_GB.UTF-8"} << false;
}

void WardrobeToolTest::speaksTheUsersLanguage()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, russian);
    // The swapped letters in skrit3 are needed: spelt correctly, the name would be known and there
    // would be no refusal to read.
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

// The last column is a regular expression, searched for in standard output followed by standard
// error. A leading ^ therefore means that nothing at all is printed before the match.
void WardrobeToolTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    QTest::newRow("help") << QStringList {"build", "--help"} << 0 << "^Usage: dollshop-wardrobe COMMAND";
    // Anchored at both ends, this also requires standard error to be empty.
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
    // The dot has to match line breaks for the pattern to get from the heading to the code block.
    // The lazy quantifiers stop at the first sh block and at its first closing fence.
    const QRegularExpressionMatch steps
        = QRegularExpression(QStringLiteral("## Make your own wardrobe\n.*?```sh\n(.*?)```"),
                             QRegularExpression::DotMatchesEverythingOption)
              .match(text);
    QVERIFY2(steps.hasMatch(), "the README has no steps to make a wardrobe");
    QStringList commands;
    // Only the lines that call the tool are kept. The step between them, the painting, is done by
    // the test itself, hence two commands for three steps.
    for (const QString &line : steps.captured(1).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("dollshop-wardrobe ")))
            commands << line;
    }
    QCOMPARE(commands.size(), 2);
    QVERIFY(commands[0].startsWith(QStringLiteral("dollshop-wardrobe export ")));
    QVERIFY(commands[1].startsWith(QStringLiteral("dollshop-wardrobe build ")));

    // The program's name is dropped because run() supplies it. Words are split at single spaces
    // with no shell quoting, so the README's commands must do without quotes and doubled spaces.
    const QStringList exportWords = commands[0].split(QLatin1Char(' ')).mid(1);
    QCOMPARE(run(exportWords).status, 0);
    // The export command must end with its folder, since the painting below goes into the folder
    // named by the last word.
    const QString drawings = exportWords.last();
    QImage skirt = QImage(path(drawings + "/skirt3.png")).convertToFormat(QImage::Format_ARGB32);
    paint(skirt, QRect(QPoint(100, 280), QPoint(130, 300)), qRgba(20, 160, 60, 255));
    draw(drawings + "/skirt3.png", skirt);
    QCOMPARE(run(commands[1].split(QLatin1Char(' ')).mid(1)).status, 0);
    // The point 115, 290 is the middle of the painted patch, columns 100 to 130 and rows 280 to
    // 300, and the outfit wears only the third skirt.
    QCOMPARE(dressed("vamu", {3, 0, 0, 0, 0}).pixel(115, 290), qRgb(20, 160, 60));
}

// A QCoreApplication is enough here, since QImage, unlike QPixmap, needs no display.
QTEST_GUILESS_MAIN(WardrobeToolTest)
#include "test_wardrobe_tool.moc"
