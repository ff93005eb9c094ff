// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The assortment window: the thumbnails of one category, putting on, taking off, closing.
#include "assortment/shopping.h"

#include "shop/shop.h"
#include "wardrobe/catalogue.h"
#include "wardrobe/speech.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TShopping *Shopping = nullptr;

TShopping::TShopping(QWidget *parent) : TForm(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(size());
    BitBtn1->setFocus();

    OnCreate = [this](QObject *sender) { FormCreate(sender); };
    OnClose = [this](QObject *sender, TCloseAction &action) { FormClose(sender, action); };
    Bind(BitBtn1, &TShopping::BitBtn1Click);
    Bind(BitBtn2, &TShopping::BitBtn2Click);
    Bind(Image1, &TShopping::Image1Click);
    Bind(Image2, &TShopping::Image2Click);
    Bind(Image3, &TShopping::Image3Click);
    Bind(Image4, &TShopping::Image4Click);
    Bind(Image5, &TShopping::Image5Click);
    Bind(Image6, &TShopping::Image6Click);
    Bind(Image7, &TShopping::Image7Click);

    // Each slot is a choice, framed while its garment is worn, and tells of its key.
    const auto thumbs = Thumbnails();
    for (std::size_t slot = 0; slot < thumbs.size(); ++slot) {
        thumbs[slot]->setCheckable(true);
        thumbs[slot]->setAccessibleDescription(QStringLiteral("клавиша %1").arg(slot + 1));
        thumbs[slot]->setToolTip(QStringLiteral("Клавиша %1").arg(slot + 1));
    }
}

TShopping::~TShopping()
{
    if (Shopping == this)
        Shopping = nullptr;
}

std::array<TImage *, 7> TShopping::Thumbnails() const
{
    return {Image1, Image2, Image3, Image4, Image5, Image6, Image7};
}

void TShopping::FormCreate(QObject *)
{
    const wardrobe::Category *category = wardrobe::findCategory(Shop->CurrentCategory);
    if (!category)
        return;
    const auto thumbs = Thumbnails();
    const auto used = static_cast<std::size_t>(category->items);
    const auto disableUnused = [&] {
        for (std::size_t slot = used; slot < thumbs.size(); ++slot)
            thumbs[slot]->setEnabled(false);
    };
    for (std::size_t slot = 0; slot < thumbs.size(); ++slot)
        thumbs[slot]->setAccessibleName(
            QString::fromStdString(wardrobe::slotName(*category, static_cast<int>(slot) + 1)));
    MarkWorn();
    for (std::size_t slot = 0; slot < used; ++slot)
        thumbs[slot]->setEnabled(true);
    try {
        for (std::size_t slot = 0; slot < used; ++slot)
            thumbs[slot]->LoadFromFile(QString::fromUtf8(category->thumbnails[slot].data(),
                                                         static_cast<qsizetype>(category->thumbnails[slot].size())));
    } catch (...) {
        // Even when a thumbnail fails, slots the category does not use must stay deaf: they have no garment.
        disableUnused();
        throw;
    }
    disableUnused();
}

void TShopping::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Centred when the game shows it. A window restored from minimised is shown by the window system, spontaneously,
    // and comes back where it was.
    if (event->spontaneous())
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}

void TShopping::keyPressEvent(QKeyEvent *event)
{
    const int slot = event->key() - Qt::Key_0;
    if (slot >= 1 && slot <= wardrobe::kSlots && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // A disabled slot ignores its key, as it ignores a click.
        Thumbnails()[static_cast<std::size_t>(slot - 1)]->click();
        return;
    }
    TForm::keyPressEvent(event);
}

void TShopping::MarkWorn()
{
    const wardrobe::Category *category = wardrobe::findCategory(Shop->CurrentCategory);
    const int worn = category ? Shop->Outfit[*category] : 0;
    const auto thumbs = Thumbnails();
    for (std::size_t slot = 0; slot < thumbs.size(); ++slot)
        thumbs[slot]->setChecked(static_cast<int>(slot) + 1 == worn);
}

void TShopping::PutOn(int item)
{
    Shop->setEnabled(true);
    if (const wardrobe::Category *category = wardrobe::findCategory(Shop->CurrentCategory))
        Shop->Outfit[*category] = item;
    MarkWorn();
    Shop->RedrawDoll();
    Shop->setEnabled(false);
}

void TShopping::Image1Click(QObject *)
{
    PutOn(1);
}
void TShopping::Image2Click(QObject *)
{
    PutOn(2);
}
void TShopping::Image3Click(QObject *)
{
    PutOn(3);
}
void TShopping::Image4Click(QObject *)
{
    PutOn(4);
}
void TShopping::Image5Click(QObject *)
{
    PutOn(5);
}
void TShopping::Image6Click(QObject *)
{
    PutOn(6);
}
void TShopping::Image7Click(QObject *)
{
    PutOn(7);
}

void TShopping::BitBtn2Click(QObject *)
{
    PutOn(0);
}

void TShopping::BitBtn1Click(QObject *)
{
    Close();
}

void TShopping::FormClose(QObject *, TCloseAction &Action)
{
    Shop->setEnabled(true);
    // A closed window is never shown again: the next press builds a new one. Released, it takes its
    // thumbnails with it, so the game's memory stays the same however long it is played.
    Action = TCloseAction::caFree;
}
