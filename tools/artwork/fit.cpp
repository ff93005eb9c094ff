// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Whether the garments of a wardrobe fit: each layer is composed by the game once, and every outfit is then
// checked from where its layers lie, as the game would draw it.
#include "fit.h"

#include "body.h"
#include "doll.h"
#include "drawing.h"
#include "geometry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

namespace fit {

namespace {

constexpr int kWidth = art::kBody.sheetWidth;
constexpr int kHeight = art::kBody.sheetHeight;
// A run of the doll this thin between two garments reads as a gap in the drawing, not as the doll.
constexpr int kSliver = 3;
constexpr std::size_t kOutfitsShownPerRule = 10;
// Hats sit on her hair: between a hat and her brows at least this many rows of fringe show.
constexpr int kFringeUnderHat = 4;
constexpr std::uint32_t kOpaque = 0xFF000000;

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

// Where one garment layer is not the key colour, in reading order, and what it shows there.
struct Cover {
    std::vector<int> pixels;
    std::vector<std::uint32_t> colours;  // opaque, by sheet pixel; only those of pixels matter
    QRect box;
    int lastRowAtAxis = -1;  // a blouse's hem, measured down her middle
    // A shoe's leftmost and rightmost pixel in each row, for each foot; -1 where the row is empty.
    std::vector<std::array<std::array<int, 2>, 2>> spans;
    // Its pixels with none of its own to their right, and those with none below: only there can the doll
    // show between it and another garment.
    std::vector<int> rightEnds;
    std::vector<int> bottomEnds;
};

Cover coverOf(const TBitmap &layer)
{
    Cover cover;
    cover.colours.assign(static_cast<std::size_t>(kWidth * kHeight), 0);
    cover.spans.assign(kHeight, {{{-1, -1}, {-1, -1}}});
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(kWidth * kHeight));
    // A picture smaller than the doll covers only its own area.
    for (int y = 0; y < std::min(kHeight, layer.Height()); ++y) {
        for (int x = 0; x < std::min(kWidth, layer.Width()); ++x) {
            if (layer.Pixel(x, y) == layer.TransparentColor) {
                continue;
            }
            const int i = y * kWidth + x;
            cover.pixels.push_back(i);
            cover.colours[static_cast<std::size_t>(i)] = kOpaque | layer.Pixel(x, y);
            covered[static_cast<std::size_t>(i)] = 1;
            cover.box |= QRect(x, y, 1, 1);
            if (x == static_cast<int>(art::kBody.axis)) {
                cover.lastRowAtAxis = y;
            }
            auto &span = cover.spans[static_cast<std::size_t>(y)][static_cast<std::size_t>(footOf(x))];
            span[0] = span[0] < 0 ? x : span[0];
            span[1] = x;
        }
    }
    for (int i : cover.pixels) {
        if (xOf(i) + 1 < kWidth && !covered[static_cast<std::size_t>(i + 1)]) {
            cover.rightEnds.push_back(i);
        }
        if (yOf(i) + 1 < kHeight && !covered[static_cast<std::size_t>(i + kWidth)]) {
            cover.bottomEnds.push_back(i);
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
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                base_.push_back(kOpaque | wardrobe.base().Pixel(x, y));
            }
        }
        for (const wardrobe::Category &category : wardrobe::kCategories) {
            auto &items = covers_[category.code];
            for (int item = 1; item <= category.items; ++item) {
                items.push_back(coverOf(wardrobe.layer(category.code, item)));
            }
        }
        hands_ = pixelsOf(art::sheetMask(art::palm(art::Side::Left).united(art::palm(art::Side::Right))));
        const art::BodyTable &b = art::kBody;
        const QPainterPath underChin = art::rect(b.axis - 24, b.faceCentre.y() + b.faceRy + 1, b.axis + 24, b.shoulderY)
                                           .subtracted(art::face())
                                           .subtracted(art::hair());
        underChin_ = pixelsOf(art::sheetMask(underChin));
        shorts_ = pixelsOf(art::sheetMask(art::shorts()));
        for (art::Side side : {art::Side::Left, art::Side::Right}) {
            legs_[side == art::Side::Left ? 0 : 1] = art::sheetMask(art::leg(side).united(art::foot(side)));
        }
        body_ = art::sheetMask(art::neck().united(art::torso()));
        const std::vector<int> eyes = pixelsOf(art::sheetMask(art::eyesAndBrows()));
        eyeRows_ = {yOf(eyes.front()) - kFringeUnderHat, yOf(eyes.back())};
        owner_.resize(static_cast<std::size_t>(kWidth * kHeight));
        proveComposedAsTheGameDraws(wardrobe);
    }

