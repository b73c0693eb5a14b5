/*
 * Loads and saves a GAEB document whose state lives in one GaebTree; the tree's syntax picks the
 * reader, the writer and the stamp. A failed load leaves an empty GAEB root and a message with the
 * cause. Saving finishes the part written ahead, stamps the root and streams the tree to the
 * target, with that part spliced in at its element. BeginWritingAhead and WriteAheadThrough
 * therefore come before Save, which calls FinishWritingAhead itself.
 */
#include "platform/gaeb/gaeb_document.h"

#include <cerrno>

#include <fmt/format.h>

#include "platform/gaeb/gaeb_stamp.h"
#include "platform/gaeb/gaeb_tree.h"
#include "platform/gaeb/syntax/gaeb2000_reader.h"
#include "platform/gaeb/syntax/gaeb2000_writer.h"
#include "platform/gaeb/syntax/xml_reader.h"
#include "platform/gaeb/syntax/xml_writer.h"
#include "platform/os/file_io.h"
#include "platform/os/safe_file.h"
#include "platform/os/tree_memory.h"

namespace {

// Reads errno, so it must be called before anything else can change the value left by the failed
// call.
GaebMessage FileFault(GaebMessageNumber number, std::string_view verb) {
    const std::string reason = os::ErrorText(errno);
    return {.number = number, .text = chain(fmt::format("Die Datei kann nicht {} werden. {}", verb, reason))};
}

// False, with errno set, when what was written ahead could not be read back.
bool Write(GaebTree& tree, const gaeb::ByteSink& sink, bool withWrittenAhead = true) {
    const pugi::xml_node root = tree.document.document_element();
    bool isCopied = true;
    int fault = 0;
    gaeb::Splice splice;
    // Without anything written ahead the splice stays empty, and the element is written from the
    // tree like the others.
    if (withWrittenAhead && tree.ahead && tree.ahead->HasWritten()) {
        splice = {tree.ahead->Element(),
                  [&](const gaeb::ByteSink& to) {
                      // Runs in the middle of the writer's work. The errno of a failed copy is
                      // saved at once, because the writer goes on and later calls may overwrite
                      // it.
                      isCopied = isCopied && tree.ahead->MoveTo(to, tree.late);
                      fault = isCopied ? 0 : errno;
                  },
                  tree.ahead->Head()};
    }
    const gaeb::Splice* spliced = splice.element ? &splice : nullptr;
    if (tree.syntax == GaebSyntax::DaXml) {
        gaeb::WriteXml(root, &tree.late, sink, spliced);
    } else {
        gaeb::WriteGaeb2000(root, sink, spliced);
    }
    // Puts the saved error back for the caller; it is 0 when the copy succeeded.
    errno = fault;
    return isCopied;
}

}  // namespace

// The syntax is set before Clear, and LoadBytes reads it after Reset, so Reset has to leave it
// alone.
GaebDocument::GaebDocument(GaebSyntax syntax) : m_tree(std::make_unique<GaebTree>()) {
    m_tree->syntax = syntax;
    Clear();
}

GaebDocument::~GaebDocument() = default;
// The tree is on the heap and moves by pointer, so nodes handed out earlier still point to the
// right tree. The document moved from has no tree left and can only be destroyed or assigned to.
GaebDocument::GaebDocument(GaebDocument&&) noexcept = default;
GaebDocument& GaebDocument::operator=(GaebDocument&&) noexcept = default;

GaebNode GaebDocument::Root() const {
    return {m_tree->document.document_element().internal_object(), m_tree.get()};
}

void GaebDocument::Clear() {
    m_tree->Reset();
    m_tree->document.append_child("GAEB");
}

void GaebDocument::SetXmlVersion(GaebXmlVersion version) {
    m_tree->xmlVersion = version;
}

void GaebDocument::SetTextCodePage(GaebTextCodePage codePage) {
    m_tree->textCodePage = codePage;
}

// The old content is dropped first, so it is gone even when the file cannot be read.
bool GaebDocument::Load(const std::filesystem::path& path) {
    Clear();
    // The tree of a DA XML file keeps its text to the end, in memory of its own: in the heap of a batch run the
    // text's last huge page would be resident whole beside the tree.
    if (m_tree->syntax == GaebSyntax::DaXml) {
        if (auto text = os::ReadFileApart(path)) {
            // Drops the empty root that Clear added, before the reader fills the tree.
            m_tree->Reset();
            os::ExpectTreeOfText(text->size());
            return Loaded(gaeb::ReadXml(std::move(*text), *m_tree));
        }
    } else if (auto bytes = os::ReadFile(path)) {
        return LoadBytes(std::move(*bytes));
    }
    // Reached from both syntaxes when the file could not be read, with errno still from that
    // attempt.
    m_tree->messages.push_back(FileFault(GaebMessageNumber::CannotRead, "gelesen"));
    return false;
}

