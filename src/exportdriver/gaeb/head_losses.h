// What of an LV's head a GAEB file has no field for, named in one note.
#pragma once

#include <cstdint>
#include <string_view>

#include "lvmodel/driver/driver.h"
#include "lvmodel/objects/objects.h"

// In the order of their names.
enum class GaebHeadField : std::uint8_t {
    ProjectName,
    ProjectLines,
    ProjectId,
    ProjectDescription,
    BidComments,
    LvName,
    BoqId,
    SubmissionPlace,
    ContractNo,
    ConstructionDates,
    ClientDetails,
    ClientAccount,
    Bidder,
    BidderDetails,
    BidderClerk,
    Site,
    AddressExtras,
    ChangeOrder,
    ChangeOrders,
    Shares,
    ShareNames,
    CostTypes,
    ProjectCatalogAssigns,
    AwardCatalogAssigns,
    RemarkShortTexts,
    QtyDeterm,
    Invoice,
    Order,
    Count,
};

class GaebHeadLosses {
public:
    void Note(GaebHeadField field, bool lost) {
        if (lost) {
            m_lost |= std::uint64_t{1} << static_cast<int>(field);
        }
    }
    bool IsEmpty() const { return m_lost == 0; }
    // The names of the fields lost, separated by ", ".
    chain Names() const;
    // One note naming them, unless there are none; `format` as the notes name it, such as "GAEB90".
    void Report(CVunLvDriver& driver, std::string_view format) const;

private:
    std::uint64_t m_lost = 0;
};

// Beyond the first name line: the other name lines, the address and the contact, the tax id and the bank accounts.
bool HasMoreThanName(const LvAddress& address);
bool HasAny(const LvAddress& address);

// Whether the written label begins with the name. A writer that has no field for a name may have made one of the
// label, so such a name is kept in it.
bool IsKeptIn(const chain& name, const chain& written);

// Whether a preliminary remark has a short text, which the GAEB files write only as a heading of nothing.
bool HasRemarkShortTexts(CVunLvDriver& driver, const CVunLvHeader& header);
