// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the game's tests share: the pixel ratio, a folder of pictures as the current folder.
#include "game_test.h"

#include <QFile>

int DeviceRatio()
{
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariableIntValue("QT_SCALE_FACTOR") : 1;
}

QString PixelDoublingFault(const QPixmap &shown, const QImage &logical)
{
    const int ratio = DeviceRatio();
    if (shown.devicePixelRatio() != ratio)
        return QStringLiteral("shown at ratio %1, not %2").arg(shown.devicePixelRatio()).arg(ratio);
    const QImage image = shown.toImage().convertToFormat(QImage::Format_RGB32);
    if (image.size() != logical.size() * ratio)
        return QStringLiteral("shown %1 x %2 pixels").arg(image.width()).arg(image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != (logical.pixel(x / ratio, y / ratio) | 0xFF000000))
                return QStringLiteral("pixel %1, %2 is %3, not %4 of %5, %6")
                    .arg(x)
                    .arg(y)
                    .arg(hex(image.pixel(x, y)), hex(logical.pixel(x / ratio, y / ratio)))
                    .arg(x / ratio)
                    .arg(y / ratio);
    return {};
}

AssetFolder::AssetFolder() : previous_(QDir::currentPath())
{
    if (!dir_.isValid() || !QDir(dir_.path()).mkdir(QStringLiteral("vamu")))
        qFatal("cannot make a picture folder");
    QDir::setCurrent(dir_.path());
}

AssetFolder::~AssetFolder()
{
    QDir::setCurrent(previous_);
}

void AssetFolder::remove(const QString &name) const
{
    QFile::remove(path(name));
}

void AssetFolder::copyArtwork() const
{
    const QDir artwork(QStringLiteral(DOLLSHOP_SOURCE_DIR "/vamu"));
    for (const QString &name : artwork.entryList({QStringLiteral("*.bmp")}, QDir::Files))
        QFile::copy(artwork.filePath(name), path(QStringLiteral("vamu/") + name));
}
