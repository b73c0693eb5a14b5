// Number and code-page texts that the parts of the export share.
#pragma once

#include <string>
#include <string_view>

#include "onorm/a2063/error_list.h"
#include "platform/os/code_page.h"

namespace onorm_xml {

inline std::u16string Number(int value) {
    return U16(std::to_string(value));
}

inline std::u16string Ansi16(std::string_view ansi) {
    return AnsiToUtf16(ansi);
}

}  // namespace onorm_xml
