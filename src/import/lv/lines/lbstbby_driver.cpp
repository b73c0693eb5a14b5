#include "import/lv/lines/lbstbby_driver.h"

#include <algorithm>

#include "base/files/file.h"
#include "base/files/profile.h"
#include "base/strings.h"
#include "lvmodel/driver/import_slots.h"
#include "lvmodel/memory_guard.h"
#include "platform/os/code_page.h"

namespace {

constexpr std::size_t kRecordLength = 105;
constexpr std::string_view kMask = "111PPPPPPPPPPP";
constexpr std::string_view kEndKey = "99999999999";
constexpr std::string_view kDummyText = "Platzhalter-Position";

// Columns are 1-based, as in the catalogue; a field loses its trailing blanks.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
    return first > line.size() ? std::string_view() : line.substr(first - 1, last - first + 1);
}

chain Field(std::string_view line, std::size_t first, std::size_t last) {
    return chain(WithoutTrailingBlanks(Columns(line, first, last)));
}

bool AllBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

void AppendLine(chain& text, std::string_view line) {
    if (!line.empty()) {
        text << (text.IsEmpty() ? "" : "\n") << line;
    }
}

}  // namespace

// ---- the packet ----

void CLbStBByPacket::Clear() {
    for (std::vector<Block>& blocks : m_blocks) {
        blocks.clear();
    }
    m_indexes.fill(0);
    m_current = -1;
}

void CLbStBByPacket::Take(std::string_view line) {
    const std::string_view key = Columns(line, 4, 14);
    if (key == kEndKey) {
        return;
    }
    if (AllBlank(key)) {
        if (m_current >= 0 && !m_blocks[m_current].empty()) {
            Block& block = m_blocks[m_current].back();
            if (block.unit.IsEmpty()) {
                block.unit = Field(line, 15, 18);
            }
            AppendLine(block.longText, Field(line, 19, 73));
            AppendLine(block.shortText, Field(line, 79, 99));
            if (block.extra.IsEmpty()) {
                block.extra = Field(line, 76, 77);
            }
        }
        return;
    }
    if (key.front() != ' ') {
        Clear();
    }
    const int position = static_cast<int>(key.find_first_not_of(' '));
    m_blocks[position].push_back({.key = chain(Trimmed(key, " ")),
                                  .unit = Field(line, 15, 18),
                                  .longText = Field(line, 19, 73),
                                  .shortText = Field(line, 79, 99),
                                  .extra = Field(line, 76, 77)});
    m_current = position;
}

int CLbStBByPacket::Produce(int position, chain& key, CVunLvPosition* target) {
    if (position >= kKeyPositions || m_blocks[position].empty()) {
        return -1;
    }
    std::vector<Block>& blocks = m_blocks[position];
    std::size_t& index = m_indexes[position];
    if (index >= blocks.size()) {
        index = 0;
        return 1;
    }
    for (;;) {
        const Block& block = blocks[index];
        const int before = key.Len();
        key << block.key;
        const int below = Produce(position + block.key.Len(), key, target);
        if (below > 0) {
            key = key.Left(before);
            if (++index >= blocks.size()) {
                index = 0;
                return 1;
            }
            continue;
        }
        if (target) {
            if (target->unit.IsEmpty()) {
                target->unit = block.unit;
            }
            LvText& text = target->description.text;
            chain longText = block.longText;
            VunStrReplace(longText, "&$&", "'.....'");
            if (!longText.IsEmpty()) {
                AppendLine(longText, text.longAscii);
                text.SetPlainAscii(longText, LvTextPart::Long);
            }
            if (!block.shortText.IsEmpty()) {
                chain shortText = block.shortText;
                AppendLine(shortText, text.shortAscii);
                text.SetPlainAscii(shortText, LvTextPart::Short);
            }
        }
        if (below < 0) {
            ++index;
        }
        return 0;
    }
}

std::optional<chain> CLbStBByPacket::Produce(CVunLvPosition* position) {
    chain key;
    return Produce(0, key, position) == 0 ? std::optional(key) : std::nullopt;
}

bool CLbStBByPacket::HasNext() const {
    CLbStBByPacket trial = *this;
    return trial.Produce(nullptr).has_value();
}

// ---- the driver ----

// Only the first two lines tell a catalogue, so no more is read of a file that may be large and of another kind.
int CVunLvLBSTBBYImpDriver::Probe(const std::filesystem::path& path) {
    std::string first;
    std::string second;
    if (const VunFilePtr file =
            VunFileOpen(path, FileOpen::Read | FileOpen::DenyNone | FileOpen::Detect | FileOpen::Silent)) {
        std::string_view line;
        for (std::string* taken : {&first, &second}) {
            if (VunFileStrGet(*file, line, LineFlags::ToAnsi) != LineResult::Line) {
                break;
            }
            taken->assign(line);
        }
    }
    const bool fits = first.size() == kRecordLength && AllDigits(Columns(first, 1, 3)) &&
                      AllBlank(Columns(first, 4, 12)) && AllDigits(Columns(first, 15, 18)) &&
                      Columns(first, 101, 105) == "00000" && second.size() == kRecordLength &&
                      Columns(second, 1, 3) == Columns(first, 1, 3) && Columns(second, 101, 105) == "00001";
    return fits ? GetIndex() : LvImportSlot::kNone;
}

