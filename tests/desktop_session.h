// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the end-to-end games share: a desktop session of their own, a screen reader in it, and the game's pictures.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A session as a desktop starts one: its message bus, then the accessibility bus beside it. Settings stay in
// memory, so that nothing of the test is left behind in the home folder.
class DesktopSession {
public:
    DesktopSession() = default;
    DesktopSession(const DesktopSession &) = delete;
    DesktopSession &operator=(const DesktopSession &) = delete;
    ~DesktopSession();

    // Starts both buses; false when either does not start.
    bool start();
    // The environment of a program in the session.
    const QProcessEnvironment &environment() const { return environment_; }
    // Runs the screen reader's part (tests/e2e/screen_reader.py) in the session; what it printed, or nothing when it
    // failed.
    QString screenReader(const QStringList &arguments) const;

private:
    QProcess sessionBus_;
    QProcess accessibilityBus_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

// Copies the game's own pictures into folder/vamu/; false when one cannot be copied.
bool copyArtwork(const QString &folder);
