// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the game's window suites share besides the toolkit's: a folder of pictures, the wardrobe's files, and the
// windows' fixture.
#pragma once

#include "colours.h"
#include "toolkit_test.h"
#include "wardrobe/catalogue.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class QPushButton;
class TImage;

// A fresh current folder holding an empty vamu/, as the game looks for its pictures.
class AssetFolder {
public:
    AssetFolder();
    ~AssetFolder();
    AssetFolder(const AssetFolder &) = delete;
    AssetFolder &operator=(const AssetFolder &) = delete;

    // name relative to the folder, such as "vamu/vamu.bmp"
    QString path(const QString &name) const { return dir_.filePath(name); }
    void remove(const QString &name) const;
    // Copies the game's own pictures into vamu/.
    void copyArtwork() const;

private:
    QTemporaryDir dir_;
    QString previous_;
};

// The files of a category's garments, named as the table names them, relative to the picture folder.
QString thumbnailFile(int code, int slot);
QString layerFile(int code, int item);
QString baseFile();

// Each garment has a colour of its own, so the doll shows which one she wears.
QRgb garmentColour(int code, int item);
// Where each category's garments sit on the sheet; every item of a category covers the same place.
QRect garmentPlace(int code);
// A layer picture of the doll display's size: the key colour everywhere but the garment's own rectangle.
QImage garmentSheet(const QRect &where, QRgb colour);

// The windows' tests: each test starts in a fresh picture folder with every box caught, and ends with every
// window gone. A suite whose init() does more calls this one's first.
class WindowTest : public QObject {
    Q_OBJECT

protected slots:
    void init();
    void cleanup();

protected:
    // A whole wardrobe in the folder: a sky-blue base, every thumbnail (small and not square) and every layer,
    // each garment in its own colour at its category's place.
    void writeWardrobe() const;
    // Creates and shows the shop window, as the game starts.
    void createShop();
    // Presses the category's button in the shop window, which opens a new assortment window.
    void open(int code);
    // Opens the category's window, clicks the slot (0: the take-off button) and closes the window again.
    void choose(int code, int slot);

    static QPushButton *categoryButton(const wardrobe::Category &category);
    static TImage *thumbnail(int slot);
    static QRgb dollPixel(QPoint point);
    static QRgb dollPixel(int x, int y) { return dollPixel(QPoint(x, y)); }

    std::unique_ptr<AssetFolder> folder_;
    std::unique_ptr<BoxRecorder> boxes_;
};
