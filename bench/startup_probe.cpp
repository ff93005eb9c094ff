// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The game's main with a stopwatch: prints the seconds from main to the doll's first paint and the
// process's peak resident memory by then, in kilobytes, and exits.
#include "app/winmain.h"
#include "bench_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

std::chrono::steady_clock::time_point started;

// Watches every event of the application for the first paint of the doll's display.
class FirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || watched->objectName() != QLatin1String("Image1"))
            return false;
        // The filter runs before the display paints: let it paint first, so that the drawing counts.
        watched->event(event);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        // The high-water mark of this process image alone: the rusage of a forked and exec'd child would
        // also count the parent's pages it shared before exec.
        std::printf("%.6f %ld\n", elapsed.count(), statusKilobytes("VmHWM:"));
        std::fflush(stdout);
        // No teardown: what it would cost is no part of starting.
        _exit(0);
    }
};

void watchForFirstPaint()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaint(QCoreApplication::instance()));
}

}  // namespace

int main()
{
    started = std::chrono::steady_clock::now();
    // A game that never paints must not hang the benchmark.
    alarm(30);
    qAddPreRoutine(watchForFirstPaint);
    return WinMain();
}
