/*
 * Gives the VUN-XML library its single entry point, found by name.
 */
#include "import/drivers/xml_import.h"
#include "import/lv/xml/vunlv/vunlv_driver.h"

extern "C" CVunLvImpDriver* KavroVunXmlImpDriverCreate(std::string_view name) {
    return CreateVunXmlImpDriver(name).release();
}
