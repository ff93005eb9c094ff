// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A fixed-size picture control: the doll display and the thumbnails.
#include "toolkit/image.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A picture control as screen readers know it. A clickable one is a button they can press; a checkable one is a
// check box, whose checked state tells which choice is made; any other, such as the doll, stays a plain picture area.
// Not a checkable button: Qt's bridge to the Linux accessibility bus shows every button as a push button and leaves
// out that it is checkable, so screen readers would never say which one is checked.
class ImageAccessible final : public QAccessibleWidget {
public:
    explicit ImageAccessible(TImage *image) : QAccessibleWidget(image) { }

    QAccessible::Role role() const override
    {
        if (image()->isCheckable())
            return QAccessible::CheckBox;
        return image()->clickable() ? QAccessible::Button : QAccessibleWidget::role();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (image()->isCheckable()) {
            state.checkable = true;
            state.checked = image()->checked();
        }
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (image()->clickable() && image()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction())
            image()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    TImage *image() const { return static_cast<TImage *>(widget()); }
};

QAccessibleInterface *imageAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1StringView(TImage::staticMetaObject.className()) && object && object->isWidgetType())
        return new ImageAccessible(static_cast<TImage *>(object));
    return nullptr;
}

}  // namespace

void installImageAccessibility()
{
    QAccessible::installFactory(imageAccessible);
}

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    picture_.Canvas()->OnChange = [this] { PictureChanged(); };
}

TCanvas *TImage::Canvas()
{
    if (picture_.Empty()) {
        picture_.SetSize(width(), height(), clWhite);
        PictureChanged();
    }
    return picture_.Canvas();
}

void TImage::LoadFromFile(const QString &path)
{
    if (stretch_)
        picture_.LoadFromFile(path.toStdString(), {.scaledTo = bmp::Size {width(), height()}});
    else
        picture_.LoadFromFile(path.toStdString());
    PictureChanged();
}

void TImage::setStretch(bool stretch)
{
    stretch_ = stretch;
    PictureChanged();
}

void TImage::PictureChanged()
{
    update();
}

void TImage::click()
{
    if (isEnabled())
        emit Click();
}

bool TImage::clickable() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&TImage::Click));
}

void TImage::setCheckable(bool checkable)
{
    checkable_ = checkable;
    if (!checkable)
        setChecked(false);
}

void TImage::setChecked(bool checked)
{
    if (checked == checked_ || (checked && !checkable_))
        return;
    checked_ = checked;
    if (parentWidget())
        parentWidget()->update(checkedFrame());
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void TImage::paintEvent(QPaintEvent *)
{
    if (picture_.Empty())
        return;
    // Wraps our pixels without a copy. Painted the same whether enabled or not: the player
    // watches the doll while the shop window is disabled.
    const bmp::Picture &held = picture_.Held();
    const QImage image(reinterpret_cast<const uchar *>(held.pixels.data()), held.width, held.height, held.width * 4,
                       QImage::Format_RGB32);
    QPainter painter(this);
    // Pictures are pixel art: enlarged, as on a dense screen, each pixel becomes a square block instead of a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (stretch_)
        painter.drawImage(rect(), image);
    else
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
