/*
 * Creates the import drivers through one template, so that both public functions handle a failed
 * allocation alike.
 */
#include "import/lv/gaebxml/factories.h"

#include "import/lv/gaebxml/siteco_driver.h"
#include "lvmodel/memory_guard.h"

namespace {

template <class Driver>
std::unique_ptr<CVunLvImpDriver> Create(std::string_view name) {
    // Declared outside the lambda so that it is still null when the allocation fails.
    std::unique_ptr<CVunLvImpDriver> driver;
    UnlessOutOfMemory([&] { driver = std::make_unique<Driver>(name); });
    return driver;
}

}  // namespace

std::unique_ptr<CVunLvImpDriver> CreateGAEBDAXMLImpDriver(std::string_view name) {
    return Create<CVunLvGAEBDAXMLImpDriver>(name);
}

std::unique_ptr<CVunLvImpDriver> CreateSitecoImpDriver(std::string_view name) {
    return Create<CVunLvSitecoImpDriver>(name);
}
