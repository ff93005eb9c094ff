// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the tests in a real X server share: xdotool, where a window's client area is, and reading the screen.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

// Runs xdotool and gives back what it printed.
QString xdotool(const QStringList &arguments);

// Top-left corner of a window's client area on the screen, as the X server knows it.
QPoint clientOrigin(const QString &window);

// What the screen shows now of the window's client area, from its top-left corner.
QImage clientShot(const QString &window, QSize size);

// Waits until look() gives expected. When it never does, leaves what it last gave and what was expected in the
// temporary folder as <name>-shown.png and <name>-expected.png.
bool comesToShow(const std::function<QImage()> &look, const QImage &expected, const QString &name);

// Waits until the window's client area shows expected at its top-left corner, as comesToShow.
bool screenShows(const QString &window, const QImage &expected, const QString &name);
