// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the suites of dollshop-wardrobe share: a folder with a copy of our wardrobe in which the tool runs, drawings
// the tests paint themselves, and the doll of a built wardrobe as the game's compositor draws her.
#pragma once

#include "pictures/bitmap.h"
#include "wardrobe/catalogue.h"

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

inline constexpr int kWidth = 231;
inline constexpr int kHeight = 560;
inline constexpr QRgb kMagenta = 0xFFFF00FF;
// Our thumbnails' card.
inline constexpr QRgb kCard = 0xFFEEE8F2;

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// The suites' base: before each test, a new folder holding a copy of our wardrobe as vamu/ and an empty drawn/, where
// dollshop-wardrobe runs.
class WardrobeSuite : public QObject {
    Q_OBJECT

private slots:
    void init();

protected:
    // Runs dollshop-wardrobe in the folder, in English unless the environment ("NAME=value") says otherwise.
    Run run(const QStringList &arguments, const QStringList &environment = {}) const;
    QString path(const QString &name) const { return folder_->filePath(name); }
    void draw(const QString &name, const QImage &drawing) const;
    // The doll of the wardrobe in `folder` wearing the outfit, as the game composes her; null when a picture failed.
    QImage dressed(const QString &folder, const wardrobe::Outfit &outfit) const;

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

// A drawing as a paint program leaves it: see-through wherever nothing is painted.
QImage blank(int width = kWidth, int height = kHeight);
void paint(QImage &image, const QRect &area, QRgb colour);

// A skirt of a child's drawing: a body of one colour round her hips, a magenta flower on it, and soft rims of every
// opacity from nearly clear to nearly solid, as a brush leaves them.
QImage softSkirt();
// A skirt shaded in more colours than a palette holds.
QImage manyColouredSkirt();

// Every file below the folder, by its path there.
QMap<QString, QByteArray> contentsOf(const QString &folder);
QByteArray pngBytes(const QImage &image);

// The box of what differs from the card's colour inside its frame.
QRect garmentOnCard(const QImage &card);
// The box of what a garment picture does not key out.
QRect garmentOnSheet(const TBitmap &layer);
