/*
 * Loads and saves the export settings, fits an OZ mask to the chosen norm, maps the LV's price
 * shares onto those of the norm, and checks the target file. Shares flow from FromLv through
 * DesignationFor to MapFor, which fills the mapping that TargetOf and UnassignedShares read later.
 * The designation is an index shared by the resource list, the kDesignation constants and Code, so
 * their orders must agree. The mapping is stored, not worked out on demand, so MapFor must run
 * again when names or designation change.
 */
#include "drivers/oenorm/oenorm_options.h"

#include <algorithm>
#include <numeric>

#include "base/files/profile.h"
#include "base/gaeb90/texts.h"
#include "base/messages.h"
#include "base/texts/texts.h"
#include "drivers/oenorm/oenorm_texts.h"
#include "exportdriver/generic/export_paths.h"
#include "framework/files/file_path.h"
#include "platform/os/code_page.h"
#include "platform/os/safe_file.h"
#include "scanline/oz.h"

namespace {

constexpr std::string_view kShortTextInLongText = "KurzInLangText";
constexpr std::string_view kReduceBlanks = "BlanksReduce";
constexpr std::string_view kWrap = "Textumbruch";
constexpr std::string_view kJoinShortText = "KTextVerbinden";
constexpr std::string_view kJoinLongText = "LTextVerbinden";
constexpr std::string_view kNorm = "Norm";

constexpr int kDesignationLohnSonstiges = 0;
constexpr int kDesignationLohnStoffGeraet = 1;
constexpr int kDesignationTwoShares = 2;
constexpr int kDesignationThreeShares = 3;

chain Upper(chain text) {
    return text.BlanksTrimm().MakeUpper();
}

bool IsMaterial(const chain& upper) {
    return upper == "STOFF" || upper == "MATERIAL";
}

}  // namespace

void OenormSettings::Read(const std::filesystem::path& ini, std::string_view section) {
    const auto flag = [&](std::string_view key, bool initial) {
        return VunProfileGetInt(section, key, initial, ini) != 0;
    };
    shortTextInLongText = flag(kShortTextInLongText, false);
    reduceBlanks = flag(kReduceBlanks, false);
    wrap = flag(kWrap, true);
    joinShortText = flag(kJoinShortText, false);
    joinLongText = flag(kJoinLongText, false);
    // A missing entry takes the default 2; 1 means B2062 and any other number B2063.
    norm = VunProfileGetInt(section, kNorm, 2, ini) == 1 ? onorm::Norm::B2062 : onorm::Norm::B2063;
}

void OenormSettings::Write(const std::filesystem::path& ini, std::string_view section) const {
    VunProfilePutInt(section, kShortTextInLongText, shortTextInLongText, ini);
    VunProfilePutInt(section, kReduceBlanks, reduceBlanks, ini);
    VunProfilePutInt(section, kWrap, wrap, ini);
    VunProfilePutInt(section, kJoinShortText, joinShortText, ini);
    VunProfilePutInt(section, kJoinLongText, joinLongText, ini);
    // Read compares the stored number with 1, so Norm::B2062 has to keep that value; renumbering
    // the enum would change the meaning of saved settings.
    VunProfilePutInt(section, kNorm, static_cast<int>(norm), ini);
}

// ---- The OZ mask ----