bool GaebDocument::LoadBytes(std::string bytes) {
    m_tree->Reset();
    os::ExpectTreeOfText(bytes.size());
    if (m_tree->syntax == GaebSyntax::DaXml) {
        return Loaded(gaeb::ReadXml(os::MappedText(std::string_view(bytes)), *m_tree));
    }
    return Loaded(gaeb::ReadGaeb2000(std::move(bytes), *m_tree));
}

bool GaebDocument::Loaded(bool isRead) {
    m_tree->childIndex.Forget();
    if (isRead) {
        return true;
    }
    // A reader that returns false must have added a message, with the cause as the last one. It is
    // taken out before Clear resets the tree and put back afterwards, with its line and column now
    // in the text.
    GaebMessage fault = std::move(m_tree->messages.back());
    fault.text = chain(fmt::format("Zeile {}, Spalte {}: {}", fault.line, fault.column, std::string_view(fault.text)));
    Clear();
    m_tree->messages.push_back(std::move(fault));
    return false;
}

bool GaebDocument::Save(const std::filesystem::path& path) {
    FinishWritingAhead();
    if (m_tree->syntax == GaebSyntax::DaXml) {
        gaeb::StampXml(Root(), m_tree->xmlVersion);
    } else {
        gaeb::StampGaeb2000(Root());
    }
    // What was written ahead is lost when that failed.
    const int aheadFault = m_tree->ahead ? m_tree->ahead->Fault() : 0;
    // The steps depend on each other from left to right: the target is not opened after a fault in
    // the part written ahead, and Commit is not reached when that part could not be read back.
    os::SafeFile file;
    if (aheadFault == 0 && file.Open(path) &&
        Write(*m_tree, [&](std::string_view bytes) { file.Write(bytes); }) &&  // Commit reports a failed write
        file.Commit()) {
        return true;
    }
    // The fault happened in an earlier call, so its errno is restored for the message.
    if (aheadFault != 0) {
        errno = aheadFault;
    }
    m_tree->messages.push_back(FileFault(GaebMessageNumber::CannotWrite, "geschrieben"));
    return false;
}

std::string GaebDocument::ToBytes() const {
    std::string all;
    // Leaves out what was written ahead: AheadFile::MoveTo works only once, and using it here
    // would take the content away from a later Save.
    Write(
        *m_tree, [&](std::string_view bytes) { all += bytes; }, false);
    return all;
}

bool GaebDocument::BeginWritingAhead(GaebNode element, const std::filesystem::path& target, GaebNode head) {
    // Only an element below the root can be written ahead; the root itself is stamped in Save and
    // must still be in the tree then.
    if (!element || element.Handle() == m_tree->document.document_element().internal_object()) {
        return false;
    }
    // A new call replaces an earlier AheadFile together with what it holds. Open returns null when
    // it gets no file, and the document then simply stays in the tree.
    m_tree->ahead =
        gaeb::AheadFile::Open(*m_tree, pugi::xml_node(element.Handle()), target, pugi::xml_node(head.Handle()));
    return IsWritingAhead();
}

bool GaebDocument::IsWritingAhead() const {
    return m_tree->ahead != nullptr;
}

void GaebDocument::WriteAheadThrough(GaebNode last, GaebAheadListener* listener) {
    if (m_tree->ahead && last) {
        m_tree->ahead->WriteThrough(pugi::xml_node(last.Handle()), listener);
    }
}

// Does nothing when no writing ahead was begun, so Save can call it in every case.
void GaebDocument::FinishWritingAhead(GaebAheadListener* listener) {
    if (m_tree->ahead) {
        m_tree->ahead->Finish(listener);
    }
}

// Late values are filled in while Save writes the output, also into the bytes written ahead, so
// they have to be settled before that.
void GaebDocument::Settle(GaebLateValue value, std::string_view text) {
    m_tree->late.Settle(value, text);
}

void GaebDocument::Check() {
    m_tree->MoveFindingsToMessages();
}

const std::vector<GaebMessage>& GaebDocument::Messages() const {
    return m_tree->messages;
}
