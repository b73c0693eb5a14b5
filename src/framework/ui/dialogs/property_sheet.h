// A dialog of tabbed pages.
#pragma once

#include <QTabWidget>

#include "framework/ui/dialogs/dialog.h"

// A page gives itself a layout in its constructor.
class CVunPropertyPage : public QWidget {
public:
    explicit CVunPropertyPage(const QString& title) { setWindowTitle(title); }
    explicit CVunPropertyPage(TextId title) : CVunPropertyPage(UiText(title)) {}

    // The page has come to the front.
    virtual void OnSetActive() {}
    // Checks the controls and takes their values, when the page is left and on OK. False keeps it in front.
    virtual bool OnKillActive() { return true; }
    // On OK, after all pages have passed OnKillActive. False keeps the sheet open on this page.
    virtual bool OnApply() { return true; }
};

// A sheet with a single page shows no tabs.
class CVunPropertySheet : public CVunDialog {
public:
    explicit CVunPropertySheet(const QString& caption, QWidget* parent = nullptr, int firstPage = 0,
                               StandardButtons buttons = kOkCancel);
    ~CVunPropertySheet() override;

    // The sheet owns the page.
    template <std::derived_from<CVunPropertyPage> Page>
    Page* AddPage(Page* page) {
        m_tabs->addTab(page, page->windowTitle());
        return page;
    }

    int GetPageCount() const { return m_tabs->count(); }
    CVunPropertyPage& GetPage(int index) const;
    int GetActiveIndex() const { return m_tabs->currentIndex(); }
    void SetActivePage(int index) { m_tabs->setCurrentIndex(m_firstPage = index); }

    // Opens the sheet modeless.
    void Create() { show(); }

protected:
    // Overrides call these too.
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void OnTabChanged(int index);

    QTabWidget* m_tabs;
    int m_firstPage;
    int m_active = -1;
    bool m_checkOnLeave = false;
    bool m_switching = false;
};
