// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What dollshop-wardrobe says, in English or Russian as the user's locale asks.
#pragma once

#include <QString>

namespace maker {

enum class Language { English, Russian };

// Russian where the locale that names the language of messages is Russian (LC_ALL, else LC_MESSAGES, else LANG, as
// the C library picks it), English everywhere else.
Language languageOfLocale();

enum class Text {
    Usage,
    Version,
    UnknownCommand,
    UnknownOption,
    MissingValue,
    MissingFolder,
    TooManyFolders,
    MissingOutput,
    NoWardrobe,
    NotAFolder,
    WardrobeUnreadable,
    PngUnreadable,
    WrongSize,
    DollNotOpaque,
    UnknownName,
    NothingDrawn,
    KeyPixelDrawn,
    DollTwice,
    ExportExists,
    CannotWrite,
    CannotReplace,
    Error,
    Warning,
    ComesApart,
    ComesApartDetail,
    ComesApartPairDetail,
    And,
    JoinedAcrossLegs,
    JoinedAcrossLegsDetail,
    HatOnBrows,
    HatOnBrowsDetail,
    SmallOnCard,
    SmallOnCardDetail,
    ThumbnailUnreadable,
    ThumbnailUnreadableDetail,
    SkirtBesideBlouse,
    ShortsBesideSkirt,
    SockBesideShoe,
    HandCovered,
    Sliver,
    SliverDetail,
    HairUnderChin,
    FirstAt,
    GarmentsCaught,
    OutfitsCaught,
    AllFit,
    Exported,
    DollNew,
    GarmentNew,
    ThumbnailMade,
    ThumbnailGiven,
    AsBefore,
    Built,
    OldKept,
    PreviewWritten,
    NothingWritten,
    Summary,
};

// The text in the language, with %1, %2… for QString::arg.
QString say(Language language, Text text);

}  // namespace maker
