// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The pictures of a wardrobe by name: the doll, and each garment and thumbnail of the game's catalogue.
#pragma once

#include "wardrobe/catalogue.h"

#include <QString>
#include <vector>

namespace maker {

enum class Kind { Doll, Garment, Thumbnail };

struct Picture {
    Kind kind;
    const wardrobe::Category *category;  // none for the doll
    int item;  // 1 upwards; 0 for the doll
    std::string gamePath;  // as the game reads it: "vamu/skirt3.bmp"

    // Its name without folder or ending, as a drawing of it is named: "skirt3".
    QString name() const;
};

// The doll, then for each category its garments and its thumbnails: every picture the game reads, once.
const std::vector<Picture> &pictures();

// The doll of export, which the game names vamu.
inline const QString kDollName = QStringLiteral("doll");

// The picture a drawing of that name is of: the doll for kDollName or the game's own name for her, else the garment or
// thumbnail of the game's name; none for any other name.
const Picture *pictureNamed(const QString &name);

// The name the user most likely meant, of those pictureNamed() knows: the fewest letters changed.
QString nearestName(const QString &name);

// The garment of a category's item.
const Picture &garment(const wardrobe::Category &category, int item);

}  // namespace maker
