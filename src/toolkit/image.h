// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A fixed-size picture control: the doll display and the thumbnails.
#pragma once

#include "pictures/bitmap.h"

#include <QWidget>

class TImage : public QWidget {
    Q_OBJECT
    // A stretched control scales its picture to its own size, aspect ratio ignored, and never holds
    // the picture at its full size.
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

    // What a click by the mouse does, for keys and screen readers: emits Click, unless the control is disabled.
    void click();
    // Whether the control is clickable at all: only then do screen readers hear that it can be pressed.
    bool clickable() const;
    // A clickable control may stand for a choice; checked when it is the one chosen. Screen readers hear it.
    bool checked() const { return checked_; }
    void setChecked(bool checked);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // What was decoded for the screen no longer stands: the picture changed.
    void PictureChanged();

    TBitmap picture_;
    // A stretched control's picture as shown: decoded from its file straight to the control's size, so
    // that a thumbnail costs what it shows, whatever size its file claims.
    bmp::Picture shown_;
    // The size shown_ was decoded for; set before decoding, so that a decode that fails is not tried
    // again at every paint.
    QSize shownFor_;
    bool stretch_ = false;
    bool pressed_ = false;
    bool checked_ = false;
};

// Lets screen readers press picture controls and hear which is checked; the application object calls it once.
void installImageAccessibility();
