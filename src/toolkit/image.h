// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A fixed-size picture control: the doll display and the thumbnails.
#pragma once

#include "pictures/bitmap.h"

#include <QWidget>

class TImage : public QWidget {
    Q_OBJECT
    // A stretched control shows its picture at its own size, aspect ratio ignored: a file is decoded
    // straight to that size, never held at its full size.
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)

public:
    explicit TImage(QWidget *parent = nullptr);

    // The drawing surface; on first use the control gets a white picture of its own size.
    TCanvas *Canvas();
    // The drawing surface's size: its picture's, or the control's until it has one.
    QSize CanvasSize() const { return HasPicture() ? QSize(picture_.Width(), picture_.Height()) : size(); }
    // Replaces the picture by the file's, decoded for how the control shows it; throws bmp::BitmapError.
    void LoadFromFile(const QString &path);

    bool HasPicture() const { return !picture_.Empty(); }
    const TBitmap &Picture() const { return picture_; }

    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);

    // What a click by the mouse does, for keys and screen readers: emits Click, unless the control is disabled.
    void click();
    // Whether the control is clickable at all: only then do screen readers hear that it can be pressed.
    bool clickable() const;
    // A checkable control stands for a choice, checked when it is the one chosen: its window frames it, and screen
    // readers hear it as a check box.
    bool isCheckable() const { return checkable_; }
    void setCheckable(bool checkable);
    bool checked() const { return checked_; }
    void setChecked(bool checked);
    // Where the window draws the frame of a checked control: a ring kCheckedFrameWidth pixels wide, one pixel clear
    // of the control all round, so that the picture keeps every pixel.
    QRect checkedFrame() const
    {
        return geometry().adjusted(-kCheckedFrameReach, -kCheckedFrameReach, kCheckedFrameReach, kCheckedFrameReach);
    }
    static constexpr int kCheckedFrameWidth = 3;
    static constexpr int kCheckedFrameReach = kCheckedFrameWidth + 1;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The picture changed: it is painted anew.
    void PictureChanged();

    TBitmap picture_;
    bool stretch_ = false;
    bool pressed_ = false;
    bool checkable_ = false;
    bool checked_ = false;
};

// Lets screen readers press picture controls and hear which is checked; the application object calls it once.
void installImageAccessibility();
