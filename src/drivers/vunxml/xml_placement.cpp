// Where the XML export puts an element: groups made up for the levels, the position list, and the positions with
// their surcharges, sub-descriptions and materials.
#include <algorithm>

#include "drivers/vunxml/xml_export_shared.h"
#include "drivers/vunxml/xml_exporter.h"
#include "lvmodel/memory_guard.h"

namespace {

// The words go into the document as the value of zuschlagsart, so changing one changes the format.
std::string_view SurchargeKindName(CVunLvZuschlagsPosition::Kind kind) {
    switch (kind) {
        case CVunLvZuschlagsPosition::Kind::Kennzeichen: return "Kennzeichen";
        case CVunLvZuschlagsPosition::Kind::LVGruppe: return "LVGruppe";
        case CVunLvZuschlagsPosition::Kind::Liste: return "Liste";
    }
    // Reached only by a value outside the enumeration, as each of the three kinds returns above.
    return "";
}

}  // namespace

using xml_export::kMostShares;
using xml_export::kShareElements;

// Finds the parent for an object of the given level and makes up missing groups on the way, so it
// can change m_groupLevel, m_containers and m_holders. Callers therefore ask for the parent first
// and name the holder of the level afterwards. Null means that there is nowhere to write.
CVunLvXmlExpDriver::Element* CVunLvXmlExpDriver::ParentOfLevel(int level) {
    // A level at or below that of the positions is treated as the position level. With positions
    // on level 3, a text of level 5 also goes into the position list of the current group.
    if (level >= PositionLevel()) {
        if (!WriteAutoGroups(PositionLevel())) {
            return nullptr;
        }
        return GetPositionList();
    }
    if (level > m_groupLevel + 1 && !WriteAutoGroups(level)) {
        return nullptr;
    }
    // Entry k holds the group of level k - 1, so a text of level 2 goes into the current group of
    // level 1. A level below 1 falls back to the body element in entry 1.
    return level >= 1 && level < std::ssize(m_containers) ? m_containers[level] : m_containers[1];
}

// Each turn adds one group through WriteGroup, which raises m_groupLevel and sets m_lastGroupOz,
// and the next turn builds on both. With m_groupLevel 1 and level 4, groups are made up for levels
// 2 and 3; after a last group "01" the first of them has the text "01._".
bool CVunLvXmlExpDriver::WriteAutoGroups(int level) {
    while (m_groupLevel + 1 < level) {
        // The first level without a group of its own is "_"; each further one adds "._".
        const chain text = m_lastGroupOz.IsEmpty() ? chain("_") : m_lastGroupOz.formatted + "._";
        LvOzValue oz = LvOzValue::FromTextAndMask(text, m_ozMask);
        oz.kind = LvOzValue::Kind::Group;
        // The text must come out exactly one level below the current group. If reading it with the
        // mask gives another number of levels, it is read again without the mask.
        if (oz.levels != m_groupLevel + 1) {
            oz = LvOzValue::FromText(text, LvOzValue::Kind::Group, false);
        }
        CVunLvGruppe group;
        group.oz = oz;
        group.inferred = true;
        if (!WriteGroup(oz, &group, true)) {
            return false;
        }
    }
    return true;
}

CVunLvXmlExpDriver::Element* CVunLvXmlExpDriver::GetPositionList() {
    // The list belongs to the deepest open group, which stands in entry m_groupLevel + 1; with no
    // group yet, that is entry 1, the body element itself.
    const std::size_t index = std::min<std::size_t>(m_groupLevel + 1, m_containers.size() - 1);
    Element* owner = m_containers[index];
    if (!owner) {
        return nullptr;
    }
    // The list is created on first use, so a group that holds only groups gets no empty
    // positionsliste. Later positions share the same one until WriteGroup drops the entry.
    if (!m_positionLists[index]) {
        m_positionLists[index] = AddElement(*owner, u"positionsliste");
    }
    return m_positionLists[index];
}

