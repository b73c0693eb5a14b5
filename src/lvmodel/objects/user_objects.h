// What importers, receivers and exporters hang on LV objects for their own purposes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "base/chain.h"
#include "lvmodel/values/number.h"

// Base of data that only one exchange format knows. The LV object owns it and copies it with itself.
struct CVunLvTypeSpec {
    virtual ~CVunLvTypeSpec();
    virtual void Reset() = 0;
    virtual std::unique_ptr<CVunLvTypeSpec> Clone() const = 0;
};

// What an ÖNORM source says of a position beyond the model.
struct CVunLvTypeSpecONRMXML_Pos final : CVunLvTypeSpec {
    chain origin;  // herkunftskennzeichen: where the text of the position comes from

    void Reset() override { origin.Empty(); }
    std::unique_ptr<CVunLvTypeSpec> Clone() const override {
        return std::make_unique<CVunLvTypeSpecONRMXML_Pos>(*this);
    }
};

// Base of a receiver's or driver's own notes on an element. An LV object only points at it: copies of the object
// share it, resetting the object resets it, and it must outlive them all.
struct CVunLvUserObject {
    virtual ~CVunLvUserObject();
    virtual void Reset() = 0;
};

// The format an LV originally came from. The values are the program's document types; others occur as well.
enum class LvSourceDocType : std::uint16_t {
    Unknown = 0,
    Gaeb90 = 32,
    Gaeb2000 = 48,
    OenormB2063 = 80,
    Sia451 = 112,
    GaebDaXml = 144,
    OenormA2063 = 272,
    Xc4 = 368,
};

class CVunLlSeitenGenerator;

// What the program keeps about the source file, in the header's source information.
struct CVunLvUserKavroFileInfo : CVunLvUserObject {
    LvSourceDocType docType = LvSourceDocType::Unknown;
    char lvForm = 0;                            // the LV form letter of an ÖNORM source
    std::filesystem::path profilePath;          // the user's profile, for drivers that have options
    chain sourcePath;                           // the name of the original file, as a text that is shown and exported
    CVunLlSeitenGenerator* printJob = nullptr;  // not owned: the report that an exporter prints into
    int lvKind = 0;                             // the kind of ÖNORM A2063 LV to write, 1 to 10; 0 when none was chosen

    void Reset() override;
};

// The program's note on a header, group or position.
struct CVunLvUserKavroObject : CVunLvUserObject {
    chain text;                   // the ÖNORM OZ, or "AutoGrp" for a group that the export made up
    bool textWithoutRtf = false;  // on the header: GAEB 2000 is to be written with plain texts only

    void Reset() override;
};

// The note of a measuring program that exchanges LVs in the QVO dialect.
struct CVunLvUserQuendaObject : CVunLvUserObject {
    bool changed = false;
    bool longTextChanged = false;
    LvNumber capturedQuantity;
    chain measurementDescription;  // on the header (Aufmaßbeschreibung)

    void Reset() override;
};