std::optional<chain> ApplyOenormMaskRule(chain& mask, onorm::Norm norm) {
    const bool b2063 = norm == onorm::Norm::B2063;
    chain text = mask;
    text.BlanksTrimm().MakeUpper();
    std::vector<int> groups;  // their widths
    int at = 0;
    // Digits start at 1 and rise by one from group to group: "1122PPPI" gives the widths {2, 2}.
    // As previous starts at '0', the first digit cannot equal it, so groups has an entry before
    // back() is used.
    for (char previous = '0'; at < text.Len() && text[at] >= '1' && text[at] <= '9'; ++at) {
        const char digit = text[at];
        if (digit == previous) {
            ++groups.back();
        } else if (digit == previous + 1) {
            groups.push_back(1);
        } else {
            return chain(Gaeb90Msg::MaskLevelsOutOfOrder);
        }
        previous = digit;
    }
    int positions = 0;
    for (; text[at] == 'P'; ++at) {
        ++positions;
    }
    if (positions == 0) {
        return chain(Gaeb90Msg::MaskNoPositions);
    }
    int index = 0;
    for (; text[at] == 'I'; ++at) {
        ++index;
    }
    if (at < text.Len()) {
        return VunResChainArgGet(Gaeb90Msg::MaskBadCharacter, at + 1);
    }
    int g = static_cast<int>(groups.size());
    const int most = b2063 ? 5 : 3;
    const auto width = [&](int level) { return level >= 1 && level <= g ? groups[level - 1] : 0; };
    if (g > most) {
        return chain(OenormMsg::TooManyGroupLevels);
    }
    if (std::ranges::any_of(groups, [](int w) { return w > 2; })) {
        return chain(OenormMsg::GroupLevelTooWide);
    }
    if (g == most && (width(most - 1) > 1 || width(most) > 1)) {
        return chain(OenormMsg::LastGroupLevelsTooWide);
    }
    // Five places are shared by the positions, the index and the last two permitted group levels.
    // For "1122PPPI" B2063 takes nothing off, as its first index place is free and g = 2 is below
    // most - 1. B2062 takes 2 for level 2 and 1 for the index, and the 2 left are too few for 3
    // positions.
    int budget = 5;
    if (g >= most - 1) {
        budget -= width(most - 1);
    }
    if (g == most) {
        budget -= width(most);
    }
    if (index > 0) {
        budget -= b2063 ? index - 1 : index;
    }
    if (budget < positions) {
        return chain(OenormMsg::TooManyPositionDigits);
    }

    const int total = b2063 && index > 0 ? 6 : 5;
    if (g == 0) {
        groups.push_back(2);
        g = 1;
    }
    // n is the number of leading levels widened to 2 digits; the levels after them keep their
    // width. In B2063 "1122PPPP" leaves r = 1, less than the 2 digits of level 2, so n = 2.
    int n = 0;
    if (!b2063 || g == 1) {
        n = 1;
    } else if (g >= most - 1) {
        n = 3;
    } else if (const int r = total - index - positions; r < width(g)) {
        n = g;
    } else if (g <= 2) {
        n = g - 1;
    } else {
        n = r - positions < width(g - 1) ? g - 1 : g - 2;
    }
    for (int level = 1; level <= n; ++level) {
        groups[level - 1] = 2;
    }
    // Position width is what total leaves after index and rest. B2062 "12PP" has n = 1 and rest =
    // 1, so its widths become {2, 1, 4}.
    const int rest = std::accumulate(groups.begin() + n, groups.end(), 0);
    std::vector<int> widths = groups;
    widths.push_back(total - index - rest);
    if (index > 0) {
        widths.push_back(index);
    }
    // The caller's mask changes only here, so a return with a message leaves it as it was.
    mask = BuildOzMask(widths, index > 0);
    return std::nullopt;
}

// ---- Price shares ----

std::vector<chain> OenormDesignations() {
    return VunResStringListGet(OenormMsg::Designations);
}

