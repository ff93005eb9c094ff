// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the end-to-end games share: a desktop session of their own, a screen reader in it, and the game's pictures.
#include "desktop_session.h"

#include <QDir>
#include <QFile>
#include <QTest>

DesktopSession::~DesktopSession()
{
    // The accessibility bus goes first, as it was started with the session bus's address. A
    // process that never started makes both calls harmless.
    for (QProcess *process : {&accessibilityBus_, &sessionBus_}) {
        process->terminate();
        process->waitForFinished();
    }
}

bool DesktopSession::start()
{
    // With --nofork the daemon stays this object's own child, so the destructor's terminate()
    // reaches it.
    sessionBus_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    if (!sessionBus_.waitForStarted() || !QTest::qWaitFor([&] { return sessionBus_.canReadLine(); }))
        return false;
    // Must come before the environment is handed to the launcher below, which would otherwise get
    // the desktop's own bus address, or none.
    environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                        QString::fromUtf8(sessionBus_.readLine()).trimmed());
    environment_.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    accessibilityBus_.setProcessEnvironment(environment_);
    accessibilityBus_.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {"--launch-immediately"});
    if (!accessibilityBus_.waitForStarted())
        return false;
    // waitForStarted() tells only that the process runs, not that its bus answers yet, hence the
    // pause.
    QTest::qWait(500);
    return true;
}

QString DesktopSession::screenReader(const QStringList &arguments) const
{
    QProcess reader;
    reader.setProcessEnvironment(environment_);
    // Errors go to the test's own output, so that standard output holds the answer alone.
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's own Python, which has the accessibility bindings.
    reader.start(QStringLiteral("/usr/bin/python3"),
                 QStringList {QStringLiteral(DOLLSHOP_SOURCE_DIR "/tests/e2e/screen_reader.py")} + arguments);
    // After 30 seconds the reader is given up, and its destructor kills it.
    if (!reader.waitForFinished(30000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

bool copyArtwork(const QString &folder)
{
    const QDir artwork(QStringLiteral(DOLLSHOP_SOURCE_DIR "/vamu"));
    if (!QDir(folder).mkpath(QStringLiteral("vamu")))
        return false;
    for (const QString &name : artwork.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
        // QFile::copy() never overwrites, so a second call for the same folder returns false at
        // the first picture.
        if (!QFile::copy(artwork.filePath(name), QDir(folder).filePath(QStringLiteral("vamu/") + name)))
            return false;
    }
    return true;
}
