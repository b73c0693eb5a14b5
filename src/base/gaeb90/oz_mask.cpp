#include "base/gaeb90/oz_mask.h"

#include <algorithm>

#include "base/gaeb90/oz_scheme.h"
#include "base/gaeb90/texts.h"
#include "base/messages.h"
#include "base/strings.h"

namespace {

using namespace gaeb90;

VunGaebMaskCheck Check(std::string_view mask, const VunGaebMaskOptions& options) {
    using enum VunGaebMaskError;
    const int maxPlaces = options.longMode ? OzScheme::kLongPlaces : OzScheme::kPlaces;
    const int maxLevels = options.longMode ? OzScheme::kLongLevels : OzScheme::kLevels;

    VunGaebMaskCheck noted;
    if (std::ssize(mask) > maxPlaces) {
        noted = {TooLong, VunResChainArgGet(Gaeb90Msg::MaskTooLong, maxPlaces)};
    }

    std::string_view rest = mask;
    int level = 0;
    for (; !rest.empty() && rest.front() >= '1' && rest.front() <= '9'; rest.remove_prefix(1)) {
        const int next = rest.front() - '0';
        if (next != level && next != level + 1) {
            return {Other, Gaeb90Msg::MaskLevelsOutOfOrder};
        }
        level = next;
    }
    if (level > maxLevels && !options.allowMoreLevels) {
        noted = {TooManyLevels, VunResChainArgGet(Gaeb90Msg::MaskTooManyLevels, maxLevels)};
    }

    if (rest.empty()) {
        return {NoPositionPlaces, Gaeb90Msg::MaskNoPositions};
    }
    if (rest.front() == 'I') {
        return {Other, Gaeb90Msg::MaskIndexWithoutPositions};
    }
    rest = WithoutLeading(rest, "P");
    if (rest.starts_with("II") && !options.allowLongIndex) {
        noted = {LongIndex, Gaeb90Msg::MaskLongIndex};
    }
    rest = WithoutLeading(rest, "I");
    if (!rest.empty()) {
        return {Other, VunResChainArgGet(Gaeb90Msg::MaskBadCharacter, static_cast<int>(mask.size() - rest.size()) + 1)};
    }
    return noted;
}

}  // namespace

VunGaebMaskCheck VunCheckGaebOzMaske(chain& mask, const VunGaebMaskOptions& options) {
    mask = chain(WithoutTrailing(Trimmed(mask), "0"));
    mask.MakeUpper();
    VunGaebMaskCheck check = Check(mask, options);
    if (!check && options.showMessage) {
        VunMsgError(Msg::Verbatim, check.text);
    }
    return check;
}

chain VunGaebOzMaskWithinLos(std::string_view mask) {
    if (!mask.starts_with('1')) {
        return chain(mask);
    }
    chain within;
    for (const char c : mask.substr(std::min(mask.find_first_not_of('1'), mask.size()))) {
        within += c >= '2' && c <= '9' ? static_cast<char>(c - 1) : c;
    }
    return within;
}
