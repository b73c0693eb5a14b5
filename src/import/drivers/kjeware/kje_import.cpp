/*
 * Exports the KJEware driver under an unmangled name that can be looked up.
 */
#include "import/drivers/kje_import.h"

#include "import/lv/kjeware/kjeware_driver.h"

extern "C" CVunLvImpDriver* KavroKjeImpDriverCreate(std::string_view name) {
    return CreateKjeWareImpDriver(name).release();
}
