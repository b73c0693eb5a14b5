/*
 * Gathers what an export leaves out, one list of OZs for each kind, and passes the details of
 * objects on to a DetailLosses. LossTexts gives the texts of its own kinds first, then those of
 * the details.
 */
#include "exportdriver/protocol/record_losses.h"

#include <algorithm>
#include <iterator>

#include "base/texts/texts.h"

RecordLosses::RecordLosses(const Texts& texts, std::initializer_list<DetailLosses::Kind> held)
    : m_texts(texts), m_details(held) {
    // A start value of 0 would make an object with number 0 look as if it had been named.
    m_namedAt.fill(kNone);
}

void RecordLosses::Clear() {
    m_lists = {};
    m_namedAt.fill(kNone);
    m_details.Clear();
    m_holder.Empty();
}

void RecordLosses::Add(Kind kind, std::size_t number, std::string_view oz) {
    const auto index = static_cast<std::size_t>(kind);
    // An object that loses the same kind twice is named once. Only the last number is remembered,
    // so the adds for one object must not be mixed with those for another.
    if (m_namedAt[index] != number) {
        m_lists[index].Add(number, oz);
        m_namedAt[index] = number;
    }
}

void RecordLosses::AddDetails(std::size_t number, std::string_view oz, const CVunLvObject& object) {
    m_details.Add(number, oz, object);
}

std::vector<chain> RecordLosses::LossTexts() const {
    std::vector<chain> texts;
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        if (!m_lists[kind].IsEmpty()) {
            texts.push_back(VunResChainArgGet(m_texts.kinds[kind], m_lists[kind].Text()));
        }
    }
    std::ranges::move(m_details.Texts(m_texts.details), std::back_inserter(texts));
    return texts;
}
