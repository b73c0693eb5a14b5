// What of our XML only Xerces-C reads: a file that the plain reader leaves to it, the root of a start that is not in
// the plain form, and values in forms that the plain readings do not take. It is a module of its own, which the
// driver loads, with Xerces-C and its libraries, when it first needs it: a plain file maps none of them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/chain.h"
#include "framework/xml/tree/xml_date.h"
#include "framework/xml/tree/xml_tree.h"
#include "lvmodel/vunlv_words.h"

class CVunLvDriver;
class CVunXmlEventSink;

// Elements of any other namespace are left out with their content.
inline constexpr CVunXmlTreeFilter kVunLvFormatOnly{.onlyNamespace = vunlv::kNamespace};

// One parse of a file, with its driver's handler: Xerces-C stays initialised for as long as it lives.
class CVunLvXercesParse {
public:
    struct Root {
        std::u16string localName;
        bool hasDoctype = false;
    };

    virtual ~CVunLvXercesParse() = default;

    // The root when it is in the format's namespace; the parse's errors go to the driver.
    virtual std::optional<Root> ReadRoot(const std::filesystem::path& path) = 0;
    // The whole file into `sink`; `checked` validates it against the schema. False where Xerces-C yields nothing.
    virtual bool Read(const std::filesystem::path& path, bool checked, CVunXmlEventSink& sink) = 0;
    virtual bool HadFatalError() const = 0;
    // What a file named that was not loaded, for the message of a file without content.
    virtual chain DescribeUnloaded() const = 0;
};

struct VunLvXercesModule {
    CVunLvXercesParse* (*createParse)(CVunLvDriver* driver);
    // Xerces' validating parse of a file under the root VUNLV: the number of its errors and warnings, or -1.
    int (*readChecked)(const std::filesystem::path& path, CVunXmlEventSink& sink);
    // A date, time or both by the schema's types; nothing for a value that is none.
    std::optional<VunXmlDateParts> (*readDate)(std::u16string_view text, bool withDate, bool withTime);
};

// The module's functions, the same at each call.
extern "C" const VunLvXercesModule* KavroVunXmlXerces();

// Loaded on the first call; null where the module cannot be loaded.
const VunLvXercesModule* VunLvXerces();
