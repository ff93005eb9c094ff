// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The doll as the player should see her, composed apart from the game, through Qt's own reader.
#include "reference_doll.h"

namespace {

QImage read(const QString &folder, std::string_view path)
{
    return QImage(folder + QLatin1Char('/') + QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())))
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage referenceDoll(const QString &folder, const wardrobe::Outfit &outfit)
{
    QImage doll = read(folder, wardrobe::kBasePicture);
    for (const wardrobe::Category *category : wardrobe::kLayerOrder) {
        if (outfit[*category] == 0)
            continue;
        const QImage layer = read(folder, wardrobe::layerPath(*category, outfit[*category]));
        if (doll.isNull() || layer.isNull())
            return {};
        const QRgb key = layer.pixel(1, 1);
        for (int y = 0; y < qMin(layer.height(), doll.height()); ++y)
            for (int x = 0; x < qMin(layer.width(), doll.width()); ++x)
                if (layer.pixel(x, y) != key)
                    doll.setPixel(x, y, layer.pixel(x, y));
    }
    return doll;
}
