// Runs the GAEB 2000 driver in a real import and keeps all that it delivers.
#pragma once

#include <string>

#include "import/lv/gaeb2000/gaeb2000_driver.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/lv_receiver.h"

class Receiver : public test::LvReceiver {
public:
    Receiver() : LvReceiver({.createGaeb2000 = CreateGAEB2000ImpDriver, .profile = test::HomePath() / "profile.ini"}) {}

    // `blocks` is the UTF-8 content of the root block.
    bool ImportBlocks(const std::string& blocks, LvTextForm forms = LvTextForm::Ascii) {
        const auto path = test::WriteFile(m_folder / "lv.p83", Utf8ToAnsi("#begin[GAEB]\n" + blocks + "\n#end[GAEB]"));
        return Import(path, LvImportSlot::kNone, LvCodePageMode::DetectToAnsi, forms);
    }

private:
    test::TempDir m_folder;
};
