// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The shop window: its layout, start-up, the category buttons, Buy and start over.
#include "shop/shop.h"

#include "assortment/shopping.h"
#include "toolkit/message_box.h"
#include "wardrobe/speech.h"

#include <algorithm>

TShop *Shop = nullptr;

TShop::TShop(QWidget *parent) : TForm(parent)
{
    setupUi(this);
    SetOuterGeometry(QRect(204, 133, 800, 600));
    MakeCloseButton(Exite);
    Skirt->setFocus();

    OnCreate = [this](QObject *sender) { FormCreate(sender); };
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
    DescribeDoll();
}

void TShop::DescribeDoll()
{
    Image1->setAccessibleDescription(QString::fromStdString(wardrobe::OutfitDescription(Outfit)));
}

void TShop::SkirtClick(QObject *)
{
    OpenAssortment(Skirt);
}
void TShop::BlouseClick(QObject *)
{
    OpenAssortment(Blouse);
}
void TShop::SocksClick(QObject *)
{
    OpenAssortment(Socks);
}
void TShop::ShoesClick(QObject *)
{
    OpenAssortment(Shoes);
}
void TShop::hatsClick(QObject *)
{
    OpenAssortment(hats);
}

void TShop::OpenAssortment(const QObject *button)
{
    const auto &categories = wardrobe::kCategories;
    const auto category = std::find_if(categories.begin(), categories.end(), [button](const auto &c) {
        return button->objectName() == QLatin1StringView(c.button.data(), static_cast<qsizetype>(c.button.size()));
    });
    if (category == categories.end())
        return;
    // First: the new window reads the category while it is built.
    CurrentCategory = category->code;
    Application->CreateForm(Shopping);
    Shopping->show();
    setEnabled(false);
}

void TShop::SaveClick(QObject *)
{
    const bool dressed = std::all_of(wardrobe::kCategories.begin(), wardrobe::kCategories.end(), [this](const auto &c) {
        return !c.neededToBuy || Outfit[static_cast<std::size_t>(c.code - 1)] != 0;
    });
    if (dressed) {
        ShowMessage(QStringLiteral("Носите на здоровье!"));
        Save->setEnabled(false);
    } else {
        ShowMessage(QStringLiteral("Нужно преобрести хотя бы блузку, юбку и туфли!"));
    }
}

void TShop::NEWClick(QObject *)
{
    Save->setEnabled(true);
    Outfit = {};
    RedrawDoll();
}
