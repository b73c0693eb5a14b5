// A thin layer over Xerces-C for loading a file into a DOM and walking it. Texts are UTF-16.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/sax/InputSource.hpp>

#include "framework/xml/tree/xml_tree.h"

// Keeps Xerces initialised while it lives; it must outlive every parser and document made with it.
class CVunXmlPlatform {
public:
    CVunXmlPlatform();
    ~CVunXmlPlatform();
    CVunXmlPlatform(const CVunXmlPlatform&) = delete;
    CVunXmlPlatform& operator=(const CVunXmlPlatform&) = delete;

    xercesc::DOMImplementation& GetImplementation() const { return *m_implementation; }

private:
    xercesc::DOMImplementation* m_implementation;
};

// A synchronous parser that owns the documents it loads. It reads nothing but the file it is given: no DTD, no
// external entity, no schema that the document names. Schemas to validate against are loaded through GetParser.
class CVunXmlDomParser {
public:
    explicit CVunXmlDomParser(const CVunXmlPlatform& platform);
    ~CVunXmlDomParser();
    CVunXmlDomParser(const CVunXmlDomParser&) = delete;
    CVunXmlDomParser& operator=(const CVunXmlDomParser&) = delete;

    // The document element, or null when there is none or the file cannot be read. With an error handler in the
    // configuration, what precedes a fatal error is still returned; without one a faulty file gives null. Xerces'
    // exceptions reach the caller.
    xercesc::DOMElement* Load(const std::filesystem::path& file);
    xercesc::DOMElement* LoadFromMemory(std::string_view bytes);

    // The same parse into a tree of its own (xml_tree.h), for a reader that walks the whole file: much faster and
    // smaller than the DOM. The filter leaves elements out as the DOM's filter would, which is not asked. The tree
    // lives until the next load; GetDocument then holds only the document type.
    const CVunXmlElement* LoadTree(const std::filesystem::path& file, CVunXmlTreeFilter filter = {});
    const CVunXmlElement* LoadTreeFromMemory(std::string_view bytes, CVunXmlTreeFilter filter = {});

    // The same parse into a receiver of its content, which keeps what it needs: nothing of the content stays here.
    // False when the parse yields no document.
    bool LoadEvents(const std::filesystem::path& file, CVunXmlEventSink& sink);

    // Reads only as far as the document element, which it returns without content: a file test needs no more. Where
    // `readOn` says so of that element, the rest of the file is read too, for its faults, but not kept.
    const CVunXmlElement* LoadRoot(const std::filesystem::path& file, CVunXmlTreeFilter filter = {},
                                   const std::function<bool(const CVunXmlElement&)>& readOn = {});

    xercesc::DOMDocument* GetDocument() const { return m_document; }
    xercesc::DOMConfiguration& GetConfiguration() const;
    xercesc::DOMLSParser& GetParser() const;
    // The filter is not owned.
    void SetFilter(xercesc::DOMLSParserFilter* filter);

private:
    struct Parser;

    xercesc::DOMElement* Parse(xercesc::InputSource& source);
    const CVunXmlElement* BuildTree(xercesc::InputSource& source, CVunXmlTreeFilter filter);

    std::unique_ptr<Parser> m_parser;
    xercesc::DOMDocument* m_document = nullptr;
    std::unique_ptr<CVunXmlTreeBuilder> m_tree;
};

// The file as a source that the parser reads as it goes, so that a parse that stops early has read little; null when
// the file cannot be opened. The parser gets no name, which it would take for a URI and pass through the locale.
std::unique_ptr<xercesc::InputSource> VunXmlOpenFileSource(const std::filesystem::path& file);

// Visits all children of a node.
class CVunXmlNodeIter {
public:
    explicit CVunXmlNodeIter(const xercesc::DOMNode* parent) : m_node(parent ? parent->getFirstChild() : nullptr) {}

    bool IsValid() const { return m_node != nullptr; }
    xercesc::DOMNode* Get() const { return m_node; }
    xercesc::DOMNode* Next() { return m_node = m_node ? m_node->getNextSibling() : nullptr; }

private:
    xercesc::DOMNode* m_node;
};

// Visits the child elements of a node: all of them, or those with the given node name.
class CVunXmlElementIter {
public:
    explicit CVunXmlElementIter(const xercesc::DOMNode* parent, std::u16string_view name = {});

    bool IsValid() const { return m_nodes.IsValid(); }
    xercesc::DOMElement* Get() const { return static_cast<xercesc::DOMElement*>(m_nodes.Get()); }
    xercesc::DOMElement* Next();

private:
    void SkipOthers();

    CVunXmlNodeIter m_nodes;
    std::u16string m_name;
};

// The text before the first child element: text and CDATA sections, without comments and processing instructions.
// Never null. Where that is more than one node, they are joined into one text node of the document.
const char16_t* VunXmlGetText(const xercesc::DOMNode* element);

// Null counts as the empty text.
bool VunXmlStrEqual(const char16_t* left, const char16_t* right);
