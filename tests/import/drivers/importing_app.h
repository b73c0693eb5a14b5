// An application with all import drivers, and what an export would find in its document.
#pragma once

#include <string>
#include <vector>

#include "base/strings.h"
#include "import/drivers/import_drivers.h"
#include "platform/os/code_page.h"
#include "support/started_app.h"
#include "support/texts.h"

// The lines from one OZ to the next, as recognition reads them.
struct ScannedItem {
    ScanLineRecord line;
    LvObjectType type = LvObjectType::Header;
    std::string shortText;  // UTF-8, a line feed behind each line
    std::string longText;
};

struct ImportingApp : test::StartedApp {
    ImportingApp() : StartedApp(ImportParts()) {}

    std::vector<ScannedItem> Items() const {
        std::vector<ScannedItem> items;
        for (int number = 1; number <= Doc().GetLineCount(); ++number) {
            const ScanLineRecord& line = *Doc().GetLine(number);
            if (line.Has(ScanLineFlags::RecordStart) || items.empty()) {
                const CVunLvObject* object = Doc().LvObjects().Get(line.lvObject);
                items.push_back({line, object ? object->GetType() : LvObjectType::Header, {}, {}});
            }
            if (line.Has(ScanLineFlags::ShortText | ScanLineFlags::LongText)) {
                std::string& text = line.Has(ScanLineFlags::ShortText) ? items.back().shortText : items.back().longText;
                text += AnsiToUtf8(Trimmed(line.GetPositionText())) + '\n';
            }
        }
        return items;
    }

    std::vector<ScannedItem> Positions() const {
        std::vector<ScannedItem> items = Items();
        std::erase_if(items, [](const ScannedItem& item) {
            return item.type != LvObjectType::Position && item.type != LvObjectType::ZuschlagsPosition;
        });
        return items;
    }

    // The lines that are not blank, in UTF-8 and with single blanks between their words.
    std::string Words() const {
        std::string words = "\n";
        for (const char c : AnsiToUtf8(Text())) {
            if ((c != ' ' && c != '\n') || (words.back() != '\n' && words.back() != c)) {
                words += c;
            }
        }
        return words;
    }
};

using test::Contains;
