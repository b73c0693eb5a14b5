// The about box.
#pragma once

#include <chrono>

#include "framework/ui/dialogs/dialog.h"

class CVunApp;

// A double click with Ctrl on the maker's icon shows the builds, one on the program's icon asks for the dealer number.
// The addresses and the dealer code are "WebSite", "Mail" and "HaendlerCode" in [Hersteller] of the program ini.
class CVunAboutDlg : public CVunDialog {
public:
    explicit CVunAboutDlg(const CVunApp& app, QWidget* parent = nullptr);
    // For a program with a version of its own, and neither addresses nor a dealer.
    CVunAboutDlg(std::string_view name, std::string_view version, std::chrono::year_month_day releaseDate,
                 QWidget* parent = nullptr);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void AddLink(const QString& text, const QString& target);
    void AskDealerId();

    const CVunApp* m_app = nullptr;
    QWidget* m_appIcon;
    QWidget* m_makerIcon;
    QVBoxLayout* m_lines;
};

// The framework's build number, date and time.
chain GetVunMfcReleaseInfo();
