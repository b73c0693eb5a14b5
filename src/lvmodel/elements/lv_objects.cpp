#include "lvmodel/elements/lv_objects.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "lvmodel/objects/group.h"
#include "lvmodel/objects/header.h"
#include "lvmodel/objects/position.h"
#include "platform/os/ini_file.h"
#include "platform/richtext/byte_search.h"
#include "platform/richtext/rtf_tokenizer.h"

namespace {

bool BuildsObjects(const os::IniFile& profile) {
    constexpr std::string_view kSection = "Optionen";
    constexpr std::string_view kKey = "LVObjekteAufbauen";
    constexpr std::string_view kYes = "1";

    const std::string value = profile.Get(kSection, kKey).value_or("");
    if (value.empty()) {
        profile.Set(kSection, kKey, kYes);
    }
    return value.empty() || value == kYes;
}

// The text of an object that holds the most markup; null for the header, which is read more than once, and for
// descriptions of their own, which are few.
LvText* MainText(CVunLvObject& object) {
    switch (object.GetType()) {
        case LvObjectType::Position:
        case LvObjectType::ZuschlagsPosition: return &static_cast<CVunLvPosition&>(object).description.text;
        case LvObjectType::UB: return &static_cast<CVunLvUB&>(object).description.text;
        case LvObjectType::Hinweistext: return &static_cast<CVunLvHinweistext&>(object).description.text;
        case LvObjectType::Gruppe: return &static_cast<CVunLvGruppe&>(object).title;
        case LvObjectType::Header:
        case LvObjectType::AusfBeschreibung: break;
    }
    return nullptr;
}

// Of each part: its RTF is made again, and its last paragraph ends without \par.
constexpr std::uint8_t Made(LvTextPart part) {
    return part == LvTextPart::Short ? 1 : 4;
}
constexpr std::uint8_t Open(LvTextPart part) {
    return part == LvTextPart::Short ? 2 : 8;
}

constexpr std::string_view kParagraphEnd = "\\par\n";

// Whether RTF holds the byte of plain text as it stands: ASCII but the tab, the line feed and RTF's syntax.
constexpr bool IsStanding(char byte) {
    return static_cast<unsigned char>(byte) < 0x80 && byte != '\t' && byte != '\n' && !richtext::IsRtfSyntax(byte);
}

#if defined(__SSE2__)
// The bytes of sixteen that do not stand as they are, as bits.
unsigned NotStanding(__m128i bytes) {
    // The high bit marks what is not ASCII, a comparison each the others.
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(bytes, richtext::BytesEqualTo(bytes, '\t', '\n', '\\', '{', '}'))));
}
#endif

// What each byte that does not stand is written as, in eight bytes of which the first `size` count.
struct Escape {
    std::array<char, 8> bytes;
    std::size_t size;
};

constexpr auto kEscapes = [] {
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::array<Escape, 256> escapes{};
    const auto set = [&escapes](char byte, std::string_view written) {
        Escape& escape = escapes[static_cast<unsigned char>(byte)];
        std::ranges::copy(written, escape.bytes.begin());
        escape.size = written.size();
    };
    set('\n', kParagraphEnd);
    set('\t', "\\tab ");
    set('\\', "\\\\");
    set('{', "\\{");
    set('}', "\\}");
    for (int code = 0x80; code < 0x100; ++code) {
        const char hex[] = {'\\', '\'', kHexDigits[code / 16], kHexDigits[code % 16]};
        set(static_cast<char>(code), {hex, sizeof hex});
    }
    return escapes;
}();

constexpr Escape kClosedEnd{{'\\', 'p', 'a', 'r', '\n', '}'}, 6};
constexpr Escape kOpenEnd{{'}'}, 1};

