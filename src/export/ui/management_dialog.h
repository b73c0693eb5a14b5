// The dialog "Export-Verwaltung", with "Treiber installieren" behind it.
#pragma once

class CScanExportList;
class QWidget;

// Whatever is done in it takes effect at once.
void RunExportManagementDialog(QWidget* owner, CScanExportList& list);
