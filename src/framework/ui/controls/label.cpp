/*
 * Builds labels through setters that return the label, so that calls can be chained in one
 * expression. SetLink turns a label into a link by storing a target; from then on event()
 * recolours it for mouse and focus and passes a click or the space bar to OpenLink. While the
 * target is empty, events go straight to QLabel.
 */
#include "framework/ui/controls/label.h"

#include <QIcon>
#include <QKeyEvent>
#include <QUrl>

#include "base/files/file_system.h"
#include "base/system/proc_texts.h"
#include "framework/ui/qt_text.h"
#include "platform/os/process.h"

namespace {

// QWidget hands out its font read-only, so a copy is changed through the given QFont setter and
// then set again.
template <class Value>
CVunLabel& ChangeFont(CVunLabel& label, void (QFont::*setter)(Value), Value value) {
    QFont font = label.font();
    (font.*setter)(value);
    label.setFont(font);
    return label;
}

bool FollowsLink(const QEvent& event) {
    if (event.type() == QEvent::MouseButtonPress) {
        return static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
    }
    return event.type() == QEvent::KeyPress && static_cast<const QKeyEvent&>(event).key() == Qt::Key_Space;
}

}  // namespace

CVunLabel::CVunLabel(const QString& text, QWidget* buddy) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setBuddy(buddy);
}

CVunLabel::CVunLabel(TextId text, QWidget* buddy) : CVunLabel(UiText(text), buddy) {}

CVunLabel& CVunLabel::SetBold(bool on) {
    return ChangeFont(*this, &QFont::setBold, on);
}

CVunLabel& CVunLabel::SetItalic(bool on) {
    return ChangeFont(*this, &QFont::setItalic, on);
}

CVunLabel& CVunLabel::SetUnderline(bool on) {
    return ChangeFont(*this, &QFont::setUnderline, on);
}

CVunLabel& CVunLabel::SetFontScale(double factor) {
    // fontInfo() gives a size in points even for a font that was set in pixels, where QFont itself
    // returns -1. The factor applies to the present size: 10 points become 15 with 1.5, and 22.5
    // if called again.
    return ChangeFont(*this, &QFont::setPointSizeF, fontInfo().pointSizeF() * factor);
}

CVunLabel& CVunLabel::SetTextColor(const QColor& color) {
    QPalette colors = palette();
    // The Disabled group is left out, so a disabled label keeps its usual grey.
    colors.setColor(QPalette::Active, foregroundRole(), color);
    colors.setColor(QPalette::Inactive, foregroundRole(), color);
    setPalette(colors);
    return *this;
}

CVunLabel& CVunLabel::SetIcon(const QIcon& icon, int size) {
    setPixmap(icon.pixmap(QSize(size, size), devicePixelRatioF()));
    setFixedSize(size, size);
    return *this;
}

CVunLabel& CVunLabel::SetLink(const QString& target) {
    m_link = target;
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return SetUnderline().SetTextColor(palette().color(QPalette::Link));
}

bool CVunLabel::event(QEvent* event) {
    if (!m_link.isEmpty()) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn) {
            SetTextColor(Qt::red);
        } else if (event->type() == QEvent::Leave || event->type() == QEvent::FocusOut) {
            // SetTextColor changes the foreground role, not the Link role, so the link colour can
            // still be read from the palette here.
            SetTextColor(palette().color(QPalette::Link));
        } else if (FollowsLink(*event)) {
            OpenLink(m_link);
            // The event ends here; the colour changes above still go on to QLabel.
            return true;
        }
    }
    return QLabel::event(event);
}

void OpenLink(const QString& target) {
    if (!os::OpenWithDesktop(QUrl::fromUserInput(target).toEncoded().toStdString())) {
        VunFileFailed(ProcMsg::CannotStart, ToPath(target));
    }
}
