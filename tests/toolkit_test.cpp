// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What every suite of windows shares: the screen's pixel ratio, and pictures shown at it.
#include "toolkit_test.h"

// Reads the pixel ratio from the environment and holds a shown pixmap against its logical picture,
// giving the first difference as text that a failing test can print.
int deviceRatio()
{
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariableIntValue("QT_SCALE_FACTOR") : 1;
}

QString pixelDoublingFault(const QPixmap &shown, const QImage &logical)
{
    const int ratio = deviceRatio();
    if (shown.devicePixelRatio() != ratio)
        return QStringLiteral("shown at ratio %1, not %2").arg(shown.devicePixelRatio()).arg(ratio);
    const QImage image = shown.toImage().convertToFormat(QImage::Format_RGB32);
    // Equal sizes keep x / ratio and y / ratio inside the logical picture below.
    if (image.size() != logical.size() * ratio)
        return QStringLiteral("shown %1 x %2 pixels").arg(image.width()).arg(image.height());
    // At ratio 2 the pixels 6, 4 to 7, 5 must all match logical pixel 3, 2, as the division rounds
    // down.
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
