#include "app/wiring.h"

#include "export/exporter.h"
#include "import/drivers/import_drivers.h"

ScanAppParts MakeAppParts() {
    ScanAppParts parts = ImportParts();
    parts.makeExporter = [](CScanApp& app) { return std::make_unique<Exporter>(app); };
    return parts;
}
