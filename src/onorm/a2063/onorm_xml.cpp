// The flat interface: argument checks and the exception guard around the contexts.
#include "onorm/a2063/onorm_xml.h"

#include "base/messages.h"
#include "onorm/a2063/export_context.h"
#include "onorm/a2063/flat_interface.h"
#include "onorm/a2063/onorm_xml_texts.h"
#include "platform/os/code_page.h"

namespace onorm_xml {

// The text scope must be open before the message call, so that the box takes its caption from this
// library's table. The answer is always false, which lets a caller report and fail in one return
// statement.
bool InvalidArgument(std::string_view function) {
    const TextScope scope(ThisModuleTexts());
    VunMsgError(Msg::Verbatim,
                std::string("Parameter für "_ansi) + std::string(function) + std::string(" ungültig!"_ansi));
    return false;
}

// Opens the same text scope as InvalidArgument, so that this box too carries the library's
// caption.
void OutOfMemory() {
    const TextScope scope(ThisModuleTexts());
    VunMsgMemError();
}

}  // namespace onorm_xml

using onorm_xml::Create;
using onorm_xml::Guarded;
using onorm_xml::InvalidArgument;

// ---- Export ----

bool VunOnrmXmlExpInit(COnrmXmlExp** handle, VunOnrmXmlError* error) {
    return Create(handle, error);
}

// A null handle is fine, as deleting null does nothing. Whatever the destruction throws ends here,
// because the callers of the flat interface are not meant to see exceptions.
void VunOnrmXmlExpDeinit(COnrmXmlExp* handle) {
    try {
        delete handle;
    } catch (...) {
    }
}

// A null handle answers false without a message box, unlike the calls that report through
// InvalidArgument; Close does the same.
bool VunOnrmXmlExpOpen(COnrmXmlExp* handle, const std::filesystem::path& file, std::uint16_t edition) {
    return handle && Guarded(*handle, false, [&] { return handle->Open(file, edition); });
}

// The pointers are checked before Guarded, since both the guard and the lambda dereference the
// handle. The false passed to Guarded is the answer for a call that ends in an exception.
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

// Text goes to the handle's text member rather than to the context itself. Only the handle is
// checked, because an empty view is a valid argument.
bool VunOnrmXmlExpPutText(COnrmXmlExp* handle, std::uint16_t sourceType, std::u16string_view text, bool more) {
    if (!handle) {
        return InvalidArgument("VunOnrmXmlExpPutText");
    }
    return Guarded(*handle, false, [&] { return handle->text.Add(sourceType, text, more); });
}

bool VunOnrmXmlExpPutPlainText(COnrmXmlExp* handle, std::string_view ansi) {
    if (!handle) {
        return InvalidArgument("VunOnrmXmlExpPutPlainText");
    }
    return Guarded(*handle, false, [&] { return handle->text.AddPlain(ansi); });
}

// The info record is not const and is handed on by reference, so the context can write to it. The
// data pointer is passed on unchecked.
bool VunOnrmXmlExpPutGrafik(COnrmXmlExp* handle, VunOnrmXmlGrafikInfo* info, const unsigned char* data) {
    if (!handle || !info) {
        return InvalidArgument("VunOnrmXmlExpPutGrafik");
    }
    return Guarded(*handle, false, [&] { return handle->Picture(*info, data); });
}

bool VunOnrmXmlExpClose(COnrmXmlExp* handle, bool write) {
    return handle && Guarded(*handle, false, [&] { return handle->Close(write); });
}

// Calls the error list directly, without Guarded. Each call takes one entry, so the caller repeats
// it until it answers false.
bool VunOnrmXmlExpGetError(COnrmXmlExp* handle, VunOnrmXmlError* error) {
    if (!handle || !error) {
        return InvalidArgument("VunOnrmXmlExpGetError");
    }
    return handle->errors.Take(*error, false);
}
