/*
 * Makes the driver that the type selects and releases it to the caller.
 */
#include "import/drivers/xml_import.h"

#include "import/lv/itwo/itwo_driver.h"
#include "import/lv/rsx/rsx_driver.h"
#include "import/lv/xc4/xc4_driver.h"

extern "C" CVunLvImpDriver* KavroXmlImpDriverCreate(DocTypeCode type, std::string_view name) {
    switch (type) {
        case DocTypeCode::Rsx: return CreateRSXImpDriver(name).release();
        case DocTypeCode::Xc4: return CreateXC4ImpDriver(name).release();
        case DocTypeCode::Itwo: return CreateITwoImpDriver(name).release();
        // FromXmlPlugin turns this null into an empty unique_ptr, so its callers must check.
        default: return nullptr;
    }
}
