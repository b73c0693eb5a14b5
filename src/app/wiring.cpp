#include "app/wiring.h"

#include "import/drivers/import_drivers.h"

ScanAppParts MakeAppParts() {
    ScanAppParts parts = ImportParts();
    return parts;
}
