// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the suites of dollshop-wardrobe share: a folder with a copy of our wardrobe in which the tool runs, drawings
// the tests paint themselves, and the doll of a built wardrobe as the game's compositor draws her.
#include "wardrobe_tool.h"

#include "wardrobe/compositor.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <string>
#include <vector>

// Sets up the folder, runs the tool in it, and turns files and pictures into values that can be
// compared. init() has to come first, because path(), draw(), run() and dressed() all go through
// folder_. dressed() reads a wardrobe with the compositor and not with the tool, so a build is
// judged independently of what the tool reports.
void WardrobeSuite::init()
{
    // Assigning the new folder destroys the one before it, which removes its files from the disk.
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    QVERIFY(QDir().mkpath(path("vamu")) && QDir().mkpath(path("drawn")));
    const QDir ours(QStringLiteral(DOLLSHOP_SOURCE_DIR "/vamu"));
    for (const QString &name : ours.entryList({QStringLiteral("*.bmp")}, QDir::Files))
        QVERIFY(QFile::copy(ours.filePath(name), path("vamu/" + name)));
}

void WardrobeSuite::draw(const QString &name, const QImage &drawing) const
{
    // A failed QVERIFY returns from draw() only: the test is marked as failed, but its caller runs
    // on.
    QVERIFY(drawing.save(path(name), "PNG"));
}

Run WardrobeSuite::run(const QStringList &arguments, const QStringList &environment) const
{
    QProcess tool;
    QProcessEnvironment settings = QProcessEnvironment::systemEnvironment();
    // A leftover LC_ALL or LC_MESSAGES would outrank the LANG set below.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        settings.remove(QString::fromLatin1(variable));
    settings.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // Split at the first equals sign only, so a value may contain others.
    for (const QString &setting : environment)
        settings.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    tool.setProcessEnvironment(settings);
    tool.setWorkingDirectory(folder_->path());
    tool.start(QStringLiteral(DOLLSHOP_WARDROBE_TOOL), arguments);
    // A tool that does not start, crashes or runs over two minutes gives the default Run, whose
    // status of -1 matches no status the tests expect.
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit)
        return {};
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

QImage WardrobeSuite::dressed(const QString &folder, const wardrobe::Outfit &outfit) const
{
    TBitmap doll;
    doll.SetSize(kWidth, kHeight, clWhite);
    wardrobe::BitmapDisplay display(doll);
    std::vector<std::string> failed;
    const wardrobe::Compositor compositor(
        display, [&](const std::string &file) { failed.push_back(file); }, path(folder).toStdString());
    compositor.redraw(outfit);
    // A doll with a picture missing is not handed out half dressed.
    if (!failed.empty())
        return {};
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, 0xFF000000 | doll.Pixel(x, y));
    return image;
}

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::transparent);
    return image;
}

void paint(QImage &image, const QRect &area, QRgb colour)
{
    // The colour replaces what was there, alpha included, with no blending; the right and bottom
    // edges are painted too.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            image.setPixel(x, y, colour);
}

QImage softSkirt()
{
    QImage skirt = blank();
    paint(skirt, QRect(QPoint(70, 250), QPoint(160, 345)), qRgba(40, 120, 200, 255));
    paint(skirt, QRect(QPoint(110, 290), QPoint(118, 298)), kMagenta);
    const int rim[] = {10, 60, 100, 127, 128, 160, 200, 250};
    // The body is 91 by 96 pixels, so this rim runs along the row just below it and the next one
    // down the column to its left. Its opacities 127 and 128 lie on either side of half.
    for (int i = 0; i < 91; ++i)
        skirt.setPixel(70 + i, 346, qRgba(40, 120, 200, rim[i % 8]));
    for (int i = 0; i < 96; ++i)
        skirt.setPixel(69, 250 + i, qRgba(250, 250, 250, rim[(i + 3) % 8]));
    // A see-through pixel keeps no colour of its own, whatever its colour channels say.
    skirt.setPixel(5, 5, qRgba(0, 255, 0, 0));
    return skirt;
}

QImage manyColouredSkirt()
{
    QImage skirt = blank();
    // Red is x and green is y - 200, so no two pixels share a colour: 91 times 96 gives 8736 of
    // them. Pixel 70, 250 becomes 70, 50, 92.
    for (int y = 250; y <= 345; ++y)
        for (int x = 70; x <= 160; ++x)
            skirt.setPixel(x, y, qRgba(x, y - 200, (x * y) % 256, 255));
    return skirt;
}

QMap<QString, QByteArray> contentsOf(const QString &folder)
{
    // Maps compare by name and bytes together, so an added, missing or changed file makes two
    // folders unequal.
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

QRect garmentOnCard(const QImage &card)
{
    // The box starts null and grows by union: differences at 3, 4 and 10, 7 give 8 by 4 pixels
    // from 3, 4. It stays null when nothing differs.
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
