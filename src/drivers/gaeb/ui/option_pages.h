// The small pages that the GAEB option sheets share. A driver with further options derives its own.
#pragma once

#include "drivers/gaeb/ui/sheet_page.h"

// "Ordnungszahlen"
class GaebOzPage : public GaebSheetPage {
public:
    explicit GaebOzPage(GaebSheet& values);

protected:
    QCheckBox* AddOption(TextId text, bool& value);

private:
    QVBoxLayout& m_options;
};

// "Text"
class GaebTextPage : public GaebSheetPage {
public:
    explicit GaebTextPage(GaebSheet& values);

protected:
    QVBoxLayout& m_options;
};

// "Weiteres"
class GaebFurtherPage : public GaebSheetPage {
public:
    explicit GaebFurtherPage(GaebSheet& values);
};
