// The import's half of the flat interface, with the parser's faults added to the guard.
#include "onorm/a2063/flat_interface.h"
#include "onorm/a2063/onorm_xml.h"
#include "onorm/a2063/read/import_context.h"
#include "onorm/a2063/read/xerces_side.h"

namespace {

using onorm_xml::Create;
using onorm_xml::InvalidArgument;

// Runs `work` within the shared guard, with an inner try that turns a ParserFault into one entry
// of `context.errors` and the result `failed`. A caller thus sees only the failed value, such as
// 0, false or -1, and finds the text in the error list. `failed` must convert to the type that
// `work` returns.
template <class Work>
auto Guarded(COnrmXmlImp& context, auto failed, Work work) -> decltype(work()) {
    // The qualified name matters: unqualified, the call could find this template again instead of
    // the shared guard.
    return onorm_xml::Guarded(context, failed, [&]() -> decltype(work()) {
        const auto fail = [&](std::u16string text) {
            context.errors.Add({.code = kCodeError, .text = std::move(text)});
            return failed;
        };
        try {
            return work();
        } catch (const onorm_xml::ParserFault& fault) {
            return fail(fault.message);
        }
    });
}

}  // namespace

// No context exists yet to hold an error, so a failure is told through `error` and not through the
// list that VunOnrmXmlImpGetError reads.
bool VunOnrmXmlImpInit(COnrmXmlImp** handle, VunOnrmXmlError* error) {
    return Create(handle, error);
}

// A null handle is allowed, since deleting null does nothing. An exception is dropped, as the
// error list goes away with the handle.
void VunOnrmXmlImpDeinit(COnrmXmlImp* handle) {
    try {
        delete handle;
    } catch (...) {
    }
}

void VunOnrmXmlImpSetSchemaFolder(COnrmXmlImp* handle, const std::filesystem::path& folder) {
    if (handle) {
        handle->schemaFolder = folder;
    }
}

// 0 comes back for a null handle as well as for a caught fault; only the fault leaves an entry in
// the error list.
std::uint16_t VunOnrmXmlImpTestFile(COnrmXmlImp* handle, const std::filesystem::path& file) {
    return handle ? Guarded(*handle, std::uint16_t{0}, [&] { return handle->TestFile(file); }) : 0;
}

bool VunOnrmXmlImpOpen(COnrmXmlImp* handle, const std::filesystem::path& file) {
    return handle && Guarded(*handle, false, [&] { return handle->Open(file); });
}

void VunOnrmXmlImpClose(COnrmXmlImp* handle) {
    if (handle) {
        // The guard needs a value to return, so the work ends in true. The result is dropped, and
        // a failed close shows only in the error list.
        Guarded(*handle, false, [&] {
            handle->Close();
            return true;
        });
    }
}

bool VunOnrmXmlImpHeader(COnrmXmlImp* handle, VunOnrmXmlHeader* header) {
    return handle && header && Guarded(*handle, false, [&] { return handle->Header(*header); });
}

bool VunOnrmXmlImpGetGesamtSumme(COnrmXmlImp* handle, VunOnrmXmlGesamtsumme* totals) {
    return handle && totals && Guarded(*handle, false, [&] { return handle->Totals(*totals); });
}

bool VunOnrmXmlImpGetLbKenndaten(COnrmXmlImp* handle, int which, VunOnrmXmlLbKenndaten* data) {
    return handle && data && Guarded(*handle, false, [&] { return handle->LbKenndaten(which, *data); });
}

bool VunOnrmXmlImpPos(COnrmXmlImp* handle, VunOnrmXmlPosition* element) {
    return handle && element && Guarded(*handle, false, [&] { return handle->Pos(*element); });
}

int VunOnrmXmlImpGetText(COnrmXmlImp* handle, std::uint16_t targetType, char16_t* buffer, int size, bool more) {
    return handle ? Guarded(*handle, -1, [&] { return handle->GetText(handle->slot1, targetType, buffer, size, more); })
                  : -1;
}

// Gives a view into `slot1` instead of filling a buffer, so the view holds only while that slot's
// text stays unchanged. VunOnrmXmlImpGetText uses the same slot. The view is emptied before the
// guarded work, so a failure leaves no stale one behind.
int VunOnrmXmlImpGetTextView(COnrmXmlImp* handle, std::uint16_t targetType, std::u16string_view* text) {
    if (!handle || !text) {
        return -1;
    }
    *text = {};
    return Guarded(*handle, -1, [&] {
        onorm_xml::TextSlot& slot = handle->slot1;
        const int length = handle->GetText(slot, targetType, nullptr, 0, false);
        if (length > 0) {
            *text = slot.text;
            // The whole text has been handed out, so the read position goes to its end: 120
            // characters set it to 120.
            slot.read = slot.text.size();
        }
        return length;
    });
}

// The counterpart of VunOnrmXmlImpGetKommentar: for one handle, IsLb decides which of the two
// reads `slot2`, while the other returns 0 without touching it. -1 is kept for a null handle or a
// failure.
int VunOnrmXmlImpGetNotiz(COnrmXmlImp* handle, std::uint16_t targetType, char16_t* buffer, int size, bool more) {
    if (!handle) {
        return -1;
    }
    return handle->IsLb()
               ? 0
               : Guarded(*handle, -1, [&] { return handle->GetText(handle->slot2, targetType, buffer, size, more); });
}

int VunOnrmXmlImpGetKommentar(COnrmXmlImp* handle, std::uint16_t targetType, char16_t* buffer, int size, bool more) {
    if (!handle) {
        return -1;
    }
    return !handle->IsLb()
               ? 0
               : Guarded(*handle, -1, [&] { return handle->GetText(handle->slot2, targetType, buffer, size, more); });
}

bool VunOnrmXmlImpGetGrafikInfo(COnrmXmlImp* handle, VunOnrmXmlGrafikInfo* info, bool more) {
    return handle && info && Guarded(*handle, false, [&] { return handle->GrafikInfo(*info, more); });
}

bool VunOnrmXmlImpGetGrafik(COnrmXmlImp* handle, std::u16string_view id, unsigned char* buffer, int size) {
    return handle && Guarded(*handle, false, [&] { return handle->Grafik(id, buffer, size); });
}

bool VunOnrmXmlImpGetError(COnrmXmlImp* handle, VunOnrmXmlError* error) {
    return handle && error && handle->errors.Take(*error, true);
}
