// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A game window: handlers called through one guarded place, close actions, and its outer placement.
#include "toolkit/form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QWindow>

#include <cstdlib>

namespace {

// The window of this program that had the keyboard before the one that has it now; null when another program had it.
QPointer<QWindow> focusBefore;

// Follows the keyboard from window to window, from the first window of the application on.
void followFocus()
{
    static QPointer<QCoreApplication> followed;
    if (followed == qApp)
        return;
    followed = qApp;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp,
                     [focusNow = QPointer<QWindow>()](QWindow *window) mutable {
                         focusBefore = focusNow;
                         focusNow = window;
                     });
}

// A window as screen readers know it: the main window is the program's frame, every other window a dialog that serves
// it, so that screen readers say each as it opens. Qt would show them as plain areas, which are not said.
class FormAccessible final : public QAccessibleWidget {
public:
    explicit FormAccessible(TForm *form) : QAccessibleWidget(form) { }

    QAccessible::Role role() const override
    {
        return static_cast<const TForm *>(widget())->EndsRunWhenClosed ? QAccessible::Window : QAccessible::Dialog;
    }
};

QAccessibleInterface *formAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1StringView(TForm::staticMetaObject.className()) && object && object->isWidgetType())
        return new FormAccessible(static_cast<TForm *>(object));
    return nullptr;
}

}  // namespace

void installFormAccessibility()
{
    QAccessible::installFactory(formAccessible);
}

TForm::TForm(QWidget *parent) : QWidget(parent)
{
    setFont(windowFont());
    followFocus();
}

void TForm::DoCreate()
{
    if (OnCreate)
        callHandler([this] { OnCreate(this); });
}

void TForm::closeEvent(QCloseEvent *event)
{
    // A disabled window takes no input, the window manager's close box included.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    if (OnClose)
        callHandler([&] { OnClose(this, action); });

    if (action == TCloseAction::caNone) {
        event->ignore();
        return;
    }
    event->accept();
    if (EndsRunWhenClosed)
        QCoreApplication::quit();
    else if (action == TCloseAction::caFree)
        deleteLater();
}

void TForm::BringToFront()
{
    if (desktopPlacesWindows()) {
        // Shown anew, the window is mapped anew: the desktop puts it over its owner and gives it the keyboard, wherever
        // the player had put it away. So even when it looks active: the click on the owner that led here has just
        // handed the keyboard to the owner.
        hide();
        show();
        return;
    }
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void TForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Where the desktop places the windows, the program is not told that one of its windows was minimised, so the
    // keyboard handed on from it would look like the player's turning: there only a click or a key on the window
    // counts.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || isEnabled() || desktopPlacesWindows())
        return;
    // Looked at once Qt has told which window had the keyboard before: the window manager hands the keyboard on
    // from a window the player has just minimised, which is no turning to this one. The player's own press, Alt+Tab
    // or task bar click comes afterwards.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QWindow *before = focusBefore;
            const bool handedOn = before && before != windowHandle() && (before->windowStates() & Qt::WindowMinimized);
            if (!handedOn && isActiveWindow() && !isEnabled())
                ActivatedWhileDisabled();
        },
        Qt::QueuedConnection);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    const bool pressed = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress;
    if (pressed && watched == windowHandle() && !isEnabled())
        ActivatedWhileDisabled();
    return QWidget::eventFilter(watched, event);
}

void TForm::ActivatedWhileDisabled()
{
    if (OnActivateWhileDisabled)
        callHandler([this] { OnActivateWhileDisabled(this); });
}

void TForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const QColor colour = palette().color(QPalette::Highlight);
    const int width = TImage::kCheckedFrameWidth;
    for (const TImage *image : findChildren<TImage *>(Qt::FindDirectChildrenOnly)) {
        if (!image->checked() || !image->isVisible())
            continue;
        const QRect frame = image->checkedFrame();
        painter.fillRect(frame.left(), frame.top(), frame.width(), width, colour);
        painter.fillRect(frame.left(), frame.bottom() - width + 1, frame.width(), width, colour);
        painter.fillRect(frame.left(), frame.top(), width, frame.height(), colour);
        painter.fillRect(frame.right() - width + 1, frame.top(), width, frame.height(), colour);
    }
}

void TForm::SetOuterGeometry(const QRect &outer)
{
    outer_ = outer;
    outerSettled_ = false;
    move(outer.topLeft());
    resize(outer.size());
}

bool TForm::focusNextPrevChild(bool next)
{
    if (QWidget *focused = focusWidget(); focused && focused != this && !focused->isEnabled()) {
        // The window itself holds the focus, so that it keeps it when it is activated again; it takes no Tab
        // focus of its own, so Tab moves on from it to the first control in the chain.
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    auto *button = qobject_cast<QAbstractButton *>(focusWidget());
    if (button && button->isEnabled() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Installed once: installing it again only moves it to the front of the window's filters.
    if (windowHandle())
        windowHandle()->installEventFilter(this);
    SettleOuterSize();
}

void TForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    SettleOuterSize();
}

// The frame's size is known only once the window manager has framed the window.
void TForm::SettleOuterSize()
{
    if (!outer_ || outerSettled_ || !isVisible() || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    outerSettled_ = true;
    resize(outer_->width() - frame.left() - frame.right(), outer_->height() - frame.top() - frame.bottom());
}

bool desktopPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1StringView("wayland"));
}

void keepAbove(QWidget *window, QWidget *owner)
{
    if (!desktopPlacesWindows() || !owner || !owner->isVisible())
        return;
    // The native window is made here, so that it knows its parent before the desktop first sees it.
    window->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
}

QFont windowFont()
{
    const QString designed = QStringLiteral("MS Sans Serif");
    if (QFontDatabase::families().contains(designed))
        return QFont(designed, 8);

    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    int best = 11;
    int bestGap = 1 << 20;
    for (int pixels = 8; pixels <= 14; ++pixels) {
        font.setPixelSize(pixels);
        const int gap = std::abs(QFontMetrics(font).height() - 13);
        if (gap < bestGap) {
            best = pixels;
            bestGap = gap;
        }
    }
    font.setPixelSize(best);
    return font;
}

void makeCloseButton(QAbstractButton *button)
{
    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, button));
    QObject::connect(button, &QAbstractButton::clicked, button, [button] { button->window()->close(); });
}
