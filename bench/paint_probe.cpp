// Preloaded into the program by `bench/run --window`. Only the screen knows when the first page shows, so this
// merely says where to look: at the first paint of the text view's whole viewport, while its document is longer than
// the view, it writes "<x> <y> <width> <height>" of the viewport on the screen to the descriptor that
// KAVRO_PAINT_PROBE_FD names. On SIGUSR1 it writes the CPU time of the process in nanoseconds and ends it.
#include <unistd.h>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>

namespace {

int g_fd = -1;

class PaintProbe : public QObject {
public:
    PaintProbe() : QObject(qApp) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && IsFirstPage(watched, *static_cast<QPaintEvent*>(event))) {
            const auto* viewport = static_cast<QWidget*>(watched);
            const qreal ratio = viewport->devicePixelRatioF();
            const QPoint corner = viewport->mapToGlobal(QPoint(0, 0)) * ratio;
            const QSize size = viewport->size() * ratio;
            dprintf(g_fd, "%d %d %d %d\n", corner.x(), corner.y(), size.width(), size.height());
            qApp->removeEventFilter(this);
        }
        return false;
    }

private:
    static bool IsFirstPage(QObject* watched, const QPaintEvent& paint) {
        auto* viewport = qobject_cast<QWidget*>(watched);
        auto* view = viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
        if (!view || view->viewport() != viewport || !view->inherits("CScanTextView")) {
            return false;
        }
        // The scroll range reaches beyond the first line only when the lines fill more than the view.
        return view->verticalScrollBar()->maximum() > 1 && (QRegion(viewport->rect()) - paint.region()).isEmpty();
    }
};

// Only what is safe in a signal handler: the digits are written by hand.
void ReportCpuTimeAndEnd(int /*signal*/) {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    long long nanoseconds = cpu.tv_sec * 1'000'000'000LL + cpu.tv_nsec;
    char digits[24];
    char* start = std::end(digits);
    *--start = '\n';
    do {
        *--start = static_cast<char>('0' + nanoseconds % 10);
        nanoseconds /= 10;
    } while (nanoseconds > 0);
    [[maybe_unused]] const ssize_t written = write(g_fd, start, std::end(digits) - start);
    _exit(0);
}

void InstallProbe() {
    if (const char* fd = std::getenv("KAVRO_PAINT_PROBE_FD")) {
        g_fd = std::atoi(fd);
        std::signal(SIGUSR1, ReportCpuTimeAndEnd);
        qApp->installEventFilter(new PaintProbe);
    }
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
