#include "framework/ui/windows.h"

#include <QDropEvent>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "framework/ui/qt_text.h"

namespace {

using Paths = std::vector<std::filesystem::path>;

class DropTarget : public QObject {
public:
    DropTarget(QWidget& window, std::function<void(const Paths&)> onDrop, std::function<bool()> accepts)
        : QObject(&window), m_accepts(std::move(accepts)) {
        m_afterDrag.setSingleShot(true);
        m_afterDrag.callOnTimeout([this, onDrop = std::move(onDrop)] { onDrop(std::exchange(m_dropped, {})); });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove && event->type() != QEvent::Drop) {
            return false;
        }
        auto& drop = static_cast<QDropEvent&>(*event);
        Paths files = VunDropListGet(*drop.mimeData());
        if (files.empty()) {
            return false;
        }
        // Never a move, after which the file manager would delete the file.
        drop.setDropAction(Qt::CopyAction);
        drop.setAccepted(!m_accepts || m_accepts());
        if (drop.isAccepted() && event->type() == QEvent::Drop) {
            m_dropped = std::move(files);
            m_afterDrag.start(0);
        }
        return true;
    }

private:
    std::function<bool()> m_accepts;
    Paths m_dropped;
    QTimer m_afterDrag;
};

}  // namespace

void VunWndCenter(QWidget& window, const QWidget* reference) {
    if (!reference && window.parentWidget()) {
        reference = window.parentWidget()->window();
    }
    const QPoint centre =
        reference ? reference->mapToGlobal(reference->rect().center()) : window.screen()->availableGeometry().center();
    window.move(window.pos() + centre - window.frameGeometry().center());
}

bool VunWndPosLimitToDesktop(QWidget& window) {
    const QRect desktop = window.screen()->availableVirtualGeometry();
    const QRect frame = window.frameGeometry();
    const QPoint corner(std::max(desktop.left(), std::min(frame.left(), desktop.right() + 1 - frame.width())),
                        std::max(desktop.top(), std::min(frame.top(), desktop.bottom() + 1 - frame.height())));
    if (corner == frame.topLeft()) {
        return false;
    }
    window.move(corner);
    return true;
}

Paths VunDropListGet(const QMimeData& data) {
    Paths files;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            files.push_back(ToPath(url.toLocalFile()));
        }
    }
    return files;
}

void VunDropInit(QWidget& window, std::function<void(const Paths&)> onDrop, std::function<bool()> accepts) {
    window.setAcceptDrops(true);
    window.installEventFilter(new DropTarget(window, std::move(onDrop), std::move(accepts)));
}