bool CVunLvXmlExpDriver::OutGruppe(const CVunLvGruppe& group) {
    if (m_mode != Mode::Lv) {
        // Outside the LV branch no group is written; it is only counted and remembered, so that
        // later notes have a group to name.
        m_tradeGroup = {.number = ++m_groupNumber, .oz = group.oz.GetShownText()};
        AddUnheld(BodyLoss::TradeGroups, m_tradeGroup.number, m_tradeGroup.oz);
        return true;
    }
    // Runs before the check for a repeated group, as any new object ends the wait for a
    // sub-description.
    NoteLead();
    return UnlessOutOfMemory([&] {
        // A group that was just written, as one made up for the position before, is not written twice.
        if (!m_lastGroupOz.IsEmpty() && group.oz.formatted == m_lastGroupOz.formatted) {
            return;
        }
        NoteLosses(group.oz, group.ausfArt, false);
        if (group.notApplicable) {
            m_notApplicableGroups.push_back(m_currentOz);
        }
        NoteUnheld(group.changeOrderNo, !group.catalogAssigns.empty());
        // WriteGroup has to come first: it puts this group at the end of m_holders, which the note
        // then names.
        if (WriteGroup(group.oz, &group) && !group.userAttributes.empty()) {
            AddUnheld(BodyLoss::GroupForeignData, m_holders.back().number, m_holders.back().oz);
        }
        m_formatLosses.AddTitle(++m_formatElements, m_currentOz, group.title);
        WriteAhead();
    });
}

// Writes one group and makes it the current one. `group` is dereferenced, so it must not be null;
// groups made up for a level pass an inferred one. An OZ without levels counts as level 1.
bool CVunLvXmlExpDriver::WriteGroup(const LvOzValue& oz, const CVunLvGruppe* group, bool madeUp) {
    const int level = std::max(oz.levels, 1);
    // A group that skips levels gets groups of its own above it.
    if (level > m_groupLevel + 1 && !WriteAutoGroups(level)) {
        return false;
    }
    Element* parent = m_containers[level];
    if (!parent) {
        return false;
    }
    Element& element = *AddElement(*parent, u"gruppe");
    // The new group ends every deeper one.
    m_containers.resize(level + 1);
    // The list is cut to the ancestors first, so the new group lands in entry level + 1. If groups
    // down to level 3 are open, entries 0 to 4 exist; a group of level 2 cuts them to 0 to 2 and
    // becomes entry 3.
    m_containers.push_back(&element);
    m_positionLists.resize(level + 1);
    // Kept in step with m_containers, entry for entry. The null makes GetPositionList start a new
    // list for this group.
    m_positionLists.push_back(nullptr);
    m_groupLevel = level;
    m_lastGroupOz = oz;
    m_holders.resize(level);
    // A made-up group copies the holder above it and uses up no number, so notes do not name an OZ
    // that the user's LV lacks.
    m_holders.push_back(madeUp ? m_holders.back() : Holder{.number = ++m_groupNumber, .oz = oz.GetShownText()});

    WriteOz(element, oz);
    WriteFormattedText(element, u"bezeichnung", group->title, LvTextContext::GroupLabel, LvTextPart::Short);
    WriteKinds(element, group->ausfArt, nullptr);
    // Only groups on a level that the mask calls "Los" get their sums with VAT.
    WriteSums(element, group->sums, m_ozMask.GetLevelName(level) == "Los");
    return true;
}

bool CVunLvXmlExpDriver::OutHinweistext(const CVunLvHinweistext& note) {
    if (m_mode != Mode::Lv) {
        // The trade branch writes no such text; level 0 makes the note without reference to the
        // group levels, and no descriptions are passed.
        NoteUnheldData(0, note, note.changeOrderNo, {});
        return true;
    }
    NoteLead();
    return UnlessOutOfMemory([&] {
        // Level 0 stands for "below the current group": with m_groupLevel 2 the text is treated as
        // one of level 3.
        const int level = note.level != 0 ? note.level : m_groupLevel + 1;
        Element* parent = ParentOfLevel(level);
        if (!parent) {
            return;
        }
        // Assignments count whether they hang on the note itself or on its description.
        NoteTextAssigns(level, !note.catalogAssigns.empty() || !note.description.catalogAssigns.empty());
        NoteUnheldData(level, note, note.changeOrderNo, std::span(&note.description, 1));
        Element& element = *AddElement(*parent, u"hinweistext");
        WriteDescription(element, u"beschreibung", note.description);
        m_formatLosses.AddInGroup(HolderOf(level).oz, note.description.text);
        SetAttribute(element, u"id", IdForm(note.id));
        // The element is in none of the lists that WriteAhead holds, so it must be complete by
        // now, the id included.
        WriteAhead();
    });
}

