// Runs LV import drivers in a real import and keeps all that they deliver.
#pragma once

#include <string>
#include <vector>

#include "base/strings.h"
#include "lvmodel/driver/import.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"

namespace test {

class LvReceiver : public CVunLvImport {
public:
    explicit LvReceiver(LvImportSetup setup) : CVunLvImport(std::move(setup), false) {
        m_header.source.userObject = &fileInfo;
        m_position.userObject = &positionNote;
    }

    // The texts of the driver's messages in UTF-8, each followed by a line feed.
    std::string MessageTexts() const {
        std::string texts;
        for (const LvMessage& message : GetMessages()) {
            texts += AnsiToUtf8(message.text) + '\n';
        }
        return texts;
    }

    ScriptedHost host;
    CVunLvUserKavroFileInfo fileInfo;
    CVunLvUserKavroObject positionNote;

    std::string outline;  // a letter and the OZ, level or number of each element
    CVunLvHeader header;
    std::vector<CVunLvGruppe> groups;
    std::vector<CVunLvAusfBeschreibung> executionDescriptions;
    std::vector<CVunLvPosition> positions;
    std::vector<CVunLvZuschlagsPosition> surcharges;
    std::vector<CVunLvUB> subDescriptions;

private:
    bool OnHeader(CVunLvHeader& read) override {
        header = read;
        outline.clear();
        return true;
    }
    bool OnGruppe(CVunLvGruppe& group) override {
        return Note(group.inferred ? 'g' : 'G', groups.emplace_back(group).oz.formatted);
    }
    bool OnHinweistext(CVunLvHinweistext& note) override { return Note('H', chain(note.level)); }
    bool OnAusfBeschreibung(CVunLvAusfBeschreibung& read) override {
        return Note('A', chain(executionDescriptions.emplace_back(read).level));
    }
    bool OnPosition(CVunLvPosition& read) override { return Note('P', positions.emplace_back(read).oz.formatted); }
    bool OnZuschlagsPosition(CVunLvZuschlagsPosition& read) override {
        return Note('Z', surcharges.emplace_back(read).oz.formatted);
    }
    bool OnUB(CVunLvUB& read) override { return Note('U', subDescriptions.emplace_back(read).number); }

    bool Note(char letter, std::string_view label) {
        outline.append(outline.empty() ? "" : " ").append(1, letter).append(label);
        return true;
    }
};

// Without padding, omitted levels and zeros at the end, as lvcheck prints them.
inline std::string BareOz(const LvOzValue& oz) {
    std::string bare;
    for (int level = 1; level <= oz.levels; ++level) {
        const chain text = oz.GetLevelText(level, true);
        if (!Trimmed(text, "_").empty()) {
            bare += (level > 1 ? "." : "") + (text.AllAreDigits() ? chain(text.ToInt()) : text).Str();
        }
    }
    while (bare.ends_with(".0")) {
        bare.resize(bare.size() - 2);
    }
    return bare;
}

// Of a UTF-8 text; no-break spaces go too.
inline std::string WithoutSpace(std::string_view text) {
    chain rest(text);
    VunStrReplace(rest, "\u00A0", "");
    std::erase_if(rest.Str(), IsSpace);
    return rest.Str();
}

}  // namespace test
