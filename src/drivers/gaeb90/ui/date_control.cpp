/*
 * Lets the user type a date or pick it from a calendar, and writes it straight into the caller's
 * LvDateTime. Typed text is taken over by TakeTypedText, a picked day by ShowCalendar, and both
 * end in ShowDate, which shows the stored date in its full form. The modified flag of QLineEdit
 * tells whether there is typed text still to be taken.
 */
#include "drivers/gaeb90/ui/date_control.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QWidgetAction>

#include "drivers/gaeb90/gaeb90_sheet.h"
#include "drivers/gaeb90/ui/sheet_texts.h"
#include "framework/ui/icons.h"
#include "framework/ui/qt_text.h"

namespace {

LvDateValue DateValueOf(QDate date) {
    return {.year = date.year(), .month = date.month(), .day = date.day()};
}

}  // namespace

// Keeps a reference to the date, which must therefore outlive the field. The width leaves room for
// a full date and the calendar button.
CVunDateTimeCtrl::CVunDateTimeCtrl(LvDateTime& date) : m_date(date) {
    setFixedWidth(fontMetrics().horizontalAdvance("00.00.0000") + 3 * fontMetrics().height());
    QAction* calendar = addAction(VunIcon("calendar"), TrailingPosition);
    calendar->setToolTip(UiText(Gaeb90SheetMsg::Calendar));
    connect(calendar, &QAction::triggered, this, &CVunDateTimeCtrl::ShowCalendar);
    connect(this, &QLineEdit::editingFinished, this, &CVunDateTimeCtrl::TakeTypedText);
    ShowDate();
}

void CVunDateTimeCtrl::TakeTypedText() {
    // ShowDate uses setText, which clears the modified flag, so a second call without new typing
    // does nothing.
    if (!isModified()) {
        return;
    }
    // An emptied field clears the date. Text that cannot be parsed falls back to the old date,
    // which ShowDate then puts back into the field.
    m_date = text().trimmed().isEmpty()
                 ? LvDateTime()
                 : ParseTypedDate(ToChain(text()), DateValueOf(QDate::currentDate())).value_or(m_date);
    ShowDate();
}

void CVunDateTimeCtrl::keyPressEvent(QKeyEvent* event) {
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The key is used up here and not passed on to the base class. Once the text has been taken,
    // the field is no longer modified and Enter goes the usual way.
    if (isEnter && isModified()) {
        // The user is to see what has become of the text before the sheet closes.
        TakeTypedText();
        focusNextChild();
    } else if (event->key() == Qt::Key_F4 || event->keyCombination() == (Qt::ALT | Qt::Key_Down)) {
        ShowCalendar();
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

void CVunDateTimeCtrl::ShowDate() {
    setText(m_date.IsEmpty() ? QString() : ToQString(m_date.GetDisplayDate()));
}

void CVunDateTimeCtrl::ShowCalendar() {
    // Takes typed text first, so that the calendar opens on that date.
    TakeTypedText();
    QMenu popup(this);
    auto* calendar = new QCalendarWidget;
    calendar->setLocale(QLocale::German);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    if (const std::optional<LvDateValue> date = m_date.ToOleDate()) {
        calendar->setSelectedDate({date->year, date->month, date->day});
    }
    // Refers to the local popup, so it must not outlive this call. That holds because the
    // connections have the popup as their context, and exec below returns only when it is closed.
    const auto pick = [&](QDate date) {
        m_date = LvDateTime::FromOleDate(DateValueOf(date));
        ShowDate();
        popup.close();
    };
    connect(calendar, &QCalendarWidget::clicked, &popup, pick);
    // Needed besides clicked, so that a day can also be picked with the Enter key.
    connect(calendar, &QCalendarWidget::activated, &popup, pick);

    auto* entry = new QWidgetAction(&popup);
    // The action takes ownership of the calendar and itself belongs to the popup, so both go away
    // with it.
    entry->setDefaultWidget(calendar);
    popup.addAction(entry);
    calendar->setFocus();
    popup.exec(mapToGlobal(rect().bottomLeft()));
}
