// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The pictures of a wardrobe by name: the doll, and each garment and thumbnail of the game's catalogue.
#include "names.h"

#include <QFileInfo>
#include <algorithm>

namespace maker {

namespace {

// How many letters must be put in, taken out or changed to turn one name into the other.
int distance(const QString &a, const QString &b)
{
    // Two rows stand in for the full edit table: previous[j] is the distance from the letters of a
    // handled so far to the first j letters of b. The extra column for no letters keeps both rows
    // non-empty, even when b is empty.
    std::vector<int> previous(static_cast<std::size_t>(b.size() + 1));
    std::vector<int> current(previous.size());
    for (std::size_t j = 0; j < previous.size(); ++j)
        previous[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const auto at = static_cast<std::size_t>(j);
            // Case is ignored, so "SKIRT3" is at distance 0 from "skirt3", while "skrt3" is at 1.
            const int changed = previous[at - 1] + (a[i - 1].toLower() == b[j - 1].toLower() ? 0 : 1);
            current[at] = std::min({previous[at] + 1, current[at - 1] + 1, changed});
        }
        std::swap(previous, current);
    }
    // The swap has left the finished row in previous; with an empty a it is still the starting
    // row, which gives b.size().
    return previous.back();
}

}  // namespace

QString Picture::name() const
{
    return QFileInfo(QString::fromStdString(gamePath)).completeBaseName();
}

const std::vector<Picture> &pictures()
{
    // Built once, on the first call, and constant from then on, so the pointers and references
    // that pictureNamed() and garment() hand out stay valid.
    static const std::vector<Picture> all = [] {
        std::vector<Picture> list {{Kind::Doll, nullptr, 0, std::string(wardrobe::kBasePicture)}};
        for (const wardrobe::Category &category : wardrobe::kCategories) {
            for (int item = 1; item <= category.items; ++item)
                list.push_back({Kind::Garment, &category, item, wardrobe::layerPath(category, item)});
            for (int item = 1; item <= category.items; ++item) {
                // Items count from 1 but thumbnails from 0: item 3 takes slot 2.
                const auto slot = static_cast<std::size_t>(item - 1);
                list.push_back({Kind::Thumbnail, &category, item, std::string(category.thumbnails[slot])});
            }
        }
        return list;
    }();
    return all;
}

const Picture *pictureNamed(const QString &name)
{
    if (name == kDollName)
        return &pictures().front();
    // Compares exactly, case included, unlike distance().
    const auto found = std::ranges::find(pictures(), name, &Picture::name);
    return found == pictures().end() ? nullptr : &*found;
}

QString nearestName(const QString &name)
{
    QString nearest = kDollName;
    for (const Picture &picture : pictures()) {
        // A tie keeps the earlier picture, as only a strictly smaller distance replaces it.
        if (distance(name, picture.name()) < distance(name, nearest))
            nearest = picture.name();
    }
    return nearest;
}

const Picture &garment(const wardrobe::Category &category, int item)
{
    // The category is matched by address, so pass the element of kCategories itself, not a copy,
    // and an item from 1 to category.items: the result is dereferenced without a check for no
    // match.
    return *std::ranges::find_if(pictures(), [&](const Picture &picture) {
        return picture.kind == Kind::Garment && picture.category == &category && picture.item == item;
    });
}

}  // namespace maker