bool CVunLvXmlExpDriver::OutAusfBeschreibung(const CVunLvAusfBeschreibung& description) {
    if (m_mode != Mode::Lv) {
        NoteUnheldData(0, description, description.changeOrderNo, {});
        return true;
    }
    NoteLead();
    return UnlessOutOfMemory([&] {
        // Resolved as for a note: 0 means one level below the current group.
        const int level = description.level != 0 ? description.level : m_groupLevel + 1;
        Element* parent = ParentOfLevel(level);
        if (!parent) {
            return;
        }
        // One assignment on the whole or on any of its parts is enough to name the holder.
        NoteTextAssigns(level, !description.catalogAssigns.empty() ||
                                   std::ranges::any_of(description.descriptions, [](const LvDescription& part) {
                                       return !part.catalogAssigns.empty();
                                   }));
        NoteUnheldData(level, description, description.changeOrderNo, description.descriptions);
        Element& element = *AddElement(*parent, u"ausfbeschreibung");
        AddIntElement(element, u"nr", true, description.number.ToInt());
        AddTextElement(element, u"bezeichnung", true, description.title, 55);
        // Each part becomes a beschreibung element of its own, in the given order, and its
        // formatting losses are counted for the group that holds the text.
        for (const LvDescription& part : description.descriptions) {
            WriteDescription(element, u"beschreibung", part);
            m_formatLosses.AddInGroup(HolderOf(level).oz, part.text);
        }
        SetAttribute(element, u"id", IdForm(description.id));
        WriteAhead();
    });
}

bool CVunLvXmlExpDriver::OutPosition(const CVunLvPosition& position) {
    if (m_mode == Mode::Ww) {
        NoteTradeItem(position);
        return WriteMaterialPosition(position);
    }
    NoteLead();
    // Counted before the check for positions left out, so that the numbers follow the LV: if
    // position 5 is left out, 4 and 6 do not pass for neighbours in the runs of the notes.
    ++m_positionNumber;
    NoteLosses(position.oz, position.ausfArt, position.notApplicable);
    if (position.notApplicable) {
        // Without this, the sub-descriptions that follow would be attached to the position written
        // before; with null, OutUB passes over them.
        m_lastPosition = nullptr;
        return true;
    }
    NoteReference(position);
    NoteUnheld(position);
    NoteSplit(position);
    NoteUnheldData(position);
    return UnlessOutOfMemory([&] {
        // Makes up groups down to the position level if the LV has fewer, so a position does not
        // end up beside groups.
        Element* list = ParentOfLevel(PositionLevel());
        if (!list) {
            return;
        }
        Element& element = *AddElement(*list, u"position");
        // Kept for OutUB, which adds to this element. It also makes WriteAhead hold the position
        // open.
        m_lastPosition = &element;
        WriteOz(element, position.oz);
        WriteKinds(element, position.ausfArt, &position.bedarfArt);
        WriteDescription(element, u"beschreibung", position.description);
        m_formatLosses.Add(++m_formatElements, m_currentOz, position.description.text);
        // The bidder's quantity replaces the LV's only if the quantity is free and the bidder has
        // set one: 10 in the LV and 12 from the bidder give 12, but a position that is not free
        // keeps 10.
        const bool bidders = position.freeQuantity && position.Details().bidderQuantity.IsSet();
        AddNumberElement(element, u"menge", false, bidders ? position.Details().bidderQuantity : position.quantity, 3);
        AddTextElement(element, u"einheit", false, position.unit, 4);
        AddFlag(element, u"freie_menge", position.freeQuantity);
        AddFlag(element, u"ep_aufgliederung", position.upBreakdownRequest);
        // Shares and discount depend on a unit price and are left out without one. The total below
        // is written independently of it.
        if (position.unitPrice.IsSet()) {
            AddNumberElement(element, u"ep", true, position.unitPrice, 3);
            for (int n = 0; n < kMostShares; ++n) {
                AddNumberElement(element, kShareElements[n], false, position.Details().upShares[n], 3);
            }
            AddNumberElement(element, u"nachlass_proz", false, position.Details().discountPercent, 6);
        }
        AddNumberElement(element, u"gb", false, position.total, 2);
        AddNumberElement(element, u"zeitansatz", false, position.Details().timeShare, 2);
        AddFlag(element, u"zubezuschlagen", position.toBeSurcharged);
        // Beyond the elements of old: without it a reader would have to guess the mark from the unit.
        if (position.lumpSum) {
            // An unset mark writes no element, which keeps "not stated" apart from "No".
            AddTextElement(element, u"pauschal", true, *position.lumpSum ? "Yes" : "No");
        }
        WriteAhead();
    });
}

