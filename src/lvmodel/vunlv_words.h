// The frame of the suite's own LV XML format, which its writer, its reader and its schema share.
#pragma once

#include <string_view>

namespace vunlv {

inline constexpr std::u16string_view kNamespace = u"http://vun.example/VUN-Kavro/VUNLV";
inline constexpr std::u16string_view kRoot = u"VUNLV";
// The same content under this root is read without the schema.
inline constexpr std::u16string_view kUncheckedRoot = u"_VUNLV";
inline constexpr std::u16string_view kSchemaName = u"VUNLV.xsd";

}  // namespace vunlv
