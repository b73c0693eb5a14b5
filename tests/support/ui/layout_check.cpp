/*
 * Walks a window's widgets from parent to child and collects a sentence for each layout fault.
 * CheckChildren settles the parent's layout first, then tests each child for clipped text, for
 * sticking out and for overlap with the siblings before it, and descends into it. LayoutFaults
 * starts the walk and returns the list, so an empty list means no fault was found.
 */
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QTabBar>

#include "support/ui/ui_test.h"

namespace test {

namespace {

using Faults = std::vector<std::string>;

// A widget without one of these properties yields an empty string for it, so the sum is whichever
// caption exists.
std::string NameOf(const QWidget& widget) {
    const QString text = widget.property("text").toString() + widget.property("title").toString();
    return std::string(widget.metaObject()->className()) + " \"" + text.toStdString() + '"';
}

bool IsClipped(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        // A label whose width policy is Ignored has agreed to be cut, so it is no fault.
        if (label->text().isEmpty() || label->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) {
            return false;
        }
        // A wrapped label's need depends on its width: if it takes 48 pixels of height at its
        // present width and has 32, it is clipped.
        if (label->wordWrap()) {
            return label->heightForWidth(label->width()) > label->height();
        }
    } else if (!qobject_cast<const QAbstractButton*>(&widget) && !qobject_cast<const QGroupBox*>(&widget) &&
               !qobject_cast<const QComboBox*>(&widget) && !qobject_cast<const QTabBar*>(&widget)) {
        return false;
    }
    const QSize needed = widget.minimumSizeHint();
    return needed.width() > widget.width() || needed.height() > widget.height();
}

// These arrange their own parts.
bool IsOneControl(const QWidget& widget) {
    return qobject_cast<const QAbstractScrollArea*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QTabBar*>(&widget);
}

void CheckChildren(QWidget& parent, Faults& faults) {
    if (auto* stack = qobject_cast<QStackedWidget*>(&parent)) {
        // The pages behind are laid out without being turned to, which would run their checks.
        for (int i = 0; i < stack->count(); ++i) {
            // A page behind may never have had its real size, so it gets the stack's before its
            // children are measured.
            stack->widget(i)->setGeometry(stack->contentsRect());
            CheckChildren(*stack->widget(i), faults);
        }
        return;
    }
    if (QLayout* layout = parent.layout()) {
        // Applies pending layout changes now; otherwise the children would be measured at outdated
        // positions.
        layout->activate();
        layout->setGeometry(parent.contentsRect());
    }
    QWidgetList earlier;
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Widgets on a page not yet shown also count as hidden; only those hidden on purpose are
        // passed over.
        const bool hidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (hidden || child->isWindow() || child->size().isEmpty() || qobject_cast<QSizeGrip*>(child)) {
            continue;
        }
        if (IsClipped(*child)) {
            faults.push_back(NameOf(*child) + " is clipped");
        }
        // A child's geometry is in its parent's coordinates, as is rect().
        if (!parent.rect().contains(child->geometry())) {
            faults.push_back(NameOf(*child) + " sticks out of " + NameOf(parent));
        }
        // Comparing with earlier siblings only reports each pair once. Widgets that merely touch
        // do not intersect.
        for (const QWidget* other : std::as_const(earlier)) {
            if (other->geometry().intersects(child->geometry())) {
                faults.push_back(NameOf(*child) + " overlaps " + NameOf(*other));
            }
        }
        earlier << child;
        if (!IsOneControl(*child)) {
            CheckChildren(*child, faults);
        }
    }
}

}  // namespace

Faults LayoutFaults(QWidget& window) {
    Faults faults;
    CheckChildren(window, faults);
    return faults;
}

}  // namespace test
