/*
 * release() passes ownership out, as extern "C" callers get a plain pointer.
 */
#include "import/drivers/onormxml_import.h"

#include "import/lv/onormxml/driver.h"

extern "C" CVunLvImpDriver* KavroOnrmXmlImpDriverCreate(std::string_view name) {
    return CreateOnrmXmlImpDriver(name).release();
}