bool CVunLvLBSTBBYImpDriver::Open(const std::filesystem::path& path, int slot, LvCodePageMode mode) {
    SetIndex(slot);
    unsigned conversion = LineFlags::Raw;
    switch (static_cast<int>(mode)) {
        case 1: conversion = LineFlags::OemToAnsi; break;
        case 2: conversion = LineFlags::AnsiToOem; break;
        case 4: conversion = LineFlags::ToAnsi; break;
        case 8: conversion = LineFlags::ToOem; break;
        default: break;
    }
    m_packet.Clear();
    m_atEnd = false;
    m_elements = m_delivered = 0;
    m_nextNumber = 0;
    m_ended = m_cut = false;
    m_lastKey.Empty();
    m_keys.clear();
    m_remark = {};
    return m_file.Read(path, conversion | LineFlags::BlankControls) || m_file.HadReadError();
}

void CVunLvLBSTBBYImpDriver::Close(bool /*ok*/) {
    m_file.Clear();
    m_packet.Clear();
}

bool CVunLvLBSTBBYImpDriver::NextLine() {
    std::string_view line;
    while (!m_cut && m_file.Next(line)) {
        if (!AllBlank(line)) {
            m_line.assign(line);
            CheckRecord();
            if (!m_cut) {
                return true;
            }
            break;
        }
    }
    if (!m_cut && !m_ended) {
        AddError(chain("Die Datei endet ohne den Schlusssatz ") + kEndKey + " nach Zeile " +
                 chain(m_file.GetPosition()) +
                 (m_lastKey.IsEmpty() ? chain() : chain(", zuletzt mit dem Schlüssel "_ansi) + m_lastKey) + ".");
        m_ended = true;
    }
    m_line.clear();
    m_atEnd = true;
    return false;
}

// Every record has its 105 columns and the running number after the one before. A record that is shorter lost its
// end, and what its columns hold cannot be told.
void CVunLvLBSTBBYImpDriver::CheckRecord() {
    const chain lineNumber(m_file.GetPosition());
    if (m_line.size() < kRecordLength) {
        AddError("Der Satz in Zeile " + lineNumber + " ist abgeschnitten: Er hat " + chain(std::ssize(m_line)) +
                 " statt " + chain(static_cast<int>(kRecordLength)) + " Zeichen.");
        m_cut = true;
        return;
    }
    const std::string_view number = Columns(m_line, 101, 105);
    if (!AllDigits(number) || chain(number).ToInt() != m_nextNumber) {
        AddError("Der Satz in Zeile " + lineNumber + " hat die laufende Nummer \"" + chain(number) +
                 "\", erwartet war " + VunStrAdjustRightPad(chain(m_nextNumber), 5, '0') + ".");
    }
    // After one out of its place, the numbers go on from the highest, so that a swap is named once for each record.
    m_nextNumber = std::max(m_nextNumber, chain(number).ToInt() + 1);
    if (Columns(m_line, 4, 14) == kEndKey) {
        m_ended = true;
    } else if (!AllBlank(Columns(m_line, 4, 14))) {
        m_lastKey = Trimmed(Columns(m_line, 4, 14), " ");
    }
    if (m_file.HadControls(m_file.GetPosition() - 1, 0, kRecordLength)) {
        AddError("Der Satz in Zeile " + lineNumber +
                 " enthält Steuerzeichen; sie werden als Leerzeichen gelesen."_ansi);
    }
}

