// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What dollshop-wardrobe says, in English or Russian as the user's locale asks.
#include "messages.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace maker {

namespace {

// Holds the program's messages in both languages and picks one by language and text. Each Entry
// ties a Text to its English and Russian wording, and kEntries keeps them in the order of the
// enumeration, so say() finds a message by using the Text as an index, with no search.
// everyTextOnce() proves that order while compiling, which is what lets say() go without a check
// when it runs. languageOfLocale() reads the environment to give the Language that say() takes.
// The wordings are string literals, so the pointers stay good for the whole run.
struct Entry {
    Text text;
    const char *english;
    const char *russian;
};

// Rows must follow the order of Text, and both languages of a row must use the same place markers.
// The markers may change places: UnknownOption names the option first in English and the command
// first in Russian, yet %1 is the option in both. QString::arg gives its first value to the lowest
// number it finds, so a wording without %1 would show that value where %2 stands. A percent sign
// followed by a space is no marker and stays as it is: "%2 % of its size" becomes "50 % of its
// size" for 50. The Detail rows bring their own leading space or colon.
constexpr Entry kEntries[] = {
    {Text::Usage,
     "Usage: dollshop-wardrobe COMMAND [OPTIONS]\n"
     "Makes a wardrobe for dollshop from your own drawings, in three steps:\n"
     "export the wardrobe as PNG pictures, draw over them, build.\n"
     "\n"
     "  export DIR [--from VAMU]\n"
     "      write the doll and every garment of the wardrobe as PNG pictures into\n"
     "      DIR: doll.png, and each garment on a transparent 231 × 560 sheet under\n"
     "      its own name (skirt3.png, hat1.png…)\n"
     "  build DIR [--into VAMU] [--from VAMU] [--strict]\n"
     "      make a whole wardrobe in VAMU (vamu by default) from the PNG pictures\n"
     "      of DIR under the game's names: each garment keyed and checked, with its\n"
     "      thumbnail, and a preview sheet VAMU-preview.png beside it; the pictures\n"
     "      not in DIR come from the wardrobe it starts from (VAMU itself when it\n"
     "      is there). The previous wardrobe is kept as VAMU.old; a failed build\n"
     "      leaves VAMU as it was\n"
     "  check [--from VAMU] [--strict]\n"
     "      check that the garments of a wardrobe fit the doll in every outfit\n"
     "  preview [--from VAMU] -o SHEET.png\n"
     "      draw outfits of a wardrobe side by side, as the game draws them\n"
     "\n"
     "  --from VAMU   the wardrobe to read: vamu/ in this folder when there is\n"
     "                one, else the installed one\n"
     "  --strict      count warnings as errors\n"
     "  --help        show this help\n"
     "  --version     show the version\n"
     "\n"
     "Exit status: 0 when all is well, 1 for warnings under --strict, 2 for errors.",
     "Использование: dollshop-wardrobe КОМАНДА [ПАРАМЕТРЫ]\n"
     "Собирает гардероб для dollshop из ваших собственных рисунков в три шага:\n"
     "выгрузить гардероб картинками PNG, нарисовать поверх, собрать.\n"
     "\n"
     "  export ПАПКА [--from VAMU]\n"
     "      записать куклу и всю одежду гардероба картинками PNG в ПАПКУ:\n"
     "      doll.png и каждую вещь на прозрачном листе 231 × 560 под её\n"
     "      собственным именем (skirt3.png, hat1.png…)\n"
     "  build ПАПКА [--into VAMU] [--from VAMU] [--strict]\n"
     "      собрать целый гардероб VAMU (по умолчанию vamu) из картинок PNG\n"
     "      в ПАПКЕ с именами из игры: каждая вещь получает прозрачный фон,\n"
     "      проверку и миниатюру, а рядом с гардеробом ложится лист-образец\n"
     "      VAMU-preview.png; картинки, которых нет в ПАПКЕ, берутся из исходного\n"
     "      гардероба (из самого VAMU, если он есть). Прежний гардероб\n"
     "      сохраняется как VAMU.old; при неудаче VAMU остаётся как был\n"
     "  check [--from VAMU] [--strict]\n"
     "      проверить, как одежда гардероба сидит на кукле во всех нарядах\n"
     "  preview [--from VAMU] -o ЛИСТ.png\n"
     "      нарисовать наряды из гардероба рядом, как их рисует игра\n"
     "\n"
     "  --from VAMU   гардероб, который читать: vamu/ в этой папке, если она\n"
     "                есть, иначе установленный\n"
     "  --strict      считать предупреждения ошибками\n"
     "  --help        показать эту справку\n"
     "  --version     показать версию\n"
     "\n"
     "Код возврата: 0, если всё в порядке, 1 при предупреждениях с --strict,\n"
     "2 при ошибках."},
    {Text::Version, "dollshop-wardrobe %1", "dollshop-wardrobe %1"},
    {Text::UnknownCommand, "unknown command «%1»: the commands are export, build, check and preview (see --help)",
     "неизвестная команда «%1»: команды — export, build, check и preview (см. --help)"},
    {Text::UnknownOption, "%1 is not an option of %2 (see --help)", "у команды %2 нет параметра %1 (см. --help)"},
    {Text::MissingValue, "%1 needs a value after it", "после %1 нужно значение"},
    {Text::MissingFolder, "%1 needs a folder (see --help)", "команде %1 нужна папка (см. --help)"},
    {Text::TooManyFolders, "%1 takes one folder, and %2 is one more", "команде %1 нужна одна папка, а %2 — лишняя"},
    {Text::MissingOutput, "preview needs -o and the PNG file to write",
     "команде preview нужен параметр -o и файл PNG, куда записать образец"},
    {Text::NoWardrobe,
     "no wardrobe to start from: there is no vamu/ in this folder and none is installed; name one with --from",
     "нет гардероба, с которого начать: в этой папке нет vamu/, и установленного тоже нет; укажите его через --from"},
    {Text::NotAFolder, "%1 is not a folder", "%1 — не папка"},
    {Text::WardrobeUnreadable, "the wardrobe cannot be read: %1", "гардероб не читается: %1"},
    {Text::PngUnreadable, "%1 cannot be read as a picture (%2)", "%1 не читается как картинка (%2)"},
    {Text::WrongSize, "%1 is %2 × %3 pixels, where the doll and every garment are %4 × %5, the doll's whole sheet",
     "%1: %2 × %3 пикселей, а кукла и каждая вещь — %4 × %5, во весь лист куклы"},
    {Text::DollNotOpaque,
     "%1: pixel (%2, %3) is not opaque, where the doll covers every pixel, as only she clears the last outfit",
     "%1: пиксель (%2, %3) прозрачный, а кукла должна закрывать каждый пиксель: только она стирает прошлый наряд"},
    {Text::UnknownName, "%1: no picture of the game has this name; did you mean %2?",
     "%1: в игре нет картинки с таким именем; может быть, %2?"},
    {Text::NothingDrawn, "%1: nothing is drawn, every pixel is transparent",
     "%1: ничего не нарисовано, все пиксели прозрачные"},
    {Text::KeyPixelDrawn,
     "%1: pixel (1, 1) is drawn; the game takes the see-through colour from it, so leave it transparent",
     "%1: пиксель (1, 1) закрашен; игра берёт из него прозрачный цвет, оставьте его прозрачным"},
    {Text::DollTwice, "%1 and %2 are both the doll: keep one of them",
     "%1 и %2 — это обе кукла: оставьте одну из картинок"},
    {Text::ExportExists, "%1 is there already: export into a new folder, so that no drawing is lost",
     "%1 уже есть: выгружайте в новую папку, чтобы не потерять рисунки"},
    {Text::CannotWrite, "%1 cannot be written (%2)", "%1 не записывается (%2)"},
    {Text::CannotReplace, "the new wardrobe cannot take the place of %1 (%2)",
     "новый гардероб не удалось поставить на место %1 (%2)"},
    {Text::Error, "error: %1", "ошибка: %1"},
    {Text::Warning, "warning: %1", "предупреждение: %1"},
    {Text::ComesApart, "the garment comes apart", "вещь распадается на части"},
    {Text::ComesApartDetail, " in %1 pieces of %2 pixels, where it is one piece",
     ": их %1 (%2 пикселей), а вещь должна быть цельной"},
    {Text::ComesApartPairDetail, " in %1 pieces of %2 pixels, where it is one piece a foot",
     ": их %1 (%2 пикселей), а вещь должна быть цельной на каждой ноге"},
    {Text::And, "and", "и"},
    {Text::JoinedAcrossLegs, "the pair is joined across her legs", "пара срослась поперёк, между ногами"},
    {Text::JoinedAcrossLegsDetail, " in a piece of %1 pixels on both legs", ": кусок в %1 пикселей на обеих ногах"},
    {Text::HatOnBrows, "the hat comes down to her brows", "головной убор опускается на брови"},
    {Text::HatOnBrowsDetail, " (rows %1 to %2 are her eyes, her brows and the fringe above them)",
     " (в строках с %1 по %2 — глаза, брови и чёлка над ними)"},
    {Text::SmallOnCard, "the garment is small on its card", "вещь мала на своей миниатюре"},
    {Text::SmallOnCardDetail, " (%1: %2 % across, %3 % down, where at least %4 % one way)",
     " (%1: %2 % в ширину, %3 % в высоту, а нужно хотя бы %4 % в одну из сторон)"},
    {Text::ThumbnailUnreadable, "the thumbnail cannot be read", "миниатюра не читается"},
    {Text::ThumbnailUnreadableDetail, " (%1: %2)", " (%1: %2)"},
    {Text::SkirtBesideBlouse, "the skirt shows beside the blouse above its hem",
     "юбка видна рядом с блузкой выше её подола"},
    {Text::ShortsBesideSkirt, "her shorts show beside the skirt", "рядом с юбкой видны шорты куклы"},
    {Text::SockBesideShoe, "a sock shows beside the shoe", "рядом с обувью виден носок"},
    {Text::HandCovered, "a garment covers a hand", "одежда закрывает кисть руки"},
    {Text::Sliver, "a sliver of the doll shows between two garments", "между двумя вещами видна тонкая полоска куклы"},
    {Text::SliverDetail, " (the %1 and the %2)", " (%1 и %2)"},
    {Text::HairUnderChin, "hair or wall shows under the chin", "под подбородком видны волосы или стена"},
    {Text::FirstAt, "%1, first at (%2, %3)", "%1, впервые в точке (%2, %3)"},
    {Text::GarmentsCaught, "%2: %1 of the garments", "%2 — вещей: %1"},
    {Text::OutfitsCaught, "%2: in %1 of the outfits", "%2 — нарядов: %1"},
    {Text::AllFit,
     "every garment is whole and stands out on its card, every hat clear of her brows, and all %1 outfits fit",
     "все вещи цельные и хорошо видны на миниатюрах, головные уборы не закрывают брови, и все наряды (%1) сидят как "
     "надо"},
    {Text::Exported, "%1: the doll and %2 garments of %3, as PNG pictures to draw over",
     "%1: кукла и вещи (%2) из %3 картинками PNG, чтобы рисовать поверх"},
    {Text::DollNew, "%1: a new doll", "%1: новая кукла"},
    {Text::GarmentNew, "%1: a new %2, see-through colour %3, %4-bit",
     "%1: новая вещь (%2), прозрачный цвет %3, %4 бит"},
    {Text::ThumbnailMade, "%1: its thumbnail, %2 % of its size on the doll",
     "%1: её миниатюра, %2 % от размера на кукле"},
    {Text::ThumbnailGiven, "%1: a thumbnail as drawn", "%1: миниатюра как нарисована"},
    {Text::AsBefore, "%1 drawings as before", "рисунков без изменений: %1"},
    {Text::Built, "%1: a whole wardrobe, %2 of its pictures from %3 and the rest from %4",
     "%1: целый гардероб, картинок из %3 — %2, остальные из %4"},
    {Text::OldKept, "the previous wardrobe is kept as %1", "прежний гардероб сохранён как %1"},
    {Text::PreviewWritten, "preview: %1", "образец: %1"},
    {Text::NothingWritten, "nothing written: %1 is as it was", "ничего не записано: %1 остался как был"},
    {Text::Summary, "%1 errors, %2 warnings", "ошибок: %1, предупреждений: %2"},
};

// Runs in the compiler, over the constexpr table, and compares each row's own text with its
// position. Together the loop and the count after it rule out a row that is missing, doubled or
// out of place.
constexpr bool everyTextOnce()
{
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        // The first row out of step ends the check. Were the UnknownCommand row left out,
        // UnknownOption, whose value is 3, would stand at index 2 and fail here.
        if (static_cast<std::size_t>(kEntries[i].text) != i)
            return false;
    }
    // The loop alone would not notice rows missing at the end: without the Summary row all the
    // others still match their positions, but the table is one short. This count relies on Summary
    // being the last enumerator, so new texts belong before it, in Text and in the table alike.
    return std::size(kEntries) == static_cast<std::size_t>(Text::Summary) + 1;
}
// Stops the build when Text and the table disagree; otherwise say() could return the wrong message
// or read past the end of the table.
static_assert(everyTextOnce(), "every text has its entry, in the order of Text");

}  // namespace

