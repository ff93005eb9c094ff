// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the tests in a real X server share: xdotool, where a window's client area is, and reading the screen.
#include "x_server.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

QString xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QPoint clientOrigin(const QString &window)
{
    QProcess process;
    process.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    process.waitForFinished(20000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    const auto value = [&](const QString &name) {
        return QRegularExpression(QStringLiteral("Absolute upper-left %1:\\s+(-?\\d+)").arg(name))
            .match(info)
            .captured(1)
            .toInt();
    };
    return {value(QStringLiteral("X")), value(QStringLiteral("Y"))};
}

QImage clientShot(const QString &window, QSize size)
{
    const QPoint origin = clientOrigin(window);
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x(), origin.y(), size.width(), size.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool comesToShow(const std::function<QImage()> &look, const QImage &expected, const QString &name)
{
    QImage shown;
    for (int attempt = 0; attempt < 150; ++attempt) {
        shown = look();
        if (shown == expected)
            return true;
        QTest::qWait(100);
    }
    shown.save(QDir::temp().filePath(name + QStringLiteral("-shown.png")));
    expected.save(QDir::temp().filePath(name + QStringLiteral("-expected.png")));
    return false;
}

bool screenShows(const QString &window, const QImage &expected, const QString &name)
{
    // The place is read anew each time: on a busy machine the window manager may still be framing the window.
    return comesToShow([&] { return clientShot(window, expected.size()); }, expected, name);
}
