// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Composes every outfit the game can show from the committed pictures and checks that the garments fit.
#include "body.h"
#include "doll.h"
#include "drawing.h"
#include "geometry.h"
#include "outfits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = art::kBody.sheetWidth;
constexpr int kHeight = art::kBody.sheetHeight;
// A run of the doll this thin between two garments reads as a gap in the drawing, not as the doll.
constexpr int kSliver = 3;
constexpr std::size_t kOutfitsShownPerRule = 10;
// Hats sit on her hair: between a hat and her brows at least this many rows of fringe show.
constexpr int kFringeUnderHat = 4;

int xOf(int index)
{
    return index % kWidth;
}
int yOf(int index)
{
    return index / kWidth;
}
int footOf(int x)
{
    return x < art::kBody.axis ? 0 : 1;
}

struct Fault {
    std::string rule;
    std::string detail;  // which garments, where the rule alone does not say
    int x;
    int y;
};

// A garment at fault by itself, whatever else she wears.
struct GarmentFault {
    std::string garment;  // "skirt 7"
    Fault fault;
};

// Where one garment layer is not the key colour, in reading order.
struct Cover {
    std::vector<int> pixels;
    QRect box;
    int lastRowAtAxis = -1;  // a blouse's hem, measured down her middle
    // A shoe's leftmost and rightmost pixel in each row, for each foot; -1 where the row is empty.
    std::vector<std::array<std::array<int, 2>, 2>> spans;
};

Cover coverOf(const TBitmap &layer)
{
    Cover cover {{}, {}, -1, {}};
    cover.spans.assign(kHeight, {{{-1, -1}, {-1, -1}}});
    // A picture smaller than the doll covers only its own area.
    for (int y = 0; y < std::min(kHeight, layer.Height()); ++y) {
        for (int x = 0; x < std::min(kWidth, layer.Width()); ++x) {
            if (layer.Pixel(x, y) == layer.TransparentColor) {
                continue;
            }
            cover.pixels.push_back(y * kWidth + x);
            cover.box |= QRect(x, y, 1, 1);
            if (x == static_cast<int>(art::kBody.axis)) {
                cover.lastRowAtAxis = y;
            }
            auto &span = cover.spans[static_cast<std::size_t>(y)][static_cast<std::size_t>(footOf(x))];
            span[0] = span[0] < 0 ? x : span[0];
            span[1] = x;
        }
    }
    return cover;
}

std::vector<int> pixelsOf(const std::vector<std::uint8_t> &mask)
{
    std::vector<int> pixels;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i]) {
            pixels.push_back(static_cast<int>(i));
        }
    }
    return pixels;
}

class FitCheck {
public:
    explicit FitCheck(const outfits::Wardrobe &wardrobe) : wardrobe_(wardrobe)
    {
        for (const wardrobe::Category &category : wardrobe::kCategories) {
            auto &items = covers_[category.code];
            for (int item = 1; item <= category.items; ++item) {
                items.push_back(coverOf(wardrobe.layer(category.code, item)));
            }
        }
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                base_.push_back(0xFF000000u | wardrobe.base().Pixel(x, y));
            }
        }
        hands_ = pixelsOf(art::sheetMask(art::palm(art::Side::Left).united(art::palm(art::Side::Right))));
        const art::BodyTable &b = art::kBody;
        const QPainterPath underChin = art::rect(b.axis - 24, b.faceCentre.y() + b.faceRy + 1, b.axis + 24, b.shoulderY)
                                           .subtracted(art::face())
                                           .subtracted(art::hair());
        underChin_ = pixelsOf(art::sheetMask(underChin));
        body_ = art::sheetMask(art::neck().united(art::torso()));
        const std::vector<int> eyes = pixelsOf(art::sheetMask(art::eyesAndBrows()));
        eyeRows_ = {yOf(eyes.front()) - kFringeUnderHat, yOf(eyes.back())};
        doll_.SetSize(kWidth, kHeight, clWhite);
        owner_.resize(static_cast<std::size_t>(kWidth * kHeight));
    }

    std::vector<Fault> check(const wardrobe::Outfit &outfit)
    {
        wardrobe_.compose(outfit, doll_);
        std::fill(owner_.begin(), owner_.end(), 0);
        for (const wardrobe::Category *category : wardrobe::kLayerOrder) {
            if (const Cover *cover = worn(outfit, category->code)) {
                for (int i : cover->pixels) {
                    owner_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(category->code);
                }
            }
        }
        std::vector<Fault> faults;
        for (auto rule : {&FitCheck::skirtBesideBlouse, &FitCheck::sockBesideShoe, &FitCheck::handCovered,
                          &FitCheck::sliver, &FitCheck::hairUnderChin}) {
            if (std::optional<Fault> fault = (this->*rule)(outfit)) {
                faults.push_back(*fault);
            }
        }
        return faults;
    }

    // Faults of single garments: one that comes apart, a hat down on her brows.
    std::vector<GarmentFault> garmentFaults() const
    {
        std::vector<GarmentFault> faults;
        for (const wardrobe::Category &category : wardrobe::kCategories) {
            for (int item = 1; item <= category.items; ++item) {
                const Cover &cover = covers_.at(category.code).at(static_cast<std::size_t>(item - 1));
                const std::string garment = outfits::garmentWord(category) + " " + std::to_string(item);
                if (std::optional<Fault> fault = inPieces(category, cover)) {
                    faults.push_back({garment, *fault});
                }
                if (category.code == wardrobe::kHeadwear) {
                    if (std::optional<Fault> fault = hatOnBrows(cover)) {
                        faults.push_back({garment, *fault});
                    }
                }
            }
        }
        return faults;
    }

