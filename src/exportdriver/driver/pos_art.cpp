/*
 * Derives the kind of a position or group from the elements that the driver holds at the moment
 * and from the type bits of the record.
 */
#include "exportdriver/driver/pos_art.h"

#include "exportdriver/driver/scan_export_driver.h"

void CScanExportPosArt::Compute(const CScanExportDriver& driver, const ScanExpPosRec& record) {
    Reset();
    if (const CScanLvElement* number = driver.GetElement(ScanLvCode::Zuordnungszahl)) {
        hasZuordnungszahl = true;
        group = number->GetPart(1).ToInt();
        member = number->GetPart(2).ToInt();
    }
    deferred = driver.HasElement(ScanLvCode::Zurueckgestellt);
    awarded = driver.HasElement(ScanLvCode::Beauftragt);

    const auto has = [&](ScanExpPosType bit) {
        return (static_cast<unsigned>(record.type) & static_cast<unsigned>(bit)) != 0;
    };
    // Comes after the elements, because a Grundposition is member 0 whatever number its element
    // gave. Where both bits of a pair are set, the one tested first wins.
    if (has(ScanExpPosType::Grundposition)) {
        execution = Execution::Base;
        member = 0;
    } else if (has(ScanExpPosType::Alternativposition)) {
        execution = Execution::Alternative;
    }
    if (has(ScanExpPosType::BedarfOhneGB)) {
        bedarf = Bedarf::WithoutTotal;
    } else if (has(ScanExpPosType::BedarfMitGB)) {
        bedarf = Bedarf::WithTotal;
    }
    isTextposition = has(ScanExpPosType::Textposition);
}