    std::vector<Finding> check(const wardrobe::Outfit &outfit)
    {
        std::fill(owner_.begin(), owner_.end(), 0);
        for (const wardrobe::Category *category : wardrobe::kLayerOrder) {
            if (const Cover *cover = worn(outfit, category->code)) {
                for (int i : cover->pixels) {
                    owner_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(category->code);
                }
            }
        }
        std::vector<Finding> faults;
        for (auto rule : {&FitCheck::skirtBesideBlouse, &FitCheck::shortsBesideSkirt, &FitCheck::sockBesideShoe,
                          &FitCheck::handCovered, &FitCheck::sliver, &FitCheck::hairUnderChin}) {
            if (std::optional<Finding> fault = (this->*rule)(outfit)) {
                fault->outfit = outfit;
                faults.push_back(*fault);
            }
        }
        return faults;
    }

    // Faults of single garments: one that comes apart or is joined across her legs, a hat down on her brows, a
    // garment small on its card.
    std::vector<Finding> garmentFaults() const
    {
        std::vector<Finding> faults;
        for (const wardrobe::Category &category : wardrobe::kCategories) {
            for (int item = 1; item <= category.items; ++item) {
                const Cover &cover = covers_.at(category.code).at(static_cast<std::size_t>(item - 1));
                const std::vector<Piece> pieces = piecesOf(cover);
                const std::string thumbnail = wardrobe_.path(category.thumbnails[static_cast<std::size_t>(item - 1)]);
                wardrobe::Outfit alone;
                alone[category] = item;
                for (std::optional<Finding> fault :
                     {inPieces(category, pieces), joinedAcrossLegs(category, pieces),
                      category.code == wardrobe::kHeadwear ? hatOnBrows(cover) : std::optional<Finding> {},
                      smallOnCard(thumbnail)}) {
                    if (fault) {
                        fault->outfit = alone;
                        faults.push_back(*fault);
                    }
                }
            }
        }
        return faults;
    }

private:
    // The game draws each layer over the doll, keyed, and a layer drawn later covers one drawn before: so a doll
    // wearing any outfit shows, at each pixel, the topmost garment there or else the doll. That holds for every
    // outfit once it holds for each garment alone, which the game's own compositor draws here from the files.
    void proveComposedAsTheGameDraws(const outfits::Wardrobe &wardrobe) const
    {
        TBitmap doll;
        doll.SetSize(kWidth, kHeight, clWhite);
        const auto prove = [&](const wardrobe::Outfit &outfit, const Cover *cover, const std::string &what) {
            wardrobe.compose(outfit, doll);
            for (int i = 0; i < kWidth * kHeight; ++i) {
                const auto at = static_cast<std::size_t>(i);
                const bool covered = cover && cover->colours[at] != 0;
                if ((kOpaque | doll.Pixel(xOf(i), yOf(i))) != (covered ? cover->colours[at] : base_[at])) {
                    throw std::runtime_error(what + ": the game draws it otherwise than it reads, first at ("
                                             + std::to_string(xOf(i)) + ", " + std::to_string(yOf(i)) + ")");
                }
            }
        };
        prove(wardrobe::Outfit {}, nullptr, wardrobe.path(wardrobe::kBasePicture));
        for (const wardrobe::Category &category : wardrobe::kCategories) {
            for (int item = 1; item <= category.items; ++item) {
                wardrobe::Outfit outfit;
                outfit[category] = item;
                prove(outfit, &covers_.at(category.code).at(static_cast<std::size_t>(item - 1)),
                      wardrobe.path(wardrobe::layerPath(category, item)));
            }
        }
    }

