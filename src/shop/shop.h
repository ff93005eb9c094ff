// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The shop window: the doll, the outfit she wears, and the commands around her.
#pragma once

#include "toolkit/form.h"
#include "ui_shop.h"
#include "wardrobe/catalogue.h"
#include "wardrobe/compositor.h"

#include <cstdint>
#include <string>

class TShop : public TForm, public Ui_TShop {
    Q_OBJECT

public:
    explicit TShop(QWidget *parent = nullptr);

    void FormCreate(QObject *Sender);
    void SkirtClick(QObject *Sender);
    void BlouseClick(QObject *Sender);
    void SocksClick(QObject *Sender);
    void ShoesClick(QObject *Sender);
    void hatsClick(QObject *Sender);
    void SaveClick(QObject *Sender);
    void NEWClick(QObject *Sender);

    // The category of the assortment window opened last; 0 before the first.
    std::int32_t CurrentCategory = 0;
    wardrobe::Outfit Outfit {};

    // Draws one picture file on the doll display; a file that fails is told to the player, never thrown.
    void DrawLayer(const std::string &path, int x, int y, bool transparent);
    // Composes the doll afresh: the base picture, then every worn garment in layer order.
    void RedrawDoll();

private:
    // Tells screen readers what the doll wears now.
    void DescribeDoll();
    void OpenAssortment(const wardrobe::Category &category);

    // The doll display as the compositor draws on it.
    class DollDisplay final : public wardrobe::Display {
    public:
        explicit DollDisplay(TShop &shop) : shop_(shop) { }
        int width() const override { return shop_.Image1->CanvasSize().width(); }
        int height() const override { return shop_.Image1->CanvasSize().height(); }
        TCanvas *canvas() override { return shop_.Image1->Canvas(); }

    private:
        TShop &shop_;
    };

    DollDisplay display_ {*this};
    wardrobe::Compositor doll_;
};

extern TShop *Shop;