// Reads the environment anew on each call and keeps nothing. The first variable that is set and
// not empty decides alone, even when a later one names another language: with LC_ALL=C and
// LANG=ru_RU.UTF-8 the answer is English.
Language languageOfLocale()
{
    // The order is the precedence, so these names cannot be rearranged without changing which
    // setting wins.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(variable);
        // getenv gives null for a variable that is not set, so the pointer is tested before it is
        // read. An empty value is passed over like an unset one, and the next variable gets its
        // turn. Only the start of the value is compared, so "ru" and "ru_RU.UTF-8" both give
        // Russian, whatever encoding follows.
        if (value && *value)
            return std::string_view(value).starts_with("ru") ? Language::Russian : Language::English;
    }
    // Reached only when all three variables are unset or empty.
    return Language::English;
}

// Returns the wording with its markers still in place; the caller fills them with QString::arg, in
// the order of their numbers. Text::MissingValue, for example, comes back as "%1 needs a value
// after it", and arg("--from") makes it "--from needs a value after it".
QString say(Language language, Text text)
{
    // The enumerator's value is the row number, so Text::Version, the second one, reads row 1. No
    // range is checked here: the argument has to be a real enumerator of Text, as the assertion
    // above vouches only for those.
    const Entry &entry = kEntries[static_cast<std::size_t>(text)];
    // The table has characters beyond ASCII in English too, such as « » and ×, so both wordings
    // are decoded as UTF-8, and the literals have to reach the program in that encoding. Any
    // language other than Russian falls to English, so a third one would need its own field in
    // Entry and its own case here.
    return QString::fromUtf8(language == Language::Russian ? entry.russian : entry.english);
}

}  // namespace maker
