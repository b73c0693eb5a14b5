/*
 * Puts a Hunspell instance behind the Speller interface and exports the function that creates it.
 */
#include <hunspell.hxx>

#include "framework/spell/speller.h"

namespace {

class HunspellSpeller final : public Speller {
public:
    HunspellSpeller(const char* affixes, const char* dictionary) : m_hunspell(affixes, dictionary) {}

    bool Spells(const std::string& word) override { return m_hunspell.spell(word); }
    std::vector<std::string> Suggest(const std::string& word) override { return m_hunspell.suggest(word); }

private:
    Hunspell m_hunspell;
};

}  // namespace

// C linkage keeps the symbol unmangled, which a lookup by name at run time relies on.
extern "C" std::unique_ptr<Speller> VunMakeSpeller(const char* affixes, const char* dictionary) {
    return std::make_unique<HunspellSpeller>(affixes, dictionary);
}