// The RTF that the writer of rich text makes of plain Windows-1252 lines: its head, a paragraph of each line, a tab as
// \tab, the syntax escaped and each character beyond ASCII as \'hh; the last paragraph ends in \par where `closed`.
// It is written into `room`, which grows to the largest text and holds it until the next.
std::string_view WriteOwnRtf(std::string_view lines, bool closed, std::string& room) {
    // An escape takes at most five bytes; the copies of sixteen and of eight bytes at a time may write that far ahead.
    const std::size_t most = richtext::kOwnRtfHead.size() + 5 * lines.size() + 16;
    if (room.size() < most) {
        room.resize(most);
    }
    char* const start = room.data();
    std::memcpy(start, richtext::kOwnRtfHead.data(), richtext::kOwnRtfHead.size());
    char* out = start + richtext::kOwnRtfHead.size();
    const char* at = lines.data();
    const char* const end = at + lines.size();
    for (;;) {
#if defined(__SSE2__)
        // Sixteen bytes at a time are copied, of which those up to the first that does not stand count; the last
        // ones are taken from a block of their own, which the end stops as such a byte does.
        const std::size_t rest = end - at;
        __m128i bytes;
        unsigned ends = 0;
        if (rest >= 16) {
            bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        } else {
            char block[16] = {};
            std::memcpy(block, at, rest);
            bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
            ends = 1U << rest;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        const unsigned stops = NotStanding(bytes) | ends;
        if (stops == 0) {
            at += 16;
            out += 16;
            continue;
        }
        at += std::countr_zero(stops);
        out += std::countr_zero(stops);
#else
        while (at != end && IsStanding(*at)) {
            *out++ = *at++;
        }
#endif
        if (at == end) {
            break;
        }
        const Escape& escape = kEscapes[static_cast<unsigned char>(*at++)];
        std::memcpy(out, escape.bytes.data(), escape.bytes.size());
        out += escape.size;
    }
    // The end, too, is written in eight bytes.
    const Escape& tail = closed ? kClosedEnd : kOpenEnd;
    std::memcpy(out, tail.bytes.data(), tail.bytes.size());
    return {start, out + tail.size};
}

// The room that the RTF of one text is written in is kept for the next, unless it grew large.
void LetGoOfLargeRoom(std::string& room) {
    constexpr std::size_t kRoomKept = 64 * 1024;
    if (room.size() > kRoomKept) {
        room = std::string();
    }
}

// The parts of the text whose RTF is what WriteOwnRtf() makes of their plain form; one with fields is kept whole.
std::uint8_t RtfOfPlainForm(const LvText& text, std::string& room) {
    if (!text.Has(LvTextForm::Rtf) || !text.Has(LvTextForm::Ascii)) {
        return 0;
    }
    std::uint8_t parts = 0;
    for (const LvTextPart part : {LvTextPart::Short, LvTextPart::Long}) {
        const std::string_view kept = text.Rtf(part);
        if (kept.empty()) {
            continue;
        }
        const bool closed = kept.ends_with(std::string_view(kClosedEnd.bytes.data(), kClosedEnd.size));
        if (!text.Fields(part).empty() || text.Ascii(part).IsEmpty() ||
            WriteOwnRtf(text.Ascii(part), closed, room) != kept) {
            parts = 0;
            break;
        }
        parts |= Made(part) | (closed ? 0 : Open(part));
    }
    LetGoOfLargeRoom(room);
    return parts;
}

}  // namespace

CScanLvObjects::CScanLvObjects(const os::IniFile& programProfile) : m_enabled(BuildsObjects(programProfile)) {}

CScanLvObjects::Handle CScanLvObjects::Add(const CVunLvObject& object) {
    std::unique_ptr<CVunLvObject> clone = m_enabled ? object.Clone() : nullptr;
    if (!clone) {
        return 0;
    }
    std::uint8_t toMake = 0;
    if (LvText* const text = MainText(*clone)) {
        toMake = RtfOfPlainForm(*text, m_room);
        if (toMake != 0) {
            text->DropRtf();
        }
        // Most objects wait in the list from the import to the export, which reads each once.
        text->PackMarkup();
    }
    m_objects.push_back(std::move(clone));
    m_rtfToMake.push_back(toMake);
    return static_cast<Handle>(m_objects.size());
}

void CScanLvObjects::Clear() {
    m_objects.clear();
    m_rtfToMake.clear();
}

void CScanLvObjects::Release(Handle handle) {
    if (handle >= 1 && handle <= m_objects.size()) {
        m_objects[handle - 1].reset();
        m_rtfToMake[handle - 1] = 0;
    }
}

void CScanLvObjects::Unpack(std::size_t index) const {
    LvText* const text = m_objects[index] ? MainText(*m_objects[index]) : nullptr;
    if (!text) {
        return;
    }
    text->UnpackMarkup();
    const std::uint8_t toMake = std::exchange(m_rtfToMake[index], 0);
    if (toMake == 0) {
        return;
    }
    for (const LvTextPart part : {LvTextPart::Short, LvTextPart::Long}) {
        if (toMake & Made(part)) {
            text->ReplaceRtf(part, std::string(WriteOwnRtf(text->Ascii(part), !(toMake & Open(part)), m_room)));
        }
    }
    LetGoOfLargeRoom(m_room);
}

CVunLvObject* CScanLvObjects::Get(Handle handle) const {
    if (handle < 1 || handle > m_objects.size()) {
        return nullptr;
    }
    Unpack(handle - 1);
    return m_objects[handle - 1].get();
}

const CVunLvHeader* CScanLvObjects::GetHeader() const {
    const CVunLvObject* first = Get(1);
    return first && first->GetType() == LvObjectType::Header ? static_cast<const CVunLvHeader*>(first) : nullptr;
}

std::span<const std::unique_ptr<CVunLvObject>> CScanLvObjects::All() const {
    for (std::size_t index = 0; index < m_objects.size(); ++index) {
        Unpack(index);
    }
    return m_objects;
}
