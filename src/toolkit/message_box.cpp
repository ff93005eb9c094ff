// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The game's message boxes: modal, centred, above every window, titled with the application title.
#include "toolkit/message_box.h"

#include "toolkit/form.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

class MessageDialog final : public QDialog {
public:
    explicit MessageDialog(const BoxRecord &box) : text_(box.text)
    {
        // Above the always-on-top assortment window, which would hide a plain dialog.
        // A title and a close box only: a message box is neither minimised nor maximised.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                       | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
        setWindowTitle(box.title);
        setWindowModality(Qt::ApplicationModal);

        auto *layout = new QGridLayout(this);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        if (box.kind == BoxKind::Error) {
            auto *icon = new QLabel(this);
            const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(side, side));
            icon->setAlignment(Qt::AlignTop);
            layout->addWidget(icon, 0, 0);
        }

        auto *label = new QLabel(box.text, this);
        label->setObjectName(QStringLiteral("text"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        const QScreen *screen = QGuiApplication::primaryScreen();
        const int wrapWidth = screen ? screen->availableGeometry().width() / 2 : 640;
        const QRect needed
            = label->fontMetrics().boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, box.text);
        label->setFixedSize(needed.size().expandedTo(QSize(1, 1)));
        layout->addWidget(label, 0, 1);

        auto *buttons = new QDialogButtonBox(this);
        QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        ok->setObjectName(QStringLiteral("ok"));
        ok->setDefault(true);
        buttons->setCenterButtons(true);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        layout->addWidget(buttons, 1, 0, 1, 2);
        ok->setFocus();

        // The box is at least as wide as its title bar needs, or a short text would leave the title cut to a few
        // letters. The window manager draws that bar in a font of its own, often bold, beside the window's icon and
        // up to three buttons with padding round each: ten times the title's height leaves room for those of
        // openbox's default theme, which take eight.
        QFont titleFont = QApplication::font("QTitleBar");
        titleFont.setBold(true);
        const QFontMetrics title(titleFont);
        const int iconAndButtons = 10 * title.height();
        // The text's column takes it, so that the text keeps its place after the icon, if any, and the room is left
        // after it.
        const QMargins margins = layout->contentsMargins();
        layout->setColumnMinimumWidth(
            1, title.horizontalAdvance(box.title) + iconAndButtons - margins.left() - margins.right());
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(text_);
            return;
        }
        // Escape presses OK too: the box has no other answer.
        QDialog::keyPressEvent(event);
    }

    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }

private:
    QString text_;
};

class DialogPresenter final : public BoxPresenter {
public:
    void present(const BoxRecord &box) override
    {
        MessageDialog dialog(box);
        // A box belongs to the window the player is in.
        keepAbove(&dialog, QApplication::activeWindow());
        dialog.exec();
    }
};

BoxPresenter *installedPresenter = nullptr;
QString boxTitle;

void present(BoxKind kind, const QString &text)
{
    const BoxRecord box {kind, boxTitle, text};
    if (installedPresenter) {
        installedPresenter->present(box);
        return;
    }
    DialogPresenter().present(box);
}

}  // namespace

void setBoxPresenter(BoxPresenter *presenter)
{
    installedPresenter = presenter;
}

void setBoxTitle(const QString &title)
{
    boxTitle = title;
}

void ShowMessage(const QString &text)
{
    present(BoxKind::Message, text);
}

void showErrorBox(const QString &message)
{
    present(BoxKind::Error, errorBoxText(message));
}

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}