bool CVunLvXmlExpDriver::OutZuschlagsPosition(const CVunLvZuschlagsPosition& position) {
    if (m_mode != Mode::Lv) {
        // The trade branch has no surcharges.
        ++m_positionNumber;
        // m_currentOz is not set on this path, so the OZ is taken from the position itself.
        AddUnheld(BodyLoss::TradeWithoutOrder, m_positionNumber, position.oz.GetShownText());
        return true;
    }
    NoteLead();
    ++m_positionNumber;
    NoteLosses(position.oz, position.ausfArt, position.notApplicable);
    if (position.notApplicable) {
        return true;
    }
    // These notes read m_currentOz and m_positionNumber, so they come after NoteLosses and the
    // count above.
    NoteReference(position);
    NoteUnheld(position);
    NoteSplit(position);
    NoteUnheldData(position);
    // The format has a place for the list, which its reader does not read.
    if (position.surchargeKind == CVunLvZuschlagsPosition::Kind::Liste && !position.surcharged.empty()) {
        // Only the list is lost; the position itself is still written with its kind, sum and
        // percentage.
        m_surchargeLists.push_back(m_currentOz);
    }
    return UnlessOutOfMemory([&] {
        Element* list = ParentOfLevel(PositionLevel());
        if (!list) {
            return;
        }
        Element& element = *AddElement(*list, u"zuschlagsposition");
        WriteOz(element, position.oz);
        WriteKinds(element, position.ausfArt, &position.bedarfArt);
        WriteDescription(element, u"beschreibung", position.description);
        // Groups, positions and surcharge positions share this counter, so each gets a number of
        // its own in document order.
        m_formatLosses.Add(++m_formatElements, m_currentOz, position.description.text);
        AddTextElement(element, u"zuschlagsart", true, SurchargeKindName(position.surchargeKind));
        AddNumberElement(element, u"zuschlag_summe", false, position.surchargedSum, 2);
        AddNumberElement(element, u"zuschlag_proz", false, position.surchargePercent, 6);
        AddNumberElement(element, u"nachlass_proz", false, position.Details().discountPercent, 6);
        AddNumberElement(element, u"gb", false, position.total, 2);
        WriteAhead();
    });
}

bool CVunLvXmlExpDriver::OutUB(const CVunLvUB& subDescription) {
    if (m_mode == Mode::Ww) {
        // The trimming is done on a copy, so m_currentOz stays as it is for later notes.
        chain oz = m_currentOz;
        AddUnheld(BodyLoss::TradeSubDescriptions, m_positionNumber, oz.BlanksTrimm());
        return true;
    }
    // A sub-description without a written position has no parent, so it is passed over and the
    // export goes on.
    if (m_mode != Mode::Lv || !m_lastPosition) {
        return true;
    }
    // The empty argument stands for the change order number, so only assignments are noted here.
    // m_currentOz is still that of the position, which is thereby named once.
    NoteUnheld({}, !subDescription.catalogAssigns.empty());
    NoteUnheldData(subDescription);
    return UnlessOutOfMemory([&] {
        Element& element = *AddElement(*m_lastPosition, u"unterbeschreibung");
        AddIntElement(element, u"nr", true, subDescription.number.ToInt());
        WriteDescription(element, u"beschreibung", subDescription.description);
        // The counter is not raised: a sub-description counts as part of its position. If the
        // position was element 7, its losses are filed under 7 too.
        m_formatLosses.Add(m_formatElements, m_currentOz, subDescription.description.text);
        AddNumberElement(element, u"menge", false, subDescription.quantity, 3);
        AddTextElement(element, u"einheit", false, subDescription.unit, 4);
        AddFlag(element, u"freie_menge", subDescription.freeQuantity);
        AddFlag(element, u"ep_aufgliederung", subDescription.upBreakdownRequest);
        // As for positions, the shares are written only together with a unit price.
        if (subDescription.unitPrice.IsSet()) {
            AddNumberElement(element, u"ep", true, subDescription.unitPrice, 3);
            for (int n = 0; n < kMostShares; ++n) {
                AddNumberElement(element, kShareElements[n], false, subDescription.upShares[n], 3);
            }
        }
        WriteAhead();
    });
}

