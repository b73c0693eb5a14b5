// The flat interface: argument checks and the exception guard around the contexts.
#include "onorm/a2063/onorm_xml.h"

#include <exception>
#include <new>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "base/messages.h"
#include "onorm/a2063/export_context.h"
#include "onorm/a2063/import_context.h"
#include "onorm/a2063/onorm_xml_texts.h"
#include "platform/os/code_page.h"

namespace {

const std::u16string kUnknownException = u"Unbekannte Ausnahme";

// Every exception becomes an error of the context, and the call fails.
template <class Context, class Work>
auto Guarded(Context& context, auto failed, Work work) -> decltype(work()) {
    const auto fail = [&](std::u16string text) {
        context.errors.Add({.code = kCodeError, .text = std::move(text)});
        return failed;
    };
    try {
        return work();
    } catch (const xercesc::XMLException& error) {
        return fail(error.getMessage());
    } catch (const xercesc::DOMException& error) {
        return fail(error.getMessage() ? error.getMessage() : kUnknownException);
    } catch (const std::exception& error) {
        return fail(onorm_xml::U16(error.what()));
    } catch (...) {
        return fail(kUnknownException);
    }
}

bool InvalidArgument(std::string_view function) {
    const TextScope scope(ThisModuleTexts());
    VunMsgError(Msg::Verbatim,
                std::string("Parameter für "_ansi) + std::string(function) + std::string(" ungültig!"_ansi));
    return false;
}

template <class Context>
bool Create(Context** handle, VunOnrmXmlError* error) {
    if (!handle) {
        return false;
    }
    *handle = nullptr;
    try {
        *handle = new Context();
        return true;
    } catch (const std::bad_alloc&) {
        const TextScope scope(ThisModuleTexts());
        VunMsgMemError();
    } catch (const std::exception& exception) {
        if (error) {
            *error = {.nCode = kCodeError, .szText = onorm_xml::U16(exception.what())};
        }
    } catch (...) {
        if (error) {
            *error = {.nCode = kCodeError, .szText = kUnknownException};
        }
    }
    return false;
}

}  // namespace

// ---- Export ----

bool VunOnrmXmlExpInit(COnrmXmlExp** handle, VunOnrmXmlError* error) {
    return Create(handle, error);
}

void VunOnrmXmlExpDeinit(COnrmXmlExp* handle) {
    try {
        delete handle;
    } catch (...) {
    }
}

bool VunOnrmXmlExpOpen(COnrmXmlExp* handle, const std::filesystem::path& file, std::uint16_t edition) {
    return handle && Guarded(*handle, false, [&] { return handle->Open(file, edition); });
}

bool VunOnrmXmlExpHeader(COnrmXmlExp* handle, const VunOnrmXmlHeader* header) {
    if (!handle || !header) {
        return InvalidArgument("VunOnrmXmlExpHeader");
    }
    return Guarded(*handle, false, [&] { return handle->Header(*header); });
}

bool VunOnrmXmlExpPutGesamtSumme(COnrmXmlExp* handle, const VunOnrmXmlGesamtsumme* totals) {
    if (!handle || !totals) {
        return InvalidArgument("VunOnrmXmlExpPutGesamtSumme");
    }
    return Guarded(*handle, false, [&] { return handle->Totals(*totals); });
}

bool VunOnrmXmlExpPos(COnrmXmlExp* handle, const VunOnrmXmlPosition* element) {
    if (!handle || !element) {
        return InvalidArgument("VunOnrmXmlExpPos");
    }
    return Guarded(*handle, false, [&] { return handle->Element(*element); });
}

bool VunOnrmXmlExpPutText(COnrmXmlExp* handle, std::uint16_t sourceType, std::u16string_view text, bool more) {
    if (!handle) {
        return InvalidArgument("VunOnrmXmlExpPutText");
    }
    return Guarded(*handle, false, [&] { return handle->text.Add(sourceType, text, more); });
}

bool VunOnrmXmlExpPutGrafik(COnrmXmlExp* handle, VunOnrmXmlGrafikInfo* info, const unsigned char* data) {
    if (!handle || !info) {
        return InvalidArgument("VunOnrmXmlExpPutGrafik");
    }
    return Guarded(*handle, false, [&] { return handle->Picture(*info, data); });
}

bool VunOnrmXmlExpClose(COnrmXmlExp* handle, bool write) {
    return handle && Guarded(*handle, false, [&] { return handle->Close(write); });
}

bool VunOnrmXmlExpGetError(COnrmXmlExp* handle, VunOnrmXmlError* error) {
    if (!handle || !error) {
        return InvalidArgument("VunOnrmXmlExpGetError");
    }
    return handle->errors.Take(*error, false);
}

// ---- Import ----

bool VunOnrmXmlImpInit(COnrmXmlImp** handle, VunOnrmXmlError* error) {
    return Create(handle, error);
}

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

std::uint16_t VunOnrmXmlImpTestFile(COnrmXmlImp* handle, const std::filesystem::path& file) {
    return handle ? Guarded(*handle, std::uint16_t{0}, [&] { return handle->TestFile(file); }) : 0;
}

bool VunOnrmXmlImpOpen(COnrmXmlImp* handle, const std::filesystem::path& file) {
    return handle && Guarded(*handle, false, [&] { return handle->Open(file); });
}

void VunOnrmXmlImpClose(COnrmXmlImp* handle) {
    if (handle) {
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
