// Runs the GAEB DA XML drivers in a real import, on files that are put together from pieces.
#pragma once

#include <string>

#include "import/lv/gaebxml/factories.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/lv_receiver.h"

class Receiver : public test::LvReceiver {
public:
    Receiver()
        : LvReceiver({.createGaebDaXml = CreateGAEBDAXMLImpDriver, .profile = test::HomePath() / "profile.ini"}) {
        acceptOrderData = acceptQtyDeterm = acceptInvoiceData = true;
        RegisterDriver(CreateSitecoImpDriver("Siteco"), "Siteco");
    }

    bool ImportBytes(const std::string& bytes) { return Import(test::WriteFile(m_folder / "lv.xml", bytes)); }
    bool ImportXml(const std::string& content, const std::string& root = "GAEB") {
        return ImportBytes("<?xml version=\"1.0\"?>\n<" + root + ">" + content + "</" + root + ">");
    }

private:
    test::TempDir m_folder;
};

// The scheme is 11PPPP, with as many group levels of two digits as wanted.
inline std::string BoQ(const std::string& body, const std::string& info = "", int groupLevels = 1) {
    std::string scheme;
    while (groupLevels-- > 0) {
        scheme += "<BoQBkdn><Type>BoQLevel</Type><Length>2</Length><Num>Yes</Num></BoQBkdn>";
    }
    scheme += "<BoQBkdn><Type>Item</Type><Length>4</Length><Num>Yes</Num></BoQBkdn>";
    return "<BoQ><BoQInfo>" + scheme + info + "</BoQInfo><BoQBody>" + body + "</BoQBody></BoQ>";
}

inline std::string Award(const std::string& content, int phase = 83) {
    return "<Award><DP>" + std::to_string(phase) + "</DP>" + content + "</Award>";
}

inline std::string Group(const std::string& number, const std::string& body, const std::string& fields = "") {
    return "<BoQCtgy RNoPart='" + number + "'>" + fields + "<BoQBody>" + body + "</BoQBody></BoQCtgy>";
}

inline std::string Items(const std::string& items) {
    return "<Itemlist>" + items + "</Itemlist>";
}

// Its ID is "I" and its number.
inline std::string Item(const std::string& number, const std::string& fields = "") {
    return "<Item ID='I" + number + "' RNoPart='" + number + "'>" + fields + "</Item>";
}
