// What the game's tests share: a folder of pictures as the current folder.
#include "game_test.h"

#include <QFile>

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
