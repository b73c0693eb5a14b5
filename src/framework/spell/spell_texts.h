// The speller's messages.
#pragma once

#include "base/texts/text_table.h"

namespace SpellMsg {

// The numbers are the keys to the texts in spell_texts.cpp. CVunSpellSession::Error also records
// them as the last error number.
constexpr TextId NoRegistryEntry{9400};
constexpr TextId NoEngineEntry{9401};
constexpr TextId NoDictionaryEntry{9404};
// Its text holds one '%s', which Load fills with the library name; the dictionary messages take a
// path or a word.
constexpr TextId CannotOpenEngine{9407};
constexpr TextId CannotBindEngine{9408};
constexpr TextId CannotEndSession{9409};
constexpr TextId CannotStartSession{9410};
constexpr TextId CannotOpenMainDict{9411};
constexpr TextId CannotOpenUserDict{9413};
constexpr TextId CannotCloseUserDict{9414};
constexpr TextId CannotAddWord{9415};
constexpr TextId CannotDeleteWord{9416};
constexpr TextId AddReplacement{9418};
constexpr TextId CreateDictionary{9419};
constexpr TextId DictionaryRegistered{9420};
constexpr TextId StartWithoutDictionary{9421};
constexpr TextId CannotCountWords{9422};

}  // namespace SpellMsg
