// The language file, whose texts override the built-in German ones, and the user's choice of it.
//
// The file is UTF-8 with lines of the form 9611=text; \n, \t and \\ are escapes, and ; starts a comment line. Lines
// after a [name] line hold for the module of that name only.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/texts/text_table.h"

// Loads the file, or reports why not. While one is in use it stays: an empty path returns to German first.
bool VunResSetLanguageDll(const std::filesystem::path& path);

// The language file's text, or nothing. The program and the libraries have no module name.
std::string_view VunResTranslation(std::string_view module, TextId id);

// Keeps the choice for the suite's other programs. An empty code is German.
void VunResSaveLanguageInRegistry(std::string_view code, const std::filesystem::path& path);

// Follows the choice that was kept, if there is one.
void VunResLoadLanguageFromRegistry();
