// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Renders the shop window with a dressed doll into a PNG, for the README.
#include "shop/shop.h"
#include "toolkit/application.h"

#include <QDir>
#include <QImage>
#include <QPixmap>

#include <cstdio>

// Usage: dollshop_screenshot <repository> <out.png>; the doll wears the outfit below.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <repository> <out.png>\n", argv[0]);
        return 2;
    }
    const QString repository = QString::fromLocal8Bit(argv[1]);
    const QString out = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2]));
    QDir::setCurrent(repository);

    TApplication application;
    Application->Initialize();
    Application->CreateForm(Shop);
    Shop->Outfit = {5, 3, 2, 4, 2};
    Shop->RedrawDoll();
    Shop->show();
    return Shop->grab().save(out) ? 0 : 1;
}
