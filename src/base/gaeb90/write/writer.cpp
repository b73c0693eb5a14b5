/*
 * The functions by which a caller exports an LV: open, write the header, hand over each element,
 * close. Texts, quantities and private lines are put into the handle first and belong to the next
 * header or element, which uses them and clears them. An output begins stopped and is started by
 * the header call. Since a header that cannot be used stops it again, the functions that need the
 * structure check Stopped before they touch it.
 */
#include "base/gaeb90/writer.h"

#include "base/files/file_system.h"
#include "base/gaeb90/oz_mask.h"
#include "base/gaeb90/write/structure_writer.h"

using namespace gaeb90;

struct VunLvGaebExpHandle {
    explicit VunLvGaebExpHandle(Output opened) : output(std::move(opened)) {}

    // The structure keeps a reference to this member, so the handle must not move once the head is
    // written; it lives on the heap behind a pointer. Declared first, the output also outlives the
    // structure.
    Output output;
    std::optional<StructureWriter> structure;  // once the head is written
    Attachments attached;
    std::vector<VunLvGaebParagraph> regulationsBefore;
    std::vector<VunLvGaebParagraph> regulationsAfter;
};

namespace {

VunLvGaebExpPtr Open(const std::filesystem::path& path, VunLvGaebExpOptions options, bool silent) {
    const unsigned flags = FileOpen::Create | FileOpen::Write | FileOpen::DenyWrite | (silent ? FileOpen::Silent : 0U);
    // A file that replaces another when complete is opened silently even if `silent` is false, and
    // the other flags are not used for it.
    VunFilePtr file = VunFileOpen(path, options.replaceWhenComplete ? FileOpen::Replace | FileOpen::Silent : flags);
    if (!file) {
        return nullptr;
    }
    return VunLvGaebExpPtr(new VunLvGaebExpHandle(Output(std::move(file), path, std::move(options), silent)));
}

// Empty, and so invalid, when a level below the first has no places.
chain MaskFromPlaces(std::span<const int> places, bool hasIndex) {
    const std::size_t lastParts = hasIndex ? 2 : 1;
    if (places.size() < lastParts) {
        return {};
    }
    chain mask;
    char level = '1';
    for (const int levelPlaces : places.first(places.size() - lastParts)) {
        if (levelPlaces > 0) {
            mask += chain(level++, levelPlaces);
        } else if (!mask.IsEmpty()) {
            return {};
        }
    }
    return mask + chain('P', places[places.size() - lastParts]) + chain('I', hasIndex ? places.back() : 0);
}

void WriteHead(VunLvGaebExpHandle& handle, VunLvGaebHeader header) {
    Output& output = handle.output;
    // A return from here or from the mask check leaves the structure unset. That holds together
    // because both faults stop the output, and the later calls test for that.
    if (header.dataKind < kFirstDataKind || header.dataKind > kLastDataKind) {
        output.Report(VunLvGaebFault::BadDataKind);
        return;
    }
    // A mask given as text wins over the list of places.
    if (header.mask.IsEmpty()) {
        header.mask = MaskFromPlaces(header.maskPlaces, header.maskHasIndex);
    }
    const bool isDialect = output.Options().dialect != VunLvGaebDialect::None;
    const bool mayBeLong = output.Options().longOz || isDialect;
    const bool isValid = static_cast<bool>(
        VunCheckGaebOzMaske(header.mask, {.longMode = mayBeLong, .allowLongIndex = true, .allowMoreLevels = true}));
    const OzScheme scheme(header.mask);
    if (!isValid || scheme.Parts() > kVunLvGaebMaskParts) {
        output.Report(VunLvGaebFault::BadMask);
        return;
    }
    // Has to be worked out before the header is moved away in the next statement. A dialect always
    // uses long OZs; the option alone does so only for a mask with too many places or levels for
    // the standard.
    const bool fitsStandard = header.mask.Len() <= OzScheme::kPlaces && scheme.GroupLevels() <= OzScheme::kLevels;
    handle.structure.emplace(output, std::move(header), isDialect || (mayBeLong && !fitsStandard));
    handle.structure->WriteHead(handle.regulationsBefore, handle.attached);
}

std::vector<VunLvGaebTextLine>& AttachedText(VunLvGaebExpHandle& handle, VunLvGaebTextList list) {
    return list == VunLvGaebTextList::Short ? handle.attached.shortText : handle.attached.longText;
}

}  // namespace

void VunLvGaebExpDeleter::operator()(VunLvGaebExpHandle* handle) const {
    delete handle;
}

VunLvGaebExpPtr VunLvGaebExpOpen(const std::filesystem::path& path, VunLvGaebExpOptions options) {
    return Open(path, std::move(options), false);
}