std::vector<chain> OenormShareNames(int designation) {
    std::vector<chain> names;
    const std::vector<chain> designations = OenormDesignations();
    if (designation < 0 || designation >= std::ssize(designations)) {
        return names;
    }
    // rest points into designations, which must therefore outlive the loop. Blank parts are
    // dropped, and so are names beyond kNormShares.
    for (std::string_view rest = designations[designation]; !rest.empty();) {
        const std::size_t bar = rest.find('|');
        chain part(rest.substr(0, bar));
        if (!part.BlanksTrimm().IsEmpty() && names.size() < OenormShares::kNormShares) {
            names.push_back(part);
        }
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    return names;
}

OenormShares OenormShares::FromLv(const std::vector<chain>& values) {
    OenormShares shares;
    // The count is limited to 6 and the loop also ends with the list, so a count that is too large
    // takes just the names present. {"3", "Lohn", "Stoff", "Gerät"} ends with designation 1 and
    // the targets 0, 1 and 2.
    const int count = values.empty() ? 0 : std::clamp(values.front().ToInt(), 0, kLvShares);
    for (int j = 1; j <= count && j < std::ssize(values); ++j) {
        shares.names.push_back(values[j]);
    }
    shares.designation = DesignationFor(shares.names);
    shares.MapFor(shares.designation);
    return shares;
}

// Blank names do not count. "Lohn" and "Stoff" alone still give designation 0; a material is
// looked for only from three names on.
int OenormShares::DesignationFor(const std::vector<chain>& names) {
    std::vector<chain> upper;
    for (int j = 0; j < std::min<int>(std::ssize(names), kLvShares); ++j) {
        if (chain name = Upper(names[j]); !name.IsEmpty()) {
            upper.push_back(name);
        }
    }
    const bool lohn = std::ranges::count(upper, chain("LOHN")) > 0;
    if (upper.empty()) {
        return -1;
    }
    if (upper.size() <= 2) {
        return lohn ? kDesignationLohnSonstiges : kDesignationTwoShares;
    }
    if (lohn) {
        return std::ranges::any_of(upper, IsMaterial) ? kDesignationLohnStoffGeraet : kDesignationLohnSonstiges;
    }
    return kDesignationThreeShares;
}

// Starts from an empty mapping, so earlier assignments are lost, and leaves it empty when there is
// no split.
void OenormShares::MapFor(int chosenDesignation) {
    designation = chosenDesignation;
    mapping = {};
    const int normShares = NormShareCount();
    if (designation < 0 || normShares <= 1) {
        return;
    }
    for (int j = 0; j < std::min<int>(std::ssize(names), kLvShares); ++j) {
        // By place, surplus shares gather in the last one of the norm: four names under
        // designation 3 go to 0, 1, 2 and 2.
        int target = std::min(j, normShares - 1);
        if (designation == kDesignationLohnSonstiges || designation == kDesignationLohnStoffGeraet) {
            const chain name = Upper(names[j]);
            // With the LOHN designations the name decides, not the place, and a name not
            // recognised falls into the last share.
            target = name == "LOHN"                                                   ? 0
                     : designation == kDesignationLohnStoffGeraet && IsMaterial(name) ? 1
                                                                                      : normShares - 1;
        }
        mapping[j][target] = true;
    }
}

int OenormShares::NormShareCount() const {
    const std::vector<chain> designations = OenormDesignations();
    if (designation < 0 || designation >= std::ssize(designations)) {
        return 1;
    }
    // Two bars mean three shares. A row of the mapping has kNormShares columns, so a designation
    // must not hold more bars than that.
    return 1 + static_cast<int>(std::ranges::count(designations[designation].View(), '|'));
}

char OenormShares::Code() const {
    static constexpr char kCodes[] = {'2', '3', 'A', 'B'};
    return designation >= 0 && designation < 4 ? kCodes[designation] : '1';
}

int OenormShares::TargetOf(int j) const {
    // at() throws when j is outside 0 to 5.
    const auto& row = mapping.at(j);
    const auto found = std::ranges::find(row, true);
    return found == row.end() ? -1 : static_cast<int>(found - row.begin());
}

// ---- The sheet ----

void OenormSheet::TakeFileName(const std::filesystem::path& typed) {
    // An absolute typed path replaces the LV's directory, as operator/ of std::filesystem does.
    file = typed.empty() ? typed : lvPath.parent_path() / typed;
    if (!file.empty() && CVunFilePath(file).GetExtension().size() != 3) {
        file = CVunFilePath(file).SetExtension("dtn");
    }
}

bool OenormSheet::ConfirmFile() const {
    if (file.empty()) {
        return false;
    }
    // Stands before the overwrite question, so that a clashing file is never offered for
    // overwriting.
    if (FindPathClash({lvPath, sourcePath, companionPath}, file, {})) {
        VunMsgError(OenormMsg::FileIsLv);
        return false;
    }
    if (CVunFilePath(file).IsFile() && !VunMsgYesNo(OenormMsg::OverwriteFile, file)) {
        return false;
    }
    // The SafeFile is a temporary that ends with this statement; what remains is whether the file
    // could be opened.
    return os::SafeFile().Open(file);
}

// Without a split the mapping is empty, so the list names each of the first 6 shares.
chain OenormSheet::UnassignedShares() const {
    chain list;
    for (int j = 0; j < std::min<int>(std::ssize(shares.names), OenormShares::kLvShares); ++j) {
        if (shares.TargetOf(j) < 0) {
            // BlanksTrimm changes its chain in place, hence the copy.
            list << (list.IsEmpty() ? "" : ", ") << chain(shares.names[j]).BlanksTrimm();
        }
    }
    return list;
}
