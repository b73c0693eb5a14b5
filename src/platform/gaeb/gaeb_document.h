// A GAEB 2000 or GAEB DA XML document: one ordered tree of elements, and the two syntaxes it is read and written in.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gaeb/gaeb_node.h"

enum class GaebSyntax { Gaeb2000, DaXml };

enum class GaebXmlVersion { V30 = 3000000, V31 = 3001000, V32 = 3002000, V33 = 3003000 };

// The code page in which GaebNode::Text() hands out the texts of a GAEB 2000 file.
enum class GaebTextCodePage { Ansi, Oem };

enum class GaebSeverity { Error = 1, Note = 2 };

enum class GaebMessageNumber {
    CannotRead = 10,          // fatal; always the first message after a failed load
    CannotWrite = 11,         // the last message after a failed save
    StrayText = 30,           // GAEB 2000: a line that is neither block nor value was passed over
    RefusedInstruction = 31,  // DA XML: an instruction of private elements that hides more, or lies elsewhere
    UndefinedEntity = 32,     // DA XML: a reference to an entity that nothing declares was kept as written
    ValueWithoutEnd = 33,     // GAEB 2000: a value without [end] was ended before the next line with a value
    NulInValue = 34,          // GAEB 2000: a value held NUL bytes, which are read as blanks
    NoDocumentEnd = 35,       // GAEB 2000: #end[GAEB] is missing, but every block before it is closed
    RepeatedValue = 36,       // a block or element holds a value or block twice that a reader takes once
    NotANumber = 40,
    NotADate = 41,
};

struct GaebMessage {
    GaebSeverity severity = GaebSeverity::Error;
    GaebMessageNumber number = GaebMessageNumber::CannotRead;
    int line = 0;  // from 1; 0 when the message concerns no place in the file
    int column = 0;
    chain text;
};

// Told of each element that is written ahead just before it is written: whole, started (its content follows in
// parts) or ended (the rest of its content follows, then its end). It may still change the element.
class GaebAheadListener {
public:
    virtual ~GaebAheadListener() = default;
    virtual void Writing(GaebNode element) = 0;
    virtual void Starting(GaebNode element) = 0;
    virtual void Ending(GaebNode element) = 0;
};

class GaebDocument {
public:
    // Starts with an empty root element `GAEB`. The document reads and writes this syntax and no other.
    explicit GaebDocument(GaebSyntax syntax);
    ~GaebDocument();
    GaebDocument(GaebDocument&&) noexcept;
    GaebDocument& operator=(GaebDocument&&) noexcept;

    GaebNode Root() const;

    // Back to the empty root and no messages. The options stay.
    void Clear();

    // Options
    void SetXmlVersion(GaebXmlVersion version);  // what Save() marks the file as; 3.3 at first
    void SetTextCodePage(GaebTextCodePage codePage);

    // Both clear the document first. After a failure it is empty, and the first message says why.
    bool Load(const std::filesystem::path& path);
    bool LoadBytes(std::string bytes);

    // Stamps the version into `GAEBInfo`; in DA XML also date, time, `ProgSystem` and the namespace that belongs to the
    // version and the document's `DP`. Then writes the file. A failure leaves a message.
    bool Save(const std::filesystem::path& path);

    // The file's bytes for the tree as it stands, without the stamp and without what was written ahead.
    std::string ToBytes() const;

    // Writing ahead, so that the tree holds only what is still open. The content of `element` is written into a
    // nameless file beside `target` as it is finished, and Save() puts it in its place. False when there is no room
    // there: the tree then keeps everything until it is saved.
    // In GAEB 2000 `head`, a child of `element` that comes first, is not written ahead: it may change until Save().
    bool BeginWritingAhead(GaebNode element, const std::filesystem::path& target, GaebNode head = {});
    bool IsWritingAhead() const;
    // `last` and all before it in that element are finished: nothing is added before them, and nothing in them
    // changes but the late values. They are written and leave the tree; handles of them are void.
    void WriteAheadThrough(GaebNode last, GaebAheadListener* listener = nullptr);
    // Writes all that is left of that element; Save() does it too, without a listener.
    void FinishWritingAhead(GaebAheadListener* listener = nullptr);

    // Gives a late value its text, which must have the value's length.
    void Settle(GaebLateValue value, std::string_view text);

    // Adds a message for every value that was read as a number or a date and is none.
    void Check();

    const std::vector<GaebMessage>& Messages() const;

private:
    // What a load ends with: after a failure, the empty document and the fault with its place.
    bool Loaded(bool isRead);

    std::unique_ptr<GaebTree> m_tree;
};
