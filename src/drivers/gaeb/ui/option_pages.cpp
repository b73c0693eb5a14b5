#include "drivers/gaeb/ui/option_pages.h"

#include "drivers/gaeb/ui/sheet_texts.h"
#include "framework/ui/controls/label.h"

using namespace GaebSheetMsg;

GaebOzPage::GaebOzPage(GaebSheet& values) : GaebSheetPage(OzPage), m_options(AddGroup(Options)) {
    AddOption(IndexAllowed, values.indexAllowed);
    AddOption(FillWithZeros, values.fillWithZeros);
    AddOption(ScannedOzAsForeignOz, values.scannedOzAsForeignOz);
    AddOption(OmittedLevelsAllowed, values.omittedLevelsAllowed);
    SetControl(GaebSheetField::OzPage, AddOption(LongIndexAllowed, values.longIndexAllowed));
}

QCheckBox* GaebOzPage::AddOption(TextId text, bool& value) {
    QCheckBox* box = MakeCheckBox(text, value);
    m_options.addWidget(box);
    return box;
}

GaebTextPage::GaebTextPage(GaebSheet& values) : GaebSheetPage(TextPage), m_options(AddGroup(Options)) {
    m_options.addWidget(MakeCheckBox(ReduceBlanks, values.reduceBlanks));
}

GaebFurtherPage::GaebFurtherPage(GaebSheet& values) : GaebSheetPage(FurtherPage) {
    CVunEdit* extension = MakeEdit(values.protocolExtension, 0);
    extension->SetWidthInChars(6);
    extension->SetCharRule("[^/]", true);
    SetControl(GaebSheetField::ProtocolExtension, extension);

    auto& row = AddGroup<QHBoxLayout>(Protocol);
    row.addWidget(new CVunLabel(ProtocolExtension, extension));
    row.addWidget(extension);
    row.addSpacing(fontMetrics().height());
    row.addWidget(MakeCheckBox(ShowProtocol, values.showProtocol), 1);
}
