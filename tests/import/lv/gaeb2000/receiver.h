// Runs the GAEB 2000 driver in a real import and keeps all that it delivers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "import/lv/gaeb2000/gaeb2000_driver.h"
#include "lvmodel/driver/import.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/folders.h"

class Receiver : public CVunLvImport {
public:
    Receiver()
        : CVunLvImport({.createGaeb2000 = CreateGAEB2000ImpDriver, .profile = test::HomePath() / "profile.ini"},
                       false) {
        m_header.source.userObject = &fileInfo;
        m_position.userObject = &positionNote;
    }

    // `blocks` is the UTF-8 content of the root block.
    bool ImportBlocks(const std::string& blocks, LvTextForm forms = LvTextForm::Ascii) {
        const auto path = test::WriteFile(m_folder / "lv.p83", Utf8ToAnsi("#begin[GAEB]\n" + blocks + "\n#end[GAEB]"));
        return Import(path, LvImportSlot::kNone, LvCodePageMode::DetectToAnsi, forms);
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

    test::TempDir m_folder;
};
