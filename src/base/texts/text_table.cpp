#include "base/texts/text_table.h"

#include "platform/os/code_page.h"

namespace {

const TextScope* currentScope = nullptr;

}  // namespace

std::string_view TextModule::Find(TextId id) const {
    const auto found = m_texts.lower_bound(id.number);
    if (found == m_texts.end() || found->first != id.number) {
        return {};
    }
    const Text& text = found->second;
    if (text.ansi.empty()) {
        text.ansi = Utf8ToAnsi(text.utf8);
    }
    return text.ansi;
}

std::string_view TextModule::FindBlob(std::string_view type, unsigned number) const {
    const auto found = m_blobs.find({type, number});
    return found == m_blobs.end() ? std::string_view() : found->second;
}

std::vector<unsigned> TextModule::Conflicts() const {
    std::vector<unsigned> numbers;
    for (const auto& [number, text] : m_texts) {
        if (m_texts.lower_bound(number)->second.utf8 != text.utf8) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

TextModule& BaseTexts() {
    static TextModule texts;
    return texts;
}

TextModule& AppTexts() {
    static TextModule texts;
    return texts;
}

TextTable::TextTable(TextModule& module, std::initializer_list<TextRow> rows) : m_module(module) {
    for (const TextRow& row : rows) {
        m_module.m_texts.insert({row.id.number, {row.utf8, this}});
    }
}

TextTable::~TextTable() {
    std::erase_if(m_module.m_texts, [this](const auto& entry) { return entry.second.table == this; });
}

ResourceBlob::ResourceBlob(TextModule& module, std::string_view type, unsigned number, std::string_view bytes)
    : m_module(module), m_key(type, number) {
    m_module.m_blobs[m_key] = bytes;
}

ResourceBlob::~ResourceBlob() {
    m_module.m_blobs.erase(m_key);
}

TextScope::TextScope(const TextModule& module, std::string_view name)
    : m_module(module), m_name(name), m_outer(std::exchange(currentScope, this)) {}

TextScope::~TextScope() {
    currentScope = m_outer;
}

const TextScope* TextScope::Current() {
    return currentScope;
}