// Writes one item of a trade document. Its data come partly from the position (description,
// quantity, unit) and partly from its order data; without the latter nothing is written and the
// export goes on.
bool CVunLvXmlExpDriver::WriteMaterialPosition(const CVunLvPosition& position) {
    if (!position.order) {
        return true;
    }
    // An item is noted once, whether the assignment is its own or belongs to one of its order
    // references.
    NoteUnheld({}, !position.catalogAssigns.empty() ||
                       std::ranges::any_of(position.order->ozReferences,
                                           [](const LvOrderItem& item) { return !item.catalogAssigns.empty(); }));
    return UnlessOutOfMemory([&] {
        const CVunLvOrderPosition& order = *position.order;
        // Items stand directly below the body element, without groups or a position list, so no
        // parent has to be looked up or made up.
        Element& element = *AddElement(*m_containers[1], u"material_position");
        AddTextElement(element, u"id", true, IdForm(order.id));
        // Any other kind writes no art element.
        if (order.itemKind == "alternate") {
            AddTextElement(element, u"art", true, "alternativ");
        } else if (order.itemKind == "provis") {
            AddTextElement(element, u"art", true, "bedarf");
        }
        AddTextElement(element, u"typ", false, order.itemType);
        WriteDescription(element, u"beschreibung", position.description);
        AddNumberElement(element, u"menge", false, position.quantity, 3);
        AddTextElement(element, u"einheit", false, position.unit, 4);
        AddNumberElement(element, u"brutto_einzelpreis", false, order.grossPrice, 2);
        AddNumberElement(element, u"netto_preis", false, order.netPrice, 2);
        AddNumberElement(element, u"preisbasis", false, order.priceBasis, 2);
        AddTextElement(element, u"ame", false, order.priceUnit);
        AddNumberElement(element, u"mwst", false, order.vat, 2);
        AddTextElement(element, u"preiskz", false, order.priceMark);
        // Repeats the lvoz element for each reference, so an item can name several OZs, or none.
        for (const LvOrderItem& item : order.ozReferences) {
            AddTextElement(element, u"lvoz", false, item.oz);
        }
        AddTextElement(element, u"lieferkz", false, order.deliveryMark);
        AddNumberElement(element, u"ean", false, order.ean, 0);
        // The format has one article number, the supplier's; an item without one keeps the number it has.
        AddTextElement(element, u"artikelnr", false,
                       order.supplierArticleNo.IsEmpty() ? order.articleNo : order.supplierArticleNo, 15);
        AddTextElement(element, u"artikelnr_kunde", false, order.customerArticleNo, 15);
        AddAddress(element, u"lieferort", false, order.deliveryPlace);
        AddTextElement(element, u"versandart", false, order.shipping);
        AddTextElement(element, u"terminart", false, order.dateKind);
        // The date wins over the week: with both given, only liefertermin is written. A week of 0
        // means that none is set, and then neither element appears.
        if (!order.deliveryDate.IsEmpty()) {
            AddDateElement(element, u"liefertermin", true, order.deliveryDate, false);
        } else if (order.deliveryWeek != 0) {
            AddIntElement(element, u"lieferwoche", true, order.deliveryWeek);
        }
        // m_lastPosition is not set on this path, so nothing holds the item open and it has to be
        // complete here.
        WriteAhead();
    });
}
