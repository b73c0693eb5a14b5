/*
 * Lays out a warning icon beside a wrapping text and shows or hides the two together.
 */
#include "export/ui/message_row.h"

#include <QHBoxLayout>

#include "framework/ui/controls/label.h"
#include "framework/ui/icons.h"
#include "framework/ui/qt_text.h"

MessageRow::MessageRow() : m_text(new CVunLabel) {
    auto* sign = new CVunLabel;
    sign->SetIcon(VunIcon("warning"));
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(fontMetrics().horizontalAdvance('0') * 40);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(fontMetrics().height() / 2);
    row->addWidget(sign, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
}

void MessageRow::SetMessage(std::string_view message) {
    m_text->setText(ToQString(message));
    // A new text in a row already shown needs no change here. The row must have its parent before
    // the first text, since showing a widget without one opens a window.
    if (message.empty() || isHidden()) {
        setHidden(message.empty());
    }
}
