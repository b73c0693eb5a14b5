// A driver that needs only the nine functions, as another firm's would. Its export file lists the records, one a line.
// It wants digits in ascending order, takes "*" for no OZ, and has the mask confirmed when it is not in batch mode.
#include <fstream>

#include "exportdriver/driver_interface.h"

class CScanExportDriver {
public:
    std::filesystem::path path;
    bool batch = false;
    chain listing;
};

namespace {

constexpr int kShortTextWidth = 20;
constexpr int kMaxWidth = 4;

void ListText(const ScanExpPosRec& record, ScanExpTextKind kind, std::string_view label, chain& listing) {
    chain line;
    for (bool first = true; record.text->ReadLine({.kind = kind, .width = 80}, first, line); first = false) {
        if (!line.BlanksTrimm().IsEmpty()) {
            listing << label << line << ']';
        }
    }
}

}  // namespace

bool ScanExpInit520(ScanExpHandle* handle, const ScanExpInitRec*, ScanExpInitMode mode) noexcept {
    if (mode == ScanExpInitMode::Create) {
        *handle = new (std::nothrow) CScanExportDriver;
    } else {
        delete *handle;
    }
    return true;
}

bool ScanExpStart(ScanExpHandle driver, const ScanExpStartRec* start) noexcept {
    *driver = {start->exportPath, start->batch, start->firstExport ? "" : "again\n"};
    return true;
}

ScanExpOzResult ScanExpCheckOz(ScanExpHandle, ScanExpOzRec* record) noexcept {
    if (record->oz == "*") {
        return ScanExpOzResult::NoOz;
    }
    if (record->oz.View().find_first_not_of("0123456789.") != std::string_view::npos) {
        record->message = "no number";
    } else if (CompareOz(record->parts, record->previousParts) <= 0) {
        record->message = "not above " + record->previousOz;
    }
    return record->message.IsEmpty() ? ScanExpOzResult::Accepted : ScanExpOzResult::Rejected;
}

ScanExpOzDimResult ScanExpCheckOzDim(ScanExpHandle driver, ScanExpOzDimRec*) noexcept {
    return driver->batch ? ScanExpOzDimResult::Settled : ScanExpOzDimResult::Confirm;
}

bool ScanExpCheckOzForm(ScanExpHandle, ScanExpOzDimRec*, ScanExpOzFormRec* form, ScanExpOzFormStep) noexcept {
    form->maxWidths.fill(kMaxWidth);
    return true;
}

bool ScanExpPosOut(ScanExpHandle driver, const ScanExpPosRec* record) noexcept {
    chain& listing = driver->listing;
    listing << static_cast<int>(record->kind);
    if (record->kind == ScanExpRecKind::Group || record->kind == ScanExpRecKind::Position) {
        listing << ' ' << record->oz;
    }
    if (record->type != ScanExpPosType::None) {
        listing << " type " << static_cast<int>(record->type);
    }
    if (record->hasQuantity) {
        listing << ' ' << record->quantity << ' ' << record->unit;
    }
    if (record->hasUnitPrice) {
        listing << " EP " << record->unitPrice;
    }
    if (!record->pricesAmidText.IsEmpty()) {
        listing << " amid[" << record->pricesAmidText << ']';
    }
    ListText(*record, ScanExpTextKind::Short, " K[", listing);
    ListText(*record, ScanExpTextKind::Long, " L[", listing);
    for (const CScanLvElement& element : record->elements) {
        listing << " <" << element.GetValue() << '>';
    }
    listing << '\n';
    return true;
}

bool ScanExpEnd(ScanExpHandle driver, bool aborted) noexcept {
    return !aborted && (std::ofstream(driver->path) << driver->listing).flush();
}

bool ScanExpInfoGet(ScanExpHandle driver, ScanExpInfoBuf* buffer, ScanExpInfoType type) noexcept {
    if (type == ScanExpInfoType::ExportPath) {
        buffer->exportPath = driver->path;
    }
    return type == ScanExpInfoType::ExportPath;
}

bool ScanExpKTextCheck(ScanExpHandle, const ScanExpPosRec* record) noexcept {
    chain line;
    record->text->ReadLine({.width = kShortTextWidth, .reduceBlanks = true, .wrap = true}, true, line);
    return true;
}