    struct Piece {
        int size;
        int first;  // in reading order
        int onBothLegs;  // the first pixel where it lies on her second leg or foot; -1 where it keeps off one
    };

    // The garment's pieces, largest first. Pieces touch along a side of a pixel, not only at a corner.
    std::vector<Piece> piecesOf(const Cover &cover) const
    {
        std::vector<std::uint8_t> left(static_cast<std::size_t>(kWidth * kHeight));
        for (int i : cover.pixels) {
            left[static_cast<std::size_t>(i)] = 1;
        }
        std::vector<Piece> pieces;
        std::vector<int> reached;
        for (int start : cover.pixels) {
            if (!left[static_cast<std::size_t>(start)]) {
                continue;
            }
            left[static_cast<std::size_t>(start)] = 0;
            reached.assign(1, start);
            std::array<int, 2> firstOnLeg {-1, -1};
            for (std::size_t next = 0; next < reached.size(); ++next) {
                const int x = xOf(reached[next]);
                const int y = yOf(reached[next]);
                for (std::size_t leg = 0; leg < legs_.size(); ++leg) {
                    int &first = firstOnLeg[leg];
                    if (legs_[leg][static_cast<std::size_t>(reached[next])] && (first < 0 || reached[next] < first)) {
                        first = reached[next];
                    }
                }
                for (const auto &[nx, ny] : {std::pair {x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                    const auto i = static_cast<std::size_t>(ny * kWidth + nx);
                    if (nx >= 0 && ny >= 0 && nx < kWidth && ny < kHeight && left[i]) {
                        left[i] = 0;
                        reached.push_back(static_cast<int>(i));
                    }
                }
            }
            const bool both = firstOnLeg[0] >= 0 && firstOnLeg[1] >= 0;
            pieces.push_back(
                {static_cast<int>(reached.size()), start, both ? std::max(firstOnLeg[0], firstOnLeg[1]) : -1});
        }
        std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.size > b.size; });
        return pieces;
    }

    static bool isPair(const wardrobe::Category &category)
    {
        return category.code == wardrobe::kSocks || category.code == wardrobe::kShoes;
    }

    // No part of a garment floats free: a skirt, a blouse or a hat is one piece, socks and shoes one a foot.
    static std::optional<Finding> inPieces(const wardrobe::Category &category, const std::vector<Piece> &pieces)
    {
        const std::size_t allowed = isPair(category) ? 2 : 1;
        if (pieces.size() <= allowed) {
            return {};
        }
        Finding fault {Rule::ComesApart, {}, xOf(pieces[allowed].first), yOf(pieces[allowed].first)};
        for (const Piece &piece : pieces) {
            fault.pieces.push_back(piece.size);
        }
        return fault;
    }

    // Socks and shoes are one piece on each leg, never one joined across the gap between her legs.
    static std::optional<Finding> joinedAcrossLegs(const wardrobe::Category &category, const std::vector<Piece> &pieces)
    {
        if (!isPair(category)) {
            return {};
        }
        for (const Piece &piece : pieces) {
            if (piece.onBothLegs >= 0) {
                return Finding {.rule = Rule::JoinedAcrossLegs,
                                .outfit = {},
                                .x = xOf(piece.onBothLegs),
                                .y = yOf(piece.onBothLegs),
                                .pieces = {piece.size}};
            }
        }
        return {};
    }

    // On its card every garment fills at least kThumbnailFillPercent of the card across or down, as the window
    // stretches the card: the garment is whatever differs from the card's colour at (1, 1), inside the card's frame.
    static std::optional<Finding> smallOnCard(const std::string &path)
    {
        TBitmap card;
        try {
            card.LoadFromFile(path);
        } catch (const std::exception &error) {
            return Finding {.rule = Rule::ThumbnailUnreadable,
                            .outfit = {},
                            .x = -1,
                            .y = -1,
                            .thumbnail = path,
                            .reason = error.what()};
        }
        const int width = card.Width();
        const int height = card.Height();
        QRect box;
        if (width > 2 && height > 2) {
            const TColor paper = card.Pixel(1, 1);
            for (int y = 1; y + 1 < height; ++y) {
                for (int x = 1; x + 1 < width; ++x) {
                    if (card.Pixel(x, y) != paper) {
                        box |= QRect(x, y, 1, 1);
                    }
                }
            }
        }
        const int across = width > 0 ? box.width() * 100 / width : 0;
        const int down = height > 0 ? box.height() * 100 / height : 0;
        if (std::max(across, down) >= kThumbnailFillPercent) {
            return {};
        }
        return Finding {.rule = Rule::SmallOnCard,
                        .outfit = {},
                        .x = box.isEmpty() ? -1 : box.x(),
                        .y = box.isEmpty() ? -1 : box.y(),
                        .fill = {across, down},
                        .thumbnail = path};
    }

