// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A game window: handlers called through one guarded place, close actions, and its outer placement.
#pragma once

#include "toolkit/guard.h"
#include "toolkit/image.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

class QFont;

// What becomes of a window asked to close: kept open, hidden (it stays owned by the application), or
// hidden and released once the event that closed it is done.
enum class TCloseAction { caNone, caHide, caFree };

class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);

    // Runs OnCreate; the application object calls it once the window is constructed.
    void DoCreate();

    std::function<void(QObject *sender)> OnCreate;
    std::function<void(QObject *sender, TCloseAction &action)> OnClose;
    // The player turns to the window while it is disabled: clicks on it or presses a key there, or activates it from
    // the task bar or with Alt+Tab. A window disabled while another is open for the player brings that one to the front
    // here, as desktops do for a window's dialog, so that a minimised dialog is never a dead end.
    std::function<void(QObject *sender)> OnActivateWhileDisabled;
    // Set on the application's main window: closing it ends the message loop.
    bool EndsRunWhenClosed = false;

    // Asks the window to close; OnClose decides what becomes of it.
    void Close() { close(); }
    // Restores the window if it is minimised, raises it above the others and gives it the keyboard. Where the desktop
    // places the windows, the window is shown anew instead, over its owner.
    void BringToFront();

protected:
    // Connects a control's click to a handler of the window, through callHandler.
    template <class Form>
    void Bind(QAbstractButton *control, void (Form::*handler)(QObject *sender));
    template <class Form>
    void Bind(TImage *control, void (Form::*handler)(QObject *sender));

    // Places the window by its frame, as the window manager draws it: the client area shrinks by the frame
    // once the frame's size is known.
    void SetOuterGeometry(const QRect &outer);

    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Clicks and keys on a disabled window, which it and its disabled controls would swallow, are seen on their way.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Frames every checked picture control of the window, in the space around it.
    void paintEvent(QPaintEvent *event) override;
    // A button disabled while it has the focus leaves the window with no focused control: keys go to the window
    // itself and press nothing until a click or Tab, which starts again from the first button in tab order. Qt
    // would hand the focus on to the next button, which the player's next Enter would press unawares.
    bool focusNextPrevChild(bool next) override;
    // Enter presses the focused button, as Space does; Qt leaves Enter to dialogs' default buttons.
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void SettleOuterSize();
    void ActivatedWhileDisabled();

    std::optional<QRect> outer_;
    bool outerSettled_ = false;
};

// The window font: "MS Sans Serif" 8 pt where installed, else the nearest sans font 13 pixels high.
QFont windowFont();

// Whether the desktop alone places and stacks the windows, as on Wayland: there a program can neither move its windows,
// nor keep one above the others, nor restore one that the player minimised.
bool desktopPlacesWindows();

// Where the desktop places the windows, makes window a child of owner's, when owner is shown: the desktop then keeps it
// above its owner and opens it over it. Elsewhere the program places its windows and keeps them on top itself, and a
// child would change how the window manager treats it, so there it stays a window of its own. Call it before window
// is shown.
void keepAbove(QWidget *window, QWidget *owner);

// Lets screen readers hear the main window as a frame and the others as dialogs; the application object calls it once.
void installFormAccessibility();

// Makes a button of the close kind: the standard close icon left of its caption, and a click closes its window.
void makeCloseButton(QAbstractButton *button);

template <class Form>
void TForm::Bind(QAbstractButton *control, void (Form::*handler)(QObject *sender))
{
    auto *form = static_cast<Form *>(this);
    connect(control, &QAbstractButton::clicked, this,
            [form, control, handler] { callHandler([&] { (form->*handler)(control); }); });
}

template <class Form>
void TForm::Bind(TImage *control, void (Form::*handler)(QObject *sender))
{
    auto *form = static_cast<Form *>(this);
    connect(control, &TImage::Click, this,
            [form, control, handler] { callHandler([&] { (form->*handler)(control); }); });
}
