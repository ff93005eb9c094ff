// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A fixed-size picture control: the doll display and the thumbnails.
#include "toolkit/image.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    picture_.Canvas()->OnChange = [this] { update(); };
}

TCanvas *TImage::Canvas()
{
    if (picture_.Empty())
        picture_.SetSize(width(), height(), clWhite);
    return picture_.Canvas();
}

void TImage::LoadFromFile(const QString &path)
{
    picture_.LoadFromFile(path.toStdString());
    update();
}

void TImage::setStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (picture_.Empty())
        return;
    // Wraps our pixels without a copy. Painted the same whether enabled or not: the player
    // watches the doll while the shop window is disabled.
    QImage image(reinterpret_cast<const uchar *>(picture_.Bits()), picture_.Width(), picture_.Height(),
                 picture_.Width() * 4, QImage::Format_RGB32);
    // Fitted to the control in its own pixels first: a dense screen then enlarges exactly what a plain one
    // shows, each pixel a square block, rather than fitting the picture afresh to the finer grid.
    if (stretch_ && image.size() != size())
        image = image.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter painter(this);
    // Pictures are pixel art: enlarged, they stay sharp instead of blurring.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(0, 0, image);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit Click();
}
