/*
 * Gives dialogs a common frame, tab order, help and check on OK. Showing a dialog by any route
 * goes through setVisible(), which on the first occasion calls OnInitDialog() and then orders the
 * tabs, so controls added there are included. OK leads through accept() to OnOK(), and only a true
 * result closes the dialog. The help handler is shared by all dialogs, while the topic passed to
 * it belongs to each one.
 */
#include "framework/ui/dialogs/dialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include "framework/ui/qt_host.h"

namespace {

std::function<void(int topic)> helpHandler;

// Declared ahead because the two overloads call each other: a layout leads to its widgets, and a
// widget to its pages or its own layout.
void CollectTabStops(QWidget& widget, QWidgetList& stops);

void CollectTabStops(const QLayout& layout, QWidgetList& stops) {
    for (int i = 0; i < layout.count(); ++i) {
        if (QWidget* widget = layout.itemAt(i)->widget()) {
            CollectTabStops(*widget, stops);
        } else if (const QLayout* inner = layout.itemAt(i)->layout()) {
            CollectTabStops(*inner, stops);
        }
    }
}

void CollectTabStops(QWidget& widget, QWidgetList& stops) {
    if (widget.focusPolicy() & Qt::TabFocus) {
        stops << &widget;
    }
    // The pages of a tab widget are not in a layout of its own, so they are visited by index,
    // hidden ones included.
    if (const auto* tabs = qobject_cast<QTabWidget*>(&widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            CollectTabStops(*tabs->widget(i), stops);
        }
    } else if (widget.layout()) {
        CollectTabStops(*widget.layout(), stops);
    }
}

// Qt's own order is that in which the controls were given their parents.
void OrderTabsByLayout(QWidget& dialog) {
    QWidgetList stops;
    CollectTabStops(*dialog.layout(), stops);
    // Stops A, B and C are linked as A to B, then B to C.
    for (qsizetype i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    }
    // The focus starts at the first usable control that is no tab bar, push button or unchecked
    // radio button; in a radio group it thus goes to the checked option. isVisibleTo() is used
    // because nothing is visible yet before the dialog is shown.
    const auto first = std::ranges::find_if(stops, [&](const QWidget* stop) {
        const auto* option = qobject_cast<const QAbstractButton*>(stop);
        return stop->isEnabled() && stop->isVisibleTo(&dialog) && !qobject_cast<const QTabWidget*>(stop) &&
               !(option && ((option->autoExclusive() && !option->isChecked()) || option->inherits("QPushButton")));
    });
    // A focus chosen earlier, in a constructor or in OnInitDialog(), takes precedence.
    if (!dialog.focusWidget() && first != stops.end()) {
        (*first)->setFocus(Qt::TabFocusReason);
    }
}

}  // namespace

CVunDialog::CVunDialog(const QString& caption, QWidget* parent, StandardButtons buttons)
    : QDialog(parent ? parent : DialogParent()), m_body(new QVBoxLayout), m_buttons(new QDialogButtonBox(buttons)) {
    setWindowTitle(caption);
    auto* frame = new QVBoxLayout(this);
    frame->addLayout(m_body, 1);
    frame->addSpacing(4);
    frame->addWidget(m_buttons);
    // QDialog::accept is virtual, so this connection reaches the override below and with it
    // OnOK().
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttons, &QDialogButtonBox::helpRequested, this,
            [this] { helpHandler ? helpHandler(m_helpTopic) : void(); });
}

CVunDialog::CVunDialog(TextId caption, QWidget* parent, StandardButtons buttons)
    : CVunDialog(UiText(caption), parent, buttons) {}

bool CVunDialog::DoModal() {
    const ArrowCursor cursor;
    return exec() == Accepted;
}

void CVunDialog::accept() {
    if (OnOK()) {
        QDialog::accept();
    }
}

void CVunDialog::setVisible(bool visible) {
    // The flag is set before OnInitDialog() runs, so showing the dialog from within it does not
    // start it twice.
    if (visible && !std::exchange(m_initialized, true)) {
        OnInitDialog();
        if (m_buttons->buttons().isEmpty()) {
            m_buttons->hide();
        }
        OrderTabsByLayout(*this);
    }
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        visible && owner && owner->isMinimized()) {
        // Only the minimised bit is cleared, so a window that was maximised comes back maximised.
        owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
    }
    QDialog::setVisible(visible);
}

void CVunDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && helpHandler) {
        helpHandler(m_helpTopic);
    } else {
        QDialog::keyPressEvent(event);
    }
}

void SetDialogHelpHandler(std::function<void(int topic)> handler) {
    helpHandler = std::move(handler);
}

void FocusControl(QWidget& control) {
    // QTabWidget keeps its pages in an inner QStackedWidget, hence the two casts. The climb goes
    // on up to the window, so with nested tab widgets each level is switched to the right page.
    // This must precede setFocus(), as a control on a hidden page cannot take the focus.
    for (QWidget* page = &control; !page->isWindow(); page = page->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget())) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
                tabs->setCurrentWidget(page);
            }
        }
    }
    control.setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->selectAll();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(&control)) {
        spin->selectAll();
    }
}
