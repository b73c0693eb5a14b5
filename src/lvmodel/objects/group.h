// The LV objects that structure an LV and stand between its positions.
#pragma once

#include <vector>

#include "lvmodel/objects/description.h"
#include "lvmodel/objects/object.h"
#include "lvmodel/objects/user_objects.h"
#include "lvmodel/values/classification.h"
#include "lvmodel/values/sums.h"

// A section of the LV: a lot, a title, a trade.
struct CVunLvGruppe final : CVunLvObject {
    chain id;
    bool inferred = false;  // the source has no record of it; it follows from the OZs below it
    LvOzValue oz;
    LvText title;
    chain changeOrderNo;
    LvChangeOrderStatus changeOrderStatus = LvChangeOrderStatus::None;
    LvAusfArt ausfArt;
    LvSums sums;
    bool notApplicable = false;  // Entfällt
    TCVunCopyPtrEx<CVunLvTypeSpec> typeSpec;

    LvObjectType GetType() const override { return LvObjectType::Gruppe; }
    std::unique_ptr<CVunLvObject> Clone() const override;
    void Reset() override;
};

// A note between positions or groups.
struct CVunLvHinweistext final : CVunLvObject {
    chain id;
    int level = 0;  // the OZ level it stands on; 0 is inside the group read last
    chain changeOrderNo;
    LvDescription description;
    TCVunCopyPtrEx<CVunLvTypeSpec> typeSpec;

    LvObjectType GetType() const override { return LvObjectType::Hinweistext; }
    std::unique_ptr<CVunLvObject> Clone() const override;
    void Reset() override;
};

// An execution description (Ausführungsbeschreibung), which positions refer to by its number.
struct CVunLvAusfBeschreibung final : CVunLvObject {
    chain id;
    int level = 0;  // as for notes
    chain number;
    chain title;
    chain changeOrderNo;
    std::vector<LvDescription> descriptions;

    LvObjectType GetType() const override { return LvObjectType::AusfBeschreibung; }
    std::unique_ptr<CVunLvObject> Clone() const override;
    void Reset() override;
};
