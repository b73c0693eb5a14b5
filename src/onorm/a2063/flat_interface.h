// What the export's and the import's halves of the flat interface share: argument checks and the exception guard
// around the contexts.
#pragma once

#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "onorm/a2063/error_list.h"

namespace onorm_xml {

inline const std::u16string kUnknownException = u"Unbekannte Ausnahme";

// Says so in a message box, with this library's caption; always false.
bool InvalidArgument(std::string_view function);
void OutOfMemory();

// Every exception becomes an error of the context, and the call fails. The reading half adds the parser's
// exceptions inside `work`.
template <class Context, class Work>
auto Guarded(Context& context, auto failed, Work work) -> decltype(work()) {
    const auto fail = [&](std::u16string text) {
        context.errors.Add({.code = kCodeError, .text = std::move(text)});
        return failed;
    };
    try {
        return work();
    } catch (const std::exception& error) {
        return fail(U16(error.what()));
    } catch (...) {
        return fail(kUnknownException);
    }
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
        OutOfMemory();
    } catch (const std::exception& exception) {
        if (error) {
            *error = {.nCode = kCodeError, .szText = U16(exception.what())};
        }
    } catch (...) {
        if (error) {
            *error = {.nCode = kCodeError, .szText = kUnknownException};
        }
    }
    return false;
}

}  // namespace onorm_xml
