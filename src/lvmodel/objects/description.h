// The text of a note, execution description, position or sub-description, with what the formats say about it.
#pragma once

#include <vector>

#include "lvmodel/objects/copy_ptr.h"
#include "lvmodel/objects/records.h"

// One characteristic of a text from the STLB-Bau catalogue.
struct LvStlbIdentifier {
    int characteristicIdent = 0;  // ArtChrIdent
    int characteristicIndex = 0;  // ArtChIdx
    int valueIdent = 0;           // ChVIdent
    bool outlineTextPart = false;
    bool noIndex = false;  // the source had neither ArtChIdx nor ChVIdent
};

// The reference of a description to the STLB-Bau catalogue.
struct LvDescriptionStamp {
    chain catalogName;
    LvDateTime versionDate;
    chain workCategory;
    int group = 0;
    chain costGroup;
    std::vector<LvStlbIdentifier> identifiers;
};

// The catalogue references of a description, which most texts have none of.
struct LvDescriptionDetails {
    TCVunCopyPtr<LvDescriptionStamp> stlb;
    chain stlnr;      // Standardleistungsnummer
    chain stlnrText;  // a text that some programs give beside that number
    chain wicNo;
};

// Short and long text with their catalogue references.
struct LvDescription {
    chain id;
    bool complTSA = false;   // the long text has completions of the client
    bool complTSB = false;   // the long text has completions of the bidder
    bool outlCompl = false;  // the short text has completions of the client (OutlTSA)
    LvText text;
    LvCatalogAssigns catalogAssigns;  // in execution descriptions only

    // The references, or empty ones where the description has none; reading makes none.
    const LvDescriptionDetails& Details() const { return m_details ? *m_details : kNoDetails; }
    // The references to write to, made on first use.
    LvDescriptionDetails& EditDetails() { return m_details ? *m_details : m_details.Emplace(); }
    // Writes one of them, and makes them only for a text that is not empty.
    void SetDetail(chain LvDescriptionDetails::*member, chain value) {
        if (m_details || !value.IsEmpty()) {
            EditDetails().*member = std::move(value);
        }
    }

private:
    static const LvDescriptionDetails kNoDetails;

    TCVunCopyPtr<LvDescriptionDetails> m_details;
};