bool CVunLvLBSTBBYImpDriver::ReadHeader(CVunLvHeader& header) {
    m_remarksAsNote = m_dummyPosition = false;
    m_editionYear = "07";
    if (const CVunLvUserKavroFileInfo* info = header.source.FileInfo()) {
        const std::string_view section = GetName();
        m_remarksAsNote = VunProfileGetString(section, "VorbemerkungAlsHinweistext", "", info->profilePath) == "1";
        m_dummyPosition = VunProfileGetString(section, "DummyPositionAnlegen", "", info->profilePath) == "1";
        m_editionYear = VunProfileGetString(section, "AusgabeJahrInStLNr", "07", info->profilePath);
    }
    if (!NextLine()) {
        AddError(m_file.HadReadError() ? "Lesefehler in Importdatei\n" + m_file.GetErrorText() + "\nin Zeile 1"
                                       : chain("Die Datei enthält keinen Kopfsatz des Leistungsbuchs."_ansi));
        return false;
    }
    return UnlessOutOfMemory([&] {
        int day = chain(Columns(m_line, 13, 14)).ToInt();
        day = day >= 32 ? 1 : day;
        const int month = chain(Columns(m_line, 15, 16)).ToInt();
        int year = chain(Columns(m_line, 17, 18)).ToInt();
        year += year < 81 ? 2000 : 1900;
        // The day may be left out; month and year are the catalogue's edition.
        if (!header.lvDate.Parse(chain(day) + "." + chain(month) + "." + chain(year)) &&
            !(AllDigits(Columns(m_line, 15, 18)) && month >= 1 && month <= 12)) {
            AddError("Das Datum \"" + chain(Columns(m_line, 13, 18)) + "\" in Zeile " + chain(m_file.GetPosition()) +
                     " ist ungültig."_ansi);
        }
        m_lbNumber = Field(m_line, 1, 3);
        header.lvName = m_lbNumber;
        header.lvLabel = m_lvLabel = Field(m_line, 19, 73);

        while (NextLine() && AllBlank(Columns(m_line, 4, 6))) {
        }
        if (!m_atEnd && Columns(m_line, 4, 6) == "000") {
            chain remark = Field(m_line, 19, 73);
            while (NextLine() && AllBlank(Columns(m_line, 4, 6))) {
                remark << '\n' << Field(m_line, 19, 73);
            }
            m_remark.SetPlainAscii(remark, LvTextPart::Long);
            ConvertText(m_remark, LvTextContext::AddText);
            if (!m_remarksAsNote) {
                header.preliminaryRemarks.push_back(m_remark);
            }
        }
        m_ozMask = header.ozMask = LvOzMask::FromMaskText(kMask);
    });
}

bool CVunLvLBSTBBYImpDriver::ReadPacket() {
    while (!m_atEnd) {
        m_packet.Clear();
        do {
            m_packet.Take(m_line);
        } while (NextLine() && AllBlank(Columns(m_line, 4, 6)));
        if (m_packet.HasNext()) {
            return true;
        }
        if (!m_packet.IsEmpty()) {
            // Its blocks lead to no position; the packets after it still do.
            AddError("Der Textbaustein-Block vor Zeile " + chain(m_file.GetPosition()) +
                     " beginnt nicht an der ersten Stelle des Schlüssels und wird übergangen."_ansi);
        }
    }
    m_packet.Clear();
    return false;
}

LvElement CVunLvLBSTBBYImpDriver::NextElement() {
    ++m_elements;
    if (m_elements == 1) {
        return LvElement::Gruppe;
    }
    if (m_elements == 2 && m_remarksAsNote) {
        return LvElement::Hinweistext;
    }
    if (m_packet.HasNext() || ReadPacket()) {
        return LvElement::Position;
    }
    if (m_file.HadReadError()) {
        AddError("Lesefehler in Importdatei\n" + m_file.GetErrorText() + "\nin Zeile " +
                 chain(m_file.GetPosition() + 1));
        return LvElement::Error;
    }
    if (m_cut) {
        return LvElement::Error;
    }
    return m_delivered == 0 && m_dummyPosition ? LvElement::Position : LvElement::End;
}

chain CVunLvLBSTBBYImpDriver::OzOf(std::string_view key) const {
    chain padded(key);
    while (padded.Len() < CLbStBByPacket::kKeyPositions) {
        padded << '0';
    }
    return m_lbNumber + "." + padded;
}

bool CVunLvLBSTBBYImpDriver::ReadGruppe(CVunLvGruppe& group) {
    return UnlessOutOfMemory([&] {
        group.oz = LvOzValue::FromTextAndMask(m_lbNumber, m_ozMask);
        group.title.SetPlainAscii(m_lvLabel, LvTextPart::Short);
        ConvertText(group.title, LvTextContext::GroupLabel);
    });
}

bool CVunLvLBSTBBYImpDriver::ReadHinweistext(CVunLvHinweistext& note) {
    return UnlessOutOfMemory([&] { note.description.text = m_remark; });
}

bool CVunLvLBSTBBYImpDriver::ReadPosition(CVunLvPosition& position) {
    bool produced = false;
    const bool ok = UnlessOutOfMemory([&] {
        if (const std::optional<chain> key = m_packet.Produce(&position)) {
            if (!m_keys.insert(key->Str()).second) {
                AddError("Der Schlüssel "_ansi + *key + " kommt mehrfach vor, vor Zeile " +
                         chain(m_file.GetPosition()) + ".");
            }
            position.quantity = 1;
            position.description.SetDetail(&LvDescriptionDetails::stlnr, m_editionYear + m_lbNumber + *key);
            position.oz = LvOzValue::FromTextAndMask(OzOf(*key), m_ozMask);
            produced = true;
        } else if (m_delivered == 0 && m_dummyPosition) {
            position.oz = LvOzValue::FromTextAndMask(OzOf("1"), m_ozMask);
            position.description.text.SetPlainAscii(chain(kDummyText), LvTextPart::Short);
            produced = true;
        }
        if (produced) {
            ConvertText(position.description.text, LvTextContext::Description);
        }
    });
    ++m_delivered;
    return ok && produced;
}

std::unique_ptr<CVunLvImpDriver> CreateLbStBByImpDriver(std::string_view name) {
    return std::make_unique<CVunLvLBSTBBYImpDriver>(name);
}
