#include "framework/ui/dialogs/property_sheet.h"

#include <QScopedValueRollback>
#include <QShortcut>
#include <QTabBar>

CVunPropertySheet::CVunPropertySheet(const QString& caption, QWidget* parent, int firstPage, StandardButtons buttons)
    : CVunDialog(caption, parent, buttons), m_tabs(new QTabWidget), m_firstPage(firstPage) {
    m_tabs->setTabBarAutoHide(true);
    m_tabs->setUsesScrollButtons(false);
    Body().addWidget(m_tabs);

    // The tabs know these keys too, but never get them from a drop-down list or a button.
    const auto turnPage = [this](int steps) {
        if (const int count = GetPageCount(); count > 1) {
            m_tabs->setCurrentIndex((GetActiveIndex() + count + steps) % count);
        }
    };
    new QShortcut(Qt::CTRL | Qt::Key_Tab, this, [turnPage] { turnPage(1); });
    new QShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, this, [turnPage] { turnPage(-1); });
}

// The pages leave the tabs one by one, after this part of the sheet has gone.
CVunPropertySheet::~CVunPropertySheet() {
    m_tabs->disconnect(this);
}

CVunPropertyPage& CVunPropertySheet::GetPage(int index) const {
    return static_cast<CVunPropertyPage&>(*m_tabs->widget(index));
}

void CVunPropertySheet::OnInitDialog() {
    if (GetPageCount() == 0) {
        return;
    }
    if (GetPageCount() == 1) {
        m_tabs->setDocumentMode(true);
        if (QLayout* layout = GetPage(0).layout()) {
            layout->setContentsMargins({});
        }
    }
    m_tabs->setCurrentIndex(m_firstPage);
    OnTabChanged(GetActiveIndex());
    m_checkOnLeave = true;
    connect(m_tabs, &QTabWidget::currentChanged, this, &CVunPropertySheet::OnTabChanged);
}

// Qt tells of a change of page only afterwards, so the old page comes back to be checked.
void CVunPropertySheet::OnTabChanged(int index) {
    if (m_switching || index < 0 || index == m_active) {
        return;
    }
    if (m_checkOnLeave) {
        const QScopedValueRollback switching(m_switching, true);
        m_tabs->setCurrentIndex(m_active);
        const bool mayLeave = GetPage(m_active).OnKillActive();
        m_tabs->setCurrentIndex(mayLeave ? index : m_active);
        if (!mayLeave) {
            return;
        }
    }
    m_active = index;
    GetPage(index).OnSetActive();
}

bool CVunPropertySheet::OnOK() {
    const QScopedValueRollback unchecked(m_checkOnLeave, false);
    const auto passes = [this](int index, bool (CVunPropertyPage::*check)()) {
        const int before = GetActiveIndex();
        const bool passed = (GetPage(index).*check)();
        if (!passed && GetActiveIndex() == before) {
            m_tabs->setCurrentIndex(index);
        }
        return passed;
    };
    // The page in front goes first, since the others may depend on what it takes.
    const int count = GetPageCount();
    for (int i = 0, first = GetActiveIndex(); i < count; ++i) {
        if (!passes((first + i) % count, &CVunPropertyPage::OnKillActive)) {
            return false;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (!passes(i, &CVunPropertyPage::OnApply)) {
            return false;
        }
    }
    return true;
}
