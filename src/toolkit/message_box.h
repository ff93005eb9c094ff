// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The game's message boxes and the standard error box, and the seam through which tests catch them.
#pragma once

#include <QString>

enum class BoxKind {
    Message,  // ShowMessage: no icon
    Error,  // the standard error box: stop icon
};

struct BoxRecord {
    BoxKind kind;
    QString title;
    QString text;
};

// Every box passes through the presenter; the real one shows a modal dialog and returns once it is dismissed.
class BoxPresenter {
public:
    virtual ~BoxPresenter() = default;
    virtual void present(const BoxRecord &box) = 0;
};

// Tests install a presenter of their own; nullptr brings back the real dialogs.
void setBoxPresenter(BoxPresenter *presenter);

// Every box is titled so: the application object sets its title here when it starts.
void setBoxTitle(const QString &title);

void ShowMessage(const QString &text);
// The standard error box for a failure's message.
void showErrorBox(const QString &message);

// The message as the error box words it: a full stop is added when the last character sorts after it.
QString errorBoxText(const QString &message);
