// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What every suite of windows shares: one application object, every box caught, the screen's pixel ratio.
#pragma once

#include "toolkit/application.h"
#include "toolkit/message_box.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QTest>

#include <functional>

// Colours read as hex when a comparison fails.
inline QString hex(unsigned int colour)
{
    return QString::number(colour, 16);
}

// The device pixel ratio the suite runs at: QT_SCALE_FACTOR as CTest sets it, else 1.
int deviceRatio();

// Why shown is not the logical picture scaled as a whole to deviceRatio(), each pixel a square block of
// exactly its colour; empty when it is.
QString pixelDoublingFault(const QPixmap &shown, const QImage &logical);

// Catches every box instead of showing it; each is answered at once, as if OK was pressed.
class BoxRecorder final : public BoxPresenter {
public:
    BoxRecorder() { setBoxPresenter(this); }
    ~BoxRecorder() override { setBoxPresenter(nullptr); }

    void present(const BoxRecord &box) override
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

// Every test binary runs under one application object, as the game does.
#define DOLLSHOP_TEST_MAIN(TestClass)                                                                                  \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        TApplication application;                                                                                      \
        Application->Initialize();                                                                                     \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
