// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the commands share: the wardrobe they read, what the fit check found, the outfits of a preview.
#include "wardrobes.h"

#include "wardrobe/installed.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <exception>

namespace maker {

namespace {

// The garment a finding on a garment alone is about.
const Picture &garmentOf(const wardrobe::Outfit &alone)
{
    // An outfit holds an item number for each category, with 0 for nothing worn. The first
    // category worn is taken, so the outfit must wear at least one garment.
    const auto worn = std::ranges::find_if(wardrobe::kCategories,
                                           [&](const wardrobe::Category &category) { return alone[category] != 0; });
    return garment(*worn, alone[*worn]);
}

Text nameOf(fit::Rule rule)
{
    // There is no default: HairUnderChin leaves by the break, and the return after the switch
    // gives its text, so that every path returns a value.
    switch (rule) {
    case fit::Rule::ComesApart:
        return Text::ComesApart;
    case fit::Rule::JoinedAcrossLegs:
        return Text::JoinedAcrossLegs;
    case fit::Rule::HatOnBrows:
        return Text::HatOnBrows;
    case fit::Rule::SmallOnCard:
        return Text::SmallOnCard;
    case fit::Rule::ThumbnailUnreadable:
        return Text::ThumbnailUnreadable;
    case fit::Rule::SkirtBesideBlouse:
        return Text::SkirtBesideBlouse;
    case fit::Rule::ShortsBesideSkirt:
        return Text::ShortsBesideSkirt;
    case fit::Rule::SockBesideShoe:
        return Text::SockBesideShoe;
    case fit::Rule::HandCovered:
        return Text::HandCovered;
    case fit::Rule::Sliver:
        return Text::Sliver;
    case fit::Rule::HairUnderChin:
        break;
    }
    return Text::HairUnderChin;
}

// What the rule found, with what it found out beside the rule's name.
QString whatIsWrong(const fit::Finding &finding, const Report &report)
{
    QString what = report.say(nameOf(finding.rule));
    if (finding.rule == fit::Rule::ComesApart) {
        QStringList sizes;
        for (const int size : finding.pieces)
            sizes << QString::number(size);
        // The last size is split off to stand after the "and": sizes 40, 12 and 3 are listed as
        // "40, 12 and 3". takeLast() needs at least one piece in the finding.
        const QString last = sizes.takeLast();
        const QString listed
            = sizes.join(QStringLiteral(", ")) + QLatin1Char(' ') + report.say(Text::And) + QLatin1Char(' ') + last;
        // Socks and shoes get a wording of their own for a pair.
        const int code = garmentOf(finding.outfit).category->code;
        const bool pair = code == wardrobe::kSocks || code == wardrobe::kShoes;
        // arg() fills in the detail text alone, before it is appended; the rule's name already in
        // `what` is not searched for placeholders.
        what += report.say(pair ? Text::ComesApartPairDetail : Text::ComesApartDetail)
                    .arg(QString::number(finding.pieces.size()), listed);
    } else if (finding.rule == fit::Rule::JoinedAcrossLegs) {
        what += report.say(Text::JoinedAcrossLegsDetail).arg(QString::number(finding.pieces.front()));
    } else if (finding.rule == fit::Rule::SmallOnCard) {
        // Passing all the values to one arg() call fills them in a single pass, so a "%1" inside a
        // thumbnail's path would be left as it is.
        what += report.say(Text::SmallOnCardDetail)
                    .arg(QString::fromStdString(finding.thumbnail), QString::number(finding.fill.first),
                         QString::number(finding.fill.second), QString::number(fit::kThumbnailFillPercent));
    } else if (finding.rule == fit::Rule::ThumbnailUnreadable) {
        what += report.say(Text::ThumbnailUnreadableDetail)
                    .arg(QString::fromStdString(finding.thumbnail), QString::fromStdString(finding.reason));
    } else if (finding.rule == fit::Rule::HatOnBrows) {
        what += report.say(Text::HatOnBrowsDetail)
                    .arg(QString::number(finding.rows.first), QString::number(finding.rows.second));
    } else if (finding.rule == fit::Rule::Sliver) {
        what += report.say(Text::SliverDetail)
                    .arg(garmentWord(*wardrobe::findCategory(finding.garments.first), report.language()),
                         garmentWord(*wardrobe::findCategory(finding.garments.second), report.language()));
    }
    return what;
}

}  // namespace

QString garmentWord(const wardrobe::Category &category, Language language)
{
    // The length is passed along with the data, so the name needs no terminating zero. Lower case
    // lets the word stand inside a sentence.
    if (language == Language::Russian)
        return QString::fromUtf8(category.name.data(), static_cast<qsizetype>(category.name.size())).toLower();
    return QString::fromStdString(outfits::garmentWord(category));
}

QString defaultWardrobe()
{
    const QString here = QStringLiteral("vamu");
    if (QFileInfo(here).isDir())
        return here;
    // Only an empty path from the lookup gives an empty result; otherwise "vamu" is appended
    // without testing that the folder is there.
    const std::filesystem::path installed = wardrobe::installedPictures(DOLLSHOP_INSTALLED_DATA);
    return installed.empty() ? QString() : QString::fromStdString((installed / "vamu").string());
}

std::unique_ptr<outfits::Wardrobe> readWardrobe(const QString &folder, Report &report)
{
    // A failure to read arrives as an exception from the constructor. It ends here as an error in
    // the report, which makes status() return 2, and as a null pointer that the caller has to test
    // for.
    try {
        return std::make_unique<outfits::Wardrobe>(folder.toStdString());
    } catch (const std::exception &error) {
        report.error(report.say(Text::WardrobeUnreadable).arg(QString::fromStdString(error.what())));
        return nullptr;
    }
}

QString describe(const wardrobe::Outfit &outfit)
{
    QStringList worn;
    // The names follow kLayerOrder, not the order of kCategories. Categories with item 0 are
    // skipped, so a bare doll gives an empty string.
    for (const wardrobe::Category *category : wardrobe::kLayerOrder) {
        if (const int item = outfit[*category]; item != 0)
            worn << garment(*category, item).name();
    }
    return worn.join(QStringLiteral(" + "));
}

void tell(const fit::Findings &findings, Report &report, const std::function<QString(const Picture &)> &fileOf)
{
    for (const fit::Finding &finding : findings.shown) {
        // A rule on a garment alone comes with an outfit that garmentOf() can reduce to one
        // garment, and the user is pointed to its file. For the other rules the combination
        // matters, so the whole outfit is named.
        const QString subject
            = fit::onGarmentAlone(finding.rule) ? fileOf(garmentOf(finding.outfit)) : describe(finding.outfit);
        QString line = subject + QStringLiteral(": ") + whatIsWrong(finding, report);
        // A negative x means that the finding has no position to show. The finished line goes in
        // as the first argument of a single arg() call, so percent signs in its file name are not
        // taken for the places of x and y.
        if (finding.x >= 0)
            line = report.say(Text::FirstAt).arg(line, QString::number(finding.x), QString::number(finding.y));
        // What the game would show broken is an error; what merely looks wrong, a warning.
        if (finding.rule == fit::Rule::ComesApart || finding.rule == fit::Rule::ThumbnailUnreadable)
            report.error(line);
        else
            report.warning(line);
    }
    // The totals for each rule go out as progress, on the standard output, and leave the exit
    // status alone; only the findings told above count towards it.
    for (const auto &[rule, count] : findings.garments)
        report.progress(report.say(Text::GarmentsCaught).arg(QString::number(count), report.say(nameOf(rule))));
    for (const auto &[rule, count] : findings.outfits)
        report.progress(report.say(Text::OutfitsCaught).arg(QString::number(count), report.say(nameOf(rule))));
}

std::vector<wardrobe::Outfit> previewOutfits()
{
    std::vector<wardrobe::Outfit> outfits {wardrobe::Outfit {}};
    // The size of the largest category sets the number of dressed outfits: with fewer, some of its
    // garments would never be worn.
    const int most = std::ranges::max(wardrobe::kCategories, {}, &wardrobe::Category::items).items;
    for (int i = 0; i < most; ++i) {
        // The remainder wraps smaller categories round and the + 1 keeps 0, nothing worn, out.
        // With code 3 and 5 items, i = 0 gives (0 + 4) % 5 + 1 = 5, then i = 1 to 4 give 1 to 4.
        // As i takes at least as many consecutive values as a category has items, each item turns
        // up.
        wardrobe::Outfit outfit;
        // Each category starts at another item, so that skirt n is not always worn with blouse n.
        for (const wardrobe::Category &category : wardrobe::kCategories)
            outfit[category] = (i + 2 * (category.code - 1)) % category.items + 1;
        outfits.push_back(outfit);
    }
    // The list holds one entry more than the largest category has items, for the bare doll in
    // front.
    return outfits;
}

}  // namespace maker
