// What the readers of GAEB DA XML elements need to know about the running import.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/texts/texts.h"
#include "import/lv/gaebxml/element_walker.h"
#include "lvmodel/driver/import_driver.h"
#include "lvmodel/driver/import_slots.h"
#include "platform/gaeb/gaeb_node.h"

namespace gaebxml {

// Lives from the opening of a file to its closing.
class ReadContext {
public:
    explicit ReadContext(CVunLvImpDriver& owner) : driver(owner) {}

    CVunLvImpDriver& driver;
    LvOzMask mask;
    int orderItemCount = 0;

    // Once the reading of the header has begun.
    const CVunLvHeader& Header() const { return *driver.GetCurrentHeader(); }
    bool IsQvo() const { return driver.GetIndex() == LvImportSlot::kQvo; }
    bool IsDremona() const { return driver.GetIndex() == LvImportSlot::kDremona; }

    template <class... Args>
    void AddError(TextId id, const Args&... arguments) const {
        driver.AddError(VunResChainArgGet(id, arguments...));
    }
    template <class... Args>
    void AddNote(TextId id, const Args&... arguments) const {
        driver.AddNote(VunResChainArgGet(id, arguments...));
    }

    // Data of the file that the LV model has no place for. Each note names the positions that carried it, and is
    // given once, at the end.
    void NoteUnheld(TextId note, const chain& oz) const;
    void ReportUnheld() const;

    // Elements refer to each other by ID, forwards as well. Of two with one ID the first counts. `identified` holds,
    // in document order, the elements with an ID or a reference.
    void BuildIdMaps(const ElementList& identified);
    // The OZ of a group, position or surcharge position. The walk asks for that of its element before the element's
    // reader does, so the last answer is kept until an element is dropped.
    const LvOzValue& OzOf(GaebNode element) const;

    // Each is empty for an unknown ID.
    LvOzValue OzOfId(const chain& id) const;
    chain PerfNoOfId(const chain& id) const;

    // Takes an element that has been read out of the tree, unless it holds one that another element refers to. The
    // tree of a file is several times its size, and the walk has no further use for what it has left. False when it
    // stays.
    bool Drop(GaebNode element) const;

private:
    bool HoldsReferred(GaebNode element) const;

    std::unordered_map<chain, GaebNode> m_numberedElements;
    std::unordered_set<chain> m_referredIds;
    // The readers, which see the context as const, fill it as they go.
    mutable std::vector<std::pair<TextId, std::vector<chain>>> m_unheld;
    std::unordered_map<chain, GaebNode> m_perfDescrs;
    mutable OzReader m_ozReader;
    mutable GaebNode m_ozElement;
    mutable LvOzValue m_oz;
};

}  // namespace gaebxml
