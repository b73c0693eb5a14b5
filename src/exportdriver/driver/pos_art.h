// What kind of position or group a record is, from its type and its LV information.
#pragma once

#include "exportdriver/driver_interface.h"

class CScanExportDriver;

struct CScanExportPosArt {
    enum class Execution { Normal = 0, Base = 1, Alternative = 2 };
    enum class Bedarf { None = 0, WithoutTotal = 1, WithTotal = 2 };

    bool hasZuordnungszahl = false;
    int group = 0;
    int member = 0;
    bool isTextposition = false;
    bool deferred = false;  // Zurückgestellt
    bool awarded = false;   // Beauftragt
    Execution execution = Execution::Normal;
    Bedarf bedarf = Bedarf::None;

    void Reset() { *this = {}; }
    void Compute(const CScanExportDriver& driver, const ScanExpPosRec& record);
};