    // Hats sit on her hair above her brows: none comes down to the rows of her eyes and brows, nor to the fringe
    // just above them.
    std::optional<Finding> hatOnBrows(const Cover &cover) const
    {
        for (int i : cover.pixels) {
            if (yOf(i) >= eyeRows_.first && yOf(i) <= eyeRows_.second) {
                return Finding {.rule = Rule::HatOnBrows, .outfit = {}, .x = xOf(i), .y = yOf(i), .rows = eyeRows_};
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

    // What the doll wearing the outfit shows at pixel i: the topmost garment there, else the doll.
    std::uint32_t shown(const wardrobe::Outfit &outfit, int i) const
    {
        const int code = owner_[static_cast<std::size_t>(i)];
        return code == 0 ? base_[static_cast<std::size_t>(i)]
                         : worn(outfit, code)->colours[static_cast<std::size_t>(i)];
    }

    // Every blouse hem covers the top of every skirt: no skirt shows beside a blouse above its hem.
    std::optional<Finding> skirtBesideBlouse(const wardrobe::Outfit &outfit) const
    {
        const Cover *skirt = worn(outfit, wardrobe::kSkirts);
        const Cover *blouse = worn(outfit, wardrobe::kBlouses);
        if (!skirt || !blouse) {
            return {};
        }
        for (int i : skirt->pixels) {
            if (yOf(i) <= blouse->lastRowAtAxis && owner(xOf(i), yOf(i)) == wardrobe::kSkirts) {
                return Finding {Rule::SkirtBesideBlouse, {}, xOf(i), yOf(i)};
            }
        }
        return {};
    }

    // Every skirt covers the bare doll's shorts whole, on both hips, with a blouse or without.
    std::optional<Finding> shortsBesideSkirt(const wardrobe::Outfit &outfit) const
    {
        if (!worn(outfit, wardrobe::kSkirts)) {
            return {};
        }
        for (int i : shorts_) {
            if (owner_[static_cast<std::size_t>(i)] == 0) {
                return Finding {Rule::ShortsBesideSkirt, {}, xOf(i), yOf(i)};
            }
        }
        return {};
    }

    // Shoes cover the sock feet: in a row where a shoe is, no sock shows to either side of it.
    std::optional<Finding> sockBesideShoe(const wardrobe::Outfit &outfit) const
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
                return Finding {Rule::SockBesideShoe, {}, x, y};
            }
        }
        return {};
    }

    // No garment covers or cuts a hand: her hands look as the base picture draws them.
    std::optional<Finding> handCovered(const wardrobe::Outfit &outfit) const
    {
        for (int i : hands_) {
            if (shown(outfit, i) != base_[static_cast<std::size_t>(i)]) {
                return Finding {Rule::HandCovered, {}, xOf(i), yOf(i)};
            }
        }
        return {};
    }

