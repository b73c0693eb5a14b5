// A field for a date, which may be typed in short forms, picked from a calendar, or left empty.
#pragma once

#include <QLineEdit>

#include "lvmodel/values/date_time.h"

// A text that is no date leaves the date as it was.
class CVunDateTimeCtrl : public QLineEdit {
public:
    // Changes are written through to `date`.
    explicit CVunDateTimeCtrl(LvDateTime& date);

    // Happens by itself when the field loses the focus.
    void TakeTypedText();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowDate();
    void ShowCalendar();

    LvDateTime& m_date;
};
