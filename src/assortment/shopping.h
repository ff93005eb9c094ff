// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The assortment window: the thumbnails of one category, putting on, taking off, closing.
#pragma once

#include "toolkit/form.h"
#include "ui_shopping.h"

#include <array>

class TShopping : public TForm, public Ui_TShopping {
    Q_OBJECT

public:
    explicit TShopping(QWidget *parent = nullptr);
    // A released window no longer answers to Shopping.
    ~TShopping() override;

    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormCreate(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void Image1Click(QObject *Sender);
    void Image2Click(QObject *Sender);
    void Image3Click(QObject *Sender);
    void Image4Click(QObject *Sender);
    void Image5Click(QObject *Sender);
    void Image6Click(QObject *Sender);
    void Image7Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);

protected:
    void showEvent(QShowEvent *event) override;
    // Keys 1 to 7, on the main row or the keypad, do what a click on that slot does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::array<TImage *, 7> Thumbnails() const;
    // Marks the thumbnail of the garment worn in the open category as checked: framed, and so for screen readers.
    void MarkWorn();
    // Stores the item for the open category and shows it on the doll; 0 takes it off.
    void PutOn(int item);
};

extern TShopping *Shopping;
