// The game's main with a stopwatch: prints the seconds from main to the doll's first paint, then exits.
#include "app/winmain.h"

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
        std::printf("%.6f\n", elapsed.count());
        std::fflush(stdout);
        // No teardown: the peak memory is taken by the parent from what the process used until now.
        _exit(0);
    }
};

void WatchForFirstPaint()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaint(QCoreApplication::instance()));
}

}  // namespace

int main()
{
    started = std::chrono::steady_clock::now();
    // A game that never paints must not hang the benchmark.
    alarm(30);
    qAddPreRoutine(WatchForFirstPaint);
    return WinMain();
}
