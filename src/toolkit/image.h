// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A fixed-size picture control: the doll display and the thumbnails.
#pragma once

#include "pictures/bitmap.h"

#include <QWidget>

class TImage : public QWidget {
    Q_OBJECT
    // A stretched control scales its picture to its own size, aspect ratio ignored.
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)

public:
    explicit TImage(QWidget *parent = nullptr);

    // The drawing surface; on first use the control gets a white picture of its own size.
    TCanvas *Canvas();
    // Replaces the picture by the file's; throws bmp::BitmapError.
    void LoadFromFile(const QString &path);

    bool HasPicture() const { return !picture_.Empty(); }
    const TBitmap &Picture() const { return picture_; }

    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TBitmap picture_;
    bool stretch_ = false;
    bool pressed_ = false;
};
