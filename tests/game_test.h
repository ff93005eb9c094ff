// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the game's tests share: one application object, every box caught, and a folder of pictures.
#pragma once

#include "toolkit/application.h"
#include "toolkit/message_box.h"

#include <QDir>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Colours read as hex when a comparison fails.
inline QString hex(unsigned int colour)
{
    return QString::number(colour, 16);
}

// The device pixel ratio the suite runs at: QT_SCALE_FACTOR as CTest sets it, else 1.
int DeviceRatio();

// Why shown is not the logical picture scaled as a whole to DeviceRatio(), each pixel a square block of
// exactly its colour; empty when it is.
QString PixelDoublingFault(const QPixmap &shown, const QImage &logical);

// Catches every box instead of showing it; each is answered at once, as if OK was pressed.
class BoxRecorder final : public BoxPresenter {
public:
    BoxRecorder() { SetBoxPresenter(this); }
    ~BoxRecorder() override { SetBoxPresenter(nullptr); }

    void Present(const BoxRecord &box) override
    {
        boxes.append(box);
        if (onBox)
            onBox(box);
    }

    QStringList texts() const
    {
        QStringList all;
        for (const BoxRecord &box : boxes)
            all << box.text;
        return all;
    }

    QList<BoxRecord> boxes;
    std::function<void(const BoxRecord &)> onBox;
};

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

// Every test binary runs under one application object, as the game does.
#define DOLLSHOP_TEST_MAIN(TestClass)                                                                                  \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        TApplication application;                                                                                      \
        Application->Initialize();                                                                                     \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