private:
    // No part of a garment floats free: a skirt, a blouse or a hat is one piece, socks and shoes one a foot. Pieces
    // touch along a side of a pixel, not only at a corner.
    std::optional<Fault> inPieces(const wardrobe::Category &category, const Cover &cover) const
    {
        const bool pair = category.code == wardrobe::kSocks || category.code == wardrobe::kShoes;
        const std::size_t allowed = pair ? 2 : 1;
        std::vector<std::uint8_t> left(static_cast<std::size_t>(kWidth * kHeight));
        for (int i : cover.pixels) {
            left[static_cast<std::size_t>(i)] = 1;
        }
        struct Piece {
            int size;
            int first;
        };
        std::vector<Piece> pieces;
        std::vector<int> reached;
        for (int start : cover.pixels) {
            if (!left[static_cast<std::size_t>(start)]) {
                continue;
            }
            left[static_cast<std::size_t>(start)] = 0;
            reached.assign(1, start);
            for (std::size_t next = 0; next < reached.size(); ++next) {
                const int x = xOf(reached[next]);
                const int y = yOf(reached[next]);
                for (const auto &[nx, ny] : {std::pair {x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                    const auto i = static_cast<std::size_t>(ny * kWidth + nx);
                    if (nx >= 0 && ny >= 0 && nx < kWidth && ny < kHeight && left[i]) {
                        left[i] = 0;
                        reached.push_back(static_cast<int>(i));
                    }
                }
            }
            pieces.push_back({static_cast<int>(reached.size()), start});
        }
        if (pieces.size() <= allowed) {
            return {};
        }
        std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.size > b.size; });
        std::string sizes;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            sizes += (i == 0 ? "" : i + 1 == pieces.size() ? " and " : ", ") + std::to_string(pieces[i].size);
        }
        const std::string word = outfits::garmentWord(category);
        const std::string whole = pair ? word + " are one piece a foot" : "a " + word + " is one piece";
        const int stray = pieces[allowed].first;
        return Fault {"the garment comes apart",
                      " in " + std::to_string(pieces.size()) + " pieces of " + sizes + " pixels, where " + whole,
                      xOf(stray), yOf(stray)};
    }

    // Hats sit on her hair above her brows: none comes down to the rows of her eyes and brows, nor to the fringe
    // just above them.
    std::optional<Fault> hatOnBrows(const Cover &cover) const
    {
        for (int i : cover.pixels) {
            if (yOf(i) >= eyeRows_.first && yOf(i) <= eyeRows_.second) {
                return Fault {"the hat comes down to her brows",
                              " (rows " + std::to_string(eyeRows_.first) + " to " + std::to_string(eyeRows_.second)
                                  + " are her eyes, her brows and the fringe above them)",
                              xOf(i), yOf(i)};
            }
        }
        return {};
    }

    const Cover *worn(const wardrobe::Outfit &outfit, int code) const
    {
        const int item = outfit[*wardrobe::findCategory(code)];
        return item == 0 ? nullptr : &covers_.at(code).at(static_cast<std::size_t>(item - 1));
    }

    int owner(int x, int y) const { return owner_[static_cast<std::size_t>(y * kWidth + x)]; }

    // Every blouse hem covers the top of every skirt: no skirt shows beside a blouse above its hem.
    std::optional<Fault> skirtBesideBlouse(const wardrobe::Outfit &outfit) const
    {
        const Cover *skirt = worn(outfit, wardrobe::kSkirts);
        const Cover *blouse = worn(outfit, wardrobe::kBlouses);
        if (!skirt || !blouse) {
            return {};
        }
        for (int i : skirt->pixels) {
            if (yOf(i) <= blouse->lastRowAtAxis && owner(xOf(i), yOf(i)) == wardrobe::kSkirts) {
                return Fault {"the skirt shows beside the blouse above its hem", "", xOf(i), yOf(i)};
            }
        }
        return {};
    }

    // Shoes cover the sock feet: in a row where a shoe is, no sock shows to either side of it.
    std::optional<Fault> sockBesideShoe(const wardrobe::Outfit &outfit) const
    {
        const Cover *socks = worn(outfit, wardrobe::kSocks);
        const Cover *shoes = worn(outfit, wardrobe::kShoes);
        if (!socks || !shoes) {
            return {};
        }
        for (int i : socks->pixels) {
            const int x = xOf(i);
            const int y = yOf(i);
            const auto &span = shoes->spans[static_cast<std::size_t>(y)][static_cast<std::size_t>(footOf(x))];
            if (span[0] >= 0 && (x < span[0] || x > span[1]) && owner(x, y) == wardrobe::kSocks) {
                return Fault {"a sock shows beside the shoe", "", x, y};
            }
        }
        return {};
    }

    // No garment covers or cuts a hand: her hands look as the base picture draws them.
    std::optional<Fault> handCovered(const wardrobe::Outfit &) const
    {
        const std::uint32_t *pixels = doll_.Bits();
        for (int i : hands_) {
            if (pixels[i] != base_[static_cast<std::size_t>(i)]) {
                return Fault {"a garment covers a hand", "", xOf(i), yOf(i)};
            }
        }
        return {};
    }

    // Between two different garments the doll shows either clearly or not at all, never as a thin line.
    std::optional<Fault> sliver(const wardrobe::Outfit &outfit) const
    {
        std::vector<const Cover *> worn;
        for (int code = 1; code <= static_cast<int>(wardrobe::kCategories.size()); ++code) {
            if (const Cover *cover = this->worn(outfit, code)) {
                worn.push_back(cover);
            }
        }
        std::optional<Fault> first;
        const auto note = [&](int x, int y, int before, int after) {
            if (!first || y < first->y || (y == first->y && x < first->x)) {
                first = Fault {"a sliver of the doll shows between two garments",
                               " (the " + word(before) + " and the " + word(after) + ")", x, y};
            }
        };
        // A run along a row can only lie between two garments in rows that both reach, and one down a
        // column in columns that both reach.
        for (std::size_t i = 0; i < worn.size(); ++i) {
            for (std::size_t j = i + 1; j < worn.size(); ++j) {
                const QRect a = worn[i]->box;
                const QRect b = worn[j]->box;
                const QRect across = a.united(b);
                for (int y = std::max(a.top(), b.top()); y <= std::min(a.bottom(), b.bottom()); ++y) {
                    scan(
                        across.left(), across.right(), [&](int x) { return owner(x, y); },
                        [&](int x, int before, int after) { note(x, y, before, after); });
                }
                for (int x = std::max(a.left(), b.left()); x <= std::min(a.right(), b.right()); ++x) {
                    scan(
                        across.top(), across.bottom(), [&](int y) { return owner(x, y); },
                        [&](int y, int before, int after) { note(x, y, before, after); });
                }
            }
        }
        return first;
    }

    // Walks a line of pixels from `from` to `to` and reports each thin run of the doll between two garments.
    template <typename Owner, typename Report>
    static void scan(int from, int to, Owner ownerAt, Report report)
    {
        int last = -1;
        int lastOwner = 0;
        for (int i = from; i <= to; ++i) {
            const int here = ownerAt(i);
            if (here == 0) {
                continue;
            }
            const int gap = last < 0 ? 0 : i - last - 1;
            if (lastOwner != here && gap >= 1 && gap <= kSliver) {
                report(last + 1, lastOwner, here);
            }
            last = i;
            lastOwner = here;
        }
    }

    // Under the chin, between her locks, there is only her neck and shoulders: no hair, no wall.
    std::optional<Fault> hairUnderChin(const wardrobe::Outfit &) const
    {
        using namespace art::colours;
        const std::uint32_t *pixels = doll_.Bits();
        for (int i : underChin_) {
            if (owner_[static_cast<std::size_t>(i)] != 0) {
                continue;
            }
            const QRgb colour = pixels[i];
            if (!body_[static_cast<std::size_t>(i)] || colour == kHair || colour == kHairBorder || colour == kHairShine
                || colour == art::shadeTone(kHair) || colour == art::lightTone(kHair)) {
                return Fault {"hair or wall shows under the chin", "", xOf(i), yOf(i)};
            }
        }
        return {};
    }

    static std::string word(int code) { return outfits::garmentWord(*wardrobe::findCategory(code)); }

    const outfits::Wardrobe &wardrobe_;
    std::map<int, std::vector<Cover>> covers_;  // by category code, then item - 1
    std::vector<std::uint32_t> base_;
    std::vector<int> hands_;
    std::vector<int> underChin_;
    std::vector<std::uint8_t> body_;
    std::pair<int, int> eyeRows_;  // from the fringe just above her brows to her eyes' bottom row
    TBitmap doll_;
    std::vector<std::uint8_t> owner_;
};

}  // namespace

