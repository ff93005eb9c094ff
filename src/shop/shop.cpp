// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The shop window: its layout, start-up, the category buttons, Buy and start over.
#include "shop/shop.h"

#include "assortment/shopping.h"
#include "toolkit/application.h"
#include "toolkit/message_box.h"
#include "wardrobe/speech.h"

#include <algorithm>

// Runs the shop window: it draws the bare doll at creation, opens an assortment for the category
// clicked, and checks the outfit on Save. The handlers share Outfit, where 0 means nothing is worn
// in a category, and CurrentCategory, which tells the assortment what to offer.
TShop *Shop = nullptr;

TShop::TShop(QWidget *parent)
    : TForm(parent), doll_(display_, [](const std::string &path) {
          ShowMessage(QStringLiteral("Кто-то спер файл ") + QString::fromStdString(path));
      })
{
    // Must come before the rest of the body: it creates the buttons that are bound below and the
    // image the doll is drawn on.
    setupUi(this);
    SetOuterGeometry(QRect(204, 133, 800, 600));
    makeCloseButton(Exite);
    Skirt->setFocus();

    OnCreate = [this](QObject *sender) { FormCreate(sender); };
    // Disabled, the shop waits for its assortment window: turned to, it brings that one back, minimised or not.
    OnActivateWhileDisabled = [](QObject *) {
        if (Shopping && Shopping->isVisible())
            Shopping->BringToFront();
    };
    Bind(Skirt, &TShop::SkirtClick);
    Bind(Blouse, &TShop::BlouseClick);
    Bind(Socks, &TShop::SocksClick);
    Bind(Shoes, &TShop::ShoesClick);
    Bind(hats, &TShop::hatsClick);
    Bind(Save, &TShop::SaveClick);
    Bind(NEW, &TShop::NEWClick);
}

void TShop::FormCreate(QObject *)
{
    DrawLayer(std::string(wardrobe::kBasePicture), 0, 0, false);
    Outfit = {};
    // DrawLayer leaves the description alone, so it is set here, after the outfit is emptied.
    DescribeDoll();
}

void TShop::DescribeDoll()
{
    Image1->setAccessibleDescription(QString::fromStdString(wardrobe::outfitDescription(Outfit)));
}

void TShop::SkirtClick(QObject *)
{
    OpenAssortment(wardrobe::categoryOf(wardrobe::kSkirts));
}
void TShop::BlouseClick(QObject *)
{
    OpenAssortment(wardrobe::categoryOf(wardrobe::kBlouses));
}
void TShop::SocksClick(QObject *)
{
    OpenAssortment(wardrobe::categoryOf(wardrobe::kSocks));
}
void TShop::ShoesClick(QObject *)
{
    OpenAssortment(wardrobe::categoryOf(wardrobe::kShoes));
}
void TShop::hatsClick(QObject *)
{
    OpenAssortment(wardrobe::categoryOf(wardrobe::kHeadwear));
}

void TShop::OpenAssortment(const wardrobe::Category &category)
{
    // First: the new window reads the category while it is built.
    CurrentCategory = category.code;
    Application->CreateForm(Shopping);
    keepAbove(Shopping, this);
    Shopping->show();
    // With the shop disabled its buttons take no clicks, so a second assortment cannot be opened
    // over the first.
    setEnabled(false);
}

void TShop::SaveClick(QObject *)
{
    // Categories not marked neededToBuy pass even when empty; one marked category at 0 refuses the
    // purchase.
    const bool dressed = std::all_of(wardrobe::kCategories.begin(), wardrobe::kCategories.end(),
                                     [this](const auto &c) { return !c.neededToBuy || Outfit[c] != 0; });
    if (dressed) {
        ShowMessage(QStringLiteral("Носите на здоровье!"));
        // The outfit stays on the doll; NEWClick enables the button again.
        Save->setEnabled(false);
    } else {
        ShowMessage(QStringLiteral("Нужно преобрести хотя бы блузку, юбку и туфли!"));
    }
}

void TShop::NEWClick(QObject *)
{
    Save->setEnabled(true);
    Outfit = {};
    // Comes after the reset, since both the picture and the description are made from Outfit.
    RedrawDoll();
}