VunLvGaebExpPtr VunLvGaebExpOpenSilent(const std::filesystem::path& path, VunLvGaebExpOptions options, chain& error) {
    VunLvGaebExpPtr handle = Open(path, std::move(options), true);
    error = handle ? chain() : VunFileErrMsg(FileMsg::CannotOpen, path, false);
    return handle;
}

VunLvGaebResult VunLvGaebExpClose(VunLvGaebExpPtr& handle) {
    // Taking the pointer over leaves the caller's handle empty whatever the result, so a second
    // close returns Ok. The handle itself is deleted when this function returns.
    const VunLvGaebExpPtr closing = std::move(handle);
    if (!closing) {
        return VunLvGaebResult::Ok;
    }
    // This is also false when no header was written, as an output begins stopped; the structure is
    // then not touched.
    if (!closing->output.Stopped()) {
        closing->structure->WriteEnd(closing->regulationsAfter);
    }
    return closing->output.Close();
}

VunLvGaebResult VunLvGaebExpHeader(VunLvGaebExpHandle& handle, const VunLvGaebHeader& header) {
    // Lifts the stop, the initial one as well as one left by an earlier fault, so Write and Report
    // take effect from here on.
    handle.output.Start();
    WriteHead(handle, header);
    handle.attached.Clear();
    return handle.output.Result();
}

// Must come before the texts of the element are put, because it drops everything attached so far,
// together with the messages.
void VunLvGaebExpPosInit(VunLvGaebExpHandle& handle, VunLvGaebPos& element) {
    element = {};
    handle.attached.Clear();
    handle.output.ClearMessages();
}

VunLvGaebResult VunLvGaebExpPos(VunLvGaebExpHandle& handle, const VunLvGaebPos& element) {
    // The messages kept are those of the latest element, so a caller has to fetch them before the
    // next one.
    handle.output.ClearMessages();
    if (!handle.output.Stopped()) {
        handle.structure->Write(element, handle.attached);
    }
    // Also done when the output is stopped, so that nothing attached here reaches a later element.
    handle.attached.Clear();
    return handle.output.Result();
}

void VunLvGaebExpPutText(VunLvGaebExpHandle& handle, VunLvGaebTextLine line, VunLvGaebTextList list) {
    AttachedText(handle, list).push_back(std::move(line));
}

void VunLvGaebExpPutText(VunLvGaebExpHandle& handle, std::vector<VunLvGaebTextLine> lines, VunLvGaebTextList list) {
    std::vector<VunLvGaebTextLine>& attached = AttachedText(handle, list);
    // An empty list can take over the whole vector; otherwise the lines are moved to the end one
    // by one, behind those already there.
    if (attached.empty()) {
        attached = std::move(lines);
    } else {
        attached.insert(attached.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    }
}

void VunLvGaebExpPutMengen(VunLvGaebExpHandle& handle, VunLvGaebMengen row) {
    handle.attached.quantities.push_back(std::move(row));
}

bool VunLvGaebExpPutPrivateZA(VunLvGaebExpHandle& handle, std::string_view line) {
    // A line whose type is not private is not kept, and the caller learns this from the result.
    const bool isPrivate = IsPrivate(TypeOf(line));
    if (isPrivate) {
        handle.attached.privateLines.emplace_back(line);
    }
    return isPrivate;
}

void VunLvGaebExpPutVertragRegEx(VunLvGaebExpHandle& handle, std::string_view text, VunLvGaebBlock block,
                                 bool newParagraph) {
    // The regulations before the LV are written by the header call, so they must be put before it;
    // those after the LV are read at closing.
    auto& paragraphs = block == VunLvGaebBlock::BeforeLv ? handle.regulationsBefore : handle.regulationsAfter;
    // The first text opens a paragraph even if none was asked for, since `back()` needs one.
    if (newParagraph || paragraphs.empty()) {
        paragraphs.emplace_back();
    }
    paragraphs.back().emplace_back(text);
}

void VunLvGaebExpPutVertragReg(VunLvGaebExpHandle& handle, std::string_view text, VunLvGaebBlock block) {
    VunLvGaebExpPutVertragRegEx(handle, text, block, false);
}

void VunLvGaebExpWriteLine(VunLvGaebExpHandle& handle, std::string_view text, bool withLineNumber, bool count) {
    handle.output.WriteRaw(text, withLineNumber, count);
}

std::span<const VunLvGaebMessage> VunLvGaebExpGetErrorMsg(const VunLvGaebExpHandle& handle) {
    // The span points into the handle's own list and is no longer valid once a later call clears
    // or extends it.
    return handle.output.Messages();
}