int main()
{
    try {
        const outfits::Wardrobe wardrobe;
        FitCheck fit(wardrobe);
        std::map<std::string, int> garmentsByRule;
        for (const GarmentFault &fault : fit.garmentFaults()) {
            ++garmentsByRule[fault.fault.rule];
            std::printf("%s: %s%s, first at (%d, %d)\n", fault.garment.c_str(), fault.fault.rule.c_str(),
                        fault.fault.detail.c_str(), fault.fault.x, fault.fault.y);
        }
        const std::vector<wardrobe::Outfit> all = outfits::everyOutfit();
        std::map<std::string, std::vector<std::pair<wardrobe::Outfit, Fault>>> outfitsByRule;
        for (const wardrobe::Outfit &outfit : all) {
            for (const Fault &fault : fit.check(outfit)) {
                outfitsByRule[fault.rule].emplace_back(outfit, fault);
            }
        }
        // The outfits with the fewest garments first: they show what is wrong most plainly.
        const auto garments = [](const wardrobe::Outfit &outfit) {
            return std::count_if(wardrobe::kCategories.begin(), wardrobe::kCategories.end(),
                                 [&](const wardrobe::Category &category) { return outfit[category] != 0; });
        };
        for (auto &[rule, faults] : outfitsByRule) {
            std::stable_sort(faults.begin(), faults.end(),
                             [&](const auto &a, const auto &b) { return garments(a.first) < garments(b.first); });
            for (std::size_t i = 0; i < std::min(faults.size(), kOutfitsShownPerRule); ++i) {
                const auto &[outfit, fault] = faults[i];
                std::printf("%s: %s%s, first at (%d, %d)\n", outfits::describe(outfit).c_str(), fault.rule.c_str(),
                            fault.detail.c_str(), fault.x, fault.y);
            }
        }
        for (const auto &[rule, count] : garmentsByRule) {
            std::printf("%d %s: %s\n", count, count == 1 ? "garment" : "garments", rule.c_str());
        }
        for (const auto &[rule, faults] : outfitsByRule) {
            std::printf("%zu outfits: %s\n", faults.size(), rule.c_str());
        }
        if (garmentsByRule.empty() && outfitsByRule.empty()) {
            std::printf("every garment is whole, every hat clear of her brows, and all %zu outfits fit\n", all.size());
            return 0;
        }
        return 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "dollshop_fit_check: %s\n", error.what());
        return 1;
    }
}
