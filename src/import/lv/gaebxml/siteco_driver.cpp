/*
 * Extends the general GAEB XML import for files whose root has a certain vendor prefix. Each Read
 * method first lets the base class fill the object, stops if that fails, and then adds the order
 * data and the ÖNORM OZ from the vendor's own elements.
 */
#include "import/lv/gaebxml/siteco_driver.h"

#include "import/lv/gaebxml/readers/order.h"
#include "import/lv/gaebxml/readers/records.h"
#include "platform/gaeb/gaeb_sniffer.h"
#include "platform/os/code_page.h"

namespace {

// Makes a block of order data readable as the standard's element of the same name, where it stands.
GaebNode StripOrderPrefix(GaebNode block) {
    // Starts below the block, so the block keeps its own prefix and can still be found by it. The
    // change is made in the document tree: order:OrderInfo is OrderInfo from then on.
    for (GaebNode element = block.NextBelow(block); element; element = element.NextBelow(block)) {
        if (element.Prefix() == "order") {
            element.SetPrefix("");
        }
    }
    return block;
}

}  // namespace

int CVunLvSitecoImpDriver::Probe(const std::filesystem::path& path) {
    return EqualsNoCase(SniffGaebFile(path).rootPrefix, "SITECO") ? GetIndex() : LvImportSlot::kNone;
}

bool CVunLvSitecoImpDriver::ReadHeader(CVunLvHeader& header) {
    if (!CVunLvGAEBDAXMLImpDriver::ReadHeader(header)) {
        return false;
    }
    if (const GaebNode order = StripOrderPrefix(Root().Child("siteco:Order"))) {
        // The order brings catalogues of its own; they go in first, as ReadOrderHeader drops
        // assignments to unknown ones.
        gaebxml::ReadCatalogs(Context(), order.Child("OrderInfo"), header);
        gaebxml::ReadOrderHeader(Context(), order, header);
    }
    return true;
}

bool CVunLvSitecoImpDriver::ReadGruppe(CVunLvGruppe& group) {
    if (!CVunLvGAEBDAXMLImpDriver::ReadGruppe(group)) {
        return false;
    }
    // For an inferred group the element is the one that implies it, and the ÖNORM OZ is not the group's.
    if (!group.inferred) {
        TakeOenormOz(group);
    }
    return true;
}

bool CVunLvSitecoImpDriver::ReadPosition(CVunLvPosition& position) {
    if (!CVunLvGAEBDAXMLImpDriver::ReadPosition(position)) {
        return false;
    }
    // Order data come after the base class's values and replace quantity, unit and description.
    if (const GaebNode item = StripOrderPrefix(Element().Child("siteco:OrderItem"))) {
        gaebxml::ReadOrderItem(Context(), item, position);
    }
    TakeOenormOz(position);
    return true;
}

bool CVunLvSitecoImpDriver::ReadZuschlagsPosition(CVunLvZuschlagsPosition& position) {
    if (!CVunLvGAEBDAXMLImpDriver::ReadZuschlagsPosition(position)) {
        return false;
    }
    TakeOenormOz(position);
    return true;
}

void CVunLvSitecoImpDriver::TakeOenormOz(CVunLvObject& object) const {
    gaebxml::TakeOenormOz(Element().Child("siteco:OENormOZ"), object);
}