    // Between two different garments the doll shows either clearly or not at all, never as a thin line. Such a
    // line starts beside the last pixel of some garment in its row or column, where no garment is.
    std::optional<Finding> sliver(const wardrobe::Outfit &outfit) const
    {
        std::optional<Finding> first;
        const auto note = [&](int x, int y, int before, int after) {
            if (!first || y < first->y || (y == first->y && x < first->x)) {
                first = Finding {.rule = Rule::Sliver, .outfit = {}, .x = x, .y = y, .garments = {before, after}};
            }
        };
        // From the garment's last pixel at i, `step` apart along the line, at most `room` more pixels on it.
        const auto lookOn = [&](int i, int step, int room, auto report) {
            const int before = owner_[static_cast<std::size_t>(i)];
            if (room < 1 || owner_[static_cast<std::size_t>(i + step)] != 0) {
                return;
            }
            for (int gap = 1; gap <= std::min(kSliver, room - 1); ++gap) {
                const int after = owner_[static_cast<std::size_t>(i + (gap + 1) * step)];
                if (after != 0) {
                    if (after != before) {
                        report(before, after);
                    }
                    return;
                }
            }
        };
        for (int code = 1; code <= static_cast<int>(wardrobe::kCategories.size()); ++code) {
            const Cover *cover = worn(outfit, code);
            if (!cover) {
                continue;
            }
            for (int i : cover->rightEnds) {
                lookOn(i, 1, kWidth - 1 - xOf(i),
                       [&](int before, int after) { note(xOf(i) + 1, yOf(i), before, after); });
            }
            for (int i : cover->bottomEnds) {
                lookOn(i, kWidth, kHeight - 1 - yOf(i),
                       [&](int before, int after) { note(xOf(i), yOf(i) + 1, before, after); });
            }
        }
        return first;
    }

    // Under the chin, between her locks, there is only her neck and shoulders: no hair, no wall.
    std::optional<Finding> hairUnderChin(const wardrobe::Outfit &) const
    {
        using namespace art::colours;
        for (int i : underChin_) {
            if (owner_[static_cast<std::size_t>(i)] != 0) {
                continue;
            }
            const QRgb colour = base_[static_cast<std::size_t>(i)];
            if (!body_[static_cast<std::size_t>(i)] || colour == kHair || colour == kHairBorder || colour == kHairShine
                || colour == art::shadeTone(kHair) || colour == art::lightTone(kHair)) {
                return Finding {Rule::HairUnderChin, {}, xOf(i), yOf(i)};
            }
        }
        return {};
    }

    const outfits::Wardrobe &wardrobe_;
    std::map<int, std::vector<Cover>> covers_;  // by category code, then item - 1
    std::vector<std::uint32_t> base_;
    std::vector<int> hands_;
    std::vector<int> underChin_;
    std::vector<int> shorts_;
    std::array<std::vector<std::uint8_t>, 2> legs_;  // her standing leg and foot, and her resting ones
    std::vector<std::uint8_t> body_;
    std::pair<int, int> eyeRows_;  // from the fringe just above her brows to her eyes' bottom row
    std::vector<std::uint8_t> owner_;  // the category of the topmost garment at each pixel, 0 for none
};

}  // namespace

bool onGarmentAlone(Rule rule)
{
    return rule < Rule::SkirtBesideBlouse;
}

Findings check(const outfits::Wardrobe &wardrobe)
{
    FitCheck fit(wardrobe);
    Findings findings;
    for (const Finding &fault : fit.garmentFaults()) {
        ++findings.garments[fault.rule];
        findings.shown.push_back(fault);
    }
    const std::vector<wardrobe::Outfit> all = outfits::everyOutfit();
    std::map<Rule, std::vector<Finding>> outfitsByRule;
    for (const wardrobe::Outfit &outfit : all) {
        for (const Finding &fault : fit.check(outfit)) {
            outfitsByRule[fault.rule].push_back(fault);
        }
    }
    // The outfits with the fewest garments first: they show what is wrong most plainly.
    const auto garments = [](const wardrobe::Outfit &outfit) {
        return std::count_if(wardrobe::kCategories.begin(), wardrobe::kCategories.end(),
                             [&](const wardrobe::Category &category) { return outfit[category] != 0; });
    };
    for (auto &[rule, faults] : outfitsByRule) {
        findings.outfits[rule] = static_cast<int>(faults.size());
        std::stable_sort(faults.begin(), faults.end(),
                         [&](const Finding &a, const Finding &b) { return garments(a.outfit) < garments(b.outfit); });
        faults.resize(std::min(faults.size(), kOutfitsShownPerRule));
        findings.shown.insert(findings.shown.end(), faults.begin(), faults.end());
    }
    findings.checked = all.size();
    return findings;
}

}  // namespace fit
