// Built into every plug-in: lets a test ask whether two of the plug-in's tables give one number different texts,
// since a plug-in holds the tables of every static library it links, and only one of them can be found.
#include <cstddef>

#include "base/texts/text_table.h"

extern "C" [[gnu::visibility("default")]] std::size_t KavroTextConflicts(unsigned* numbers, std::size_t room) {
    const std::vector<unsigned> conflicts = ThisModuleTexts().Conflicts();
    for (std::size_t i = 0; i < conflicts.size() && i < room; ++i) {
        numbers[i] = conflicts[i];
    }
    return conflicts.size();
}
