/*
 * Turns an export type id into its display name and its family with one constant table. A type has
 * no stored id there: its row is its id minus one, so the rows must keep the order of the enum.
 * Both public functions go through the same lookup and differ only in their answer for ids outside
 * the table.
 */
#include "exportdriver/exporter/export_type.h"

#include <array>
#include <string_view>

namespace {

// The name is what users see; the family is the type whose exporter also writes this one.
struct TypeRow {
    std::string_view name;
    LvExportType family;
};

// In the order of the ids.
constexpr std::array<TypeRow, kBuiltinExportTypes> kTypes{{
    {"GAEB90", LvExportType::Gaeb90},
    {"GAEB2000", LvExportType::Gaeb2000},
    {"GAEBDAXML", LvExportType::GaebDaXml},
    {"GAEB90(ZA77)", LvExportType::Gaeb90},
    {"QVO", LvExportType::GaebDaXml},
    {"DREMONA", LvExportType::GaebDaXml},
    {"WYX", LvExportType::Gaeb90},
    {"GAEBDAXML 3.0", LvExportType::GaebDaXml},
    {"DULM", LvExportType::Gaeb2000},
    {"GAEBDAXML 3.1", LvExportType::GaebDaXml},
    {"OSTREL-SOFTWARE", LvExportType::Gaeb90},
    {"GAEBDAXML 3.2", LvExportType::GaebDaXml},
}};

// The range is checked before the subtraction, so None (0) and ids from 13 up give null. Qvo is 5,
// so it finds row 4, "QVO", with the family GaebDaXml.
const TypeRow* FindRow(LvExportType type) {
    const int id = static_cast<int>(type);
    return id >= 1 && id <= kBuiltinExportTypes ? &kTypes[id - 1] : nullptr;
}

}  // namespace

chain LvExportTypeName(LvExportType type) {
    const TypeRow* row = FindRow(type);
    return row ? chain(row->name) : "Nr. " + chain(static_cast<int>(type));
}

LvExportType LvExportTypeFamily(LvExportType type) {
    const TypeRow* row = FindRow(type);
    return row ? row->family : LvExportType::None;
}
