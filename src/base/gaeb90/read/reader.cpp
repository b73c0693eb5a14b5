/*
 * Implements the import's functions on a handle that owns the source, the head and the body
 * reader. The order of calls matters: after opening, VunLvGaebImpHeader loads the file, reads the
 * head and, if both succeed, creates the body reader; VunLvGaebImpPos then steps through the
 * elements. Texts, quantities and private lines are taken from the body reader's current element,
 * so pushing an element back does not change what they return. The test functions need no handle
 * and look only at the first lines of a file.
 */
#include "base/gaeb90/reader.h"

#include <optional>

#include "base/files/file_system.h"
#include "base/gaeb90/oz_mask.h"
#include "base/gaeb90/read/body_reader.h"

using namespace gaeb90;

// The body reader is built from source and head. It is declared after them and so is destroyed
// before them; keep that order.
struct VunLvGaebImpHandle {
    VunLvGaebImpHandle(VunFilePtr file, VunLvGaebImpOptions options, bool silent)
        : source(std::move(file), std::move(options), silent) {}

    Source source;
    Head head;
    std::optional<BodyReader> body;  // once the head is read
    bool inBody = false;
    std::optional<VunLvGaebPos> pushedBack;
    VunLvGaebResult lastResult = VunLvGaebResult::Ok;
};

namespace {

VunLvGaebImpPtr Open(const std::filesystem::path& path, VunLvGaebImpOptions options, bool silent) {
    VunFilePtr file = VunFileOpen(path, FileOpen::ReadText | (silent ? FileOpen::Silent : 0U));
    return VunLvGaebImpPtr(file ? new VunLvGaebImpHandle(std::move(file), std::move(options), silent) : nullptr);
}

// What the lines around record 00 say about the file.
struct FirstLines {
    std::optional<VunLvGaebDialect> dialect;
    std::optional<chain> mask;
    std::optional<chain> longMask;
};

FirstLines ReadFirstLines(VunFileHandle& file) {
    FirstLines first;
    for (std::string_view line; VunFileStrGet(file, line, LineFlags::ToAnsi) == LineResult::Line;) {
        if (IsBlank(line)) {
            continue;
        }
        const Record record{.line = line, .type = TypeOf(line)};
        // AnnouncedDialect gives a value even where there is no mark, so the optional is filled by
        // the first line with text and marks on later lines are ignored.
        if (!first.dialect) {
            first.dialect = record.AnnouncedDialect();
        }
        if (record.type == RecordType::Opening) {
            first.mask = record.Text(kMask);
        } else if (record.Carries(kLongMaskName)) {
            // Reading goes on past the opening record, because the long mask comes in a private
            // record after it. The first record that is neither opening, private nor regulation
            // ends the search, which spares reading the whole file.
            first.longMask = record.Text(kLongValue);
        } else if (!IsPrivate(record.type) && !IsRegulation(record.type)) {
            break;
        }
    }
    return first;
}

}  // namespace

VunLvGaebFileKind VunLvGaebImpTestFileEx(const std::filesystem::path& path) {
    const VunFilePtr file = VunFileOpen(path, FileOpen::ReadText | FileOpen::Silent);
    FirstLines first = file ? ReadFirstLines(*file) : FirstLines();
    const VunGaebMaskOptions syntaxOnly{
        .longMode = first.longMask.has_value(), .allowLongIndex = true, .allowMoreLevels = true};
    // An opening record is required even where a long mask is found, but the long mask is the one
    // checked. A file that cannot be opened has neither and gives None.
    if (!first.mask || !VunCheckGaebOzMaske(first.longMask ? *first.longMask : *first.mask, syntaxOnly)) {
        return VunLvGaebFileKind::None;
    }
    return first.dialect == VunLvGaebDialect::Wyx      ? VunLvGaebFileKind::Wyx
           : first.dialect == VunLvGaebDialect::Ostrel ? VunLvGaebFileKind::Ostrel
                                                       : VunLvGaebFileKind::Gaeb90;
}

bool VunLvGaebImpTestFile(const std::filesystem::path& path) {
    // A file in one of the dialects answers false here; VunLvGaebImpTestFileEx tells them apart.
    return VunLvGaebImpTestFileEx(path) == VunLvGaebFileKind::Gaeb90;
}

void VunLvGaebImpCloser::operator()(VunLvGaebImpHandle* handle) const {
    delete handle;
}

VunLvGaebImpPtr VunLvGaebImpOpen(const std::filesystem::path& path, VunLvGaebImpOptions options) {
    return Open(path, std::move(options), false);
}

VunLvGaebImpPtr VunLvGaebImpOpenSilent(const std::filesystem::path& path, VunLvGaebImpOptions options, chain& error) {
    VunLvGaebImpPtr handle = Open(path, std::move(options), true);
    // On success the caller's error text is emptied, so nothing from an earlier call stays in it.
    error = handle ? chain() : VunFileErrMsg(FileMsg::CannotOpen, path, false);
    return handle;
}

void VunLvGaebImpClose(VunLvGaebImpPtr& handle) {
    handle.reset();
}

VunLvGaebResult VunLvGaebImpHeader(VunLvGaebImpHandle& handle, VunLvGaebHeader& header) {
    header = {};
    VunLvGaebResult result = handle.source.Load();
    if (result == VunLvGaebResult::Ok) {
        result = ReadHead(handle.source, handle.head, header);
    }
    if (result == VunLvGaebResult::Ok) {
        // Any result but Ok, be it from loading or from the head, leaves the body reader
        // uncreated, and VunLvGaebImpPos then answers Stopped.
        handle.body.emplace(handle.source, handle.head);
    }
    return result;
}

VunLvGaebResult VunLvGaebImpPos(VunLvGaebImpHandle& handle, VunLvGaebPos& element) {
    // Hands the element out again without advancing, with the result of the last real step. After
    // reading A and pushing it back, the next call gives A and the one after it reads B.
    if (handle.pushedBack) {
        element = *std::exchange(handle.pushedBack, std::nullopt);
        return handle.lastResult;
    }
    if (!handle.body) {
        element = {.kind = VunLvGaebKind::None};
        return VunLvGaebResult::Stopped;
    }
    handle.inBody = true;
    return handle.lastResult = handle.body->Next(element);
}

bool VunLvGaebImpPosUnget(VunLvGaebImpHandle& handle, const VunLvGaebPos& element) {
    // There is one slot: a second element is refused until the first has been fetched.
    if (handle.pushedBack) {
        return false;
    }
    handle.pushedBack = element;
    return true;
}

const VunLvGaebTextLine* VunLvGaebImpGetText(const VunLvGaebImpHandle& handle, VunLvGaebTextList list,
                                             std::size_t index) {
    if (!handle.body) {
        return nullptr;
    }
    const Element& element = handle.body->Current();
    // Without a restriction to one list, the index runs through the short text and on into the
    // long one. With 2 short and 3 long lines, index 3 is the second long line and index 5 gives
    // null.
    if (list != VunLvGaebTextList::Long) {
        if (index < element.shortText.size()) {
            return &element.shortText[index];
        }
        index -= element.shortText.size();
    }
    return list != VunLvGaebTextList::Short && index < element.longText.size() ? &element.longText[index] : nullptr;
}

std::span<const VunLvGaebMengen> VunLvGaebImpGetMengen(const VunLvGaebImpHandle& handle) {
    return handle.body ? handle.body->Current().quantities : std::span<const VunLvGaebMengen>();
}

std::vector<std::string_view> VunLvGaebImpGetPrivateZA(const VunLvGaebImpHandle& handle, int recordType) {
    std::vector<std::string_view> lines;
    // Before the first element is read, the header's private lines are returned. inBody is set
    // only once a body reader exists, so it can be used here without a check.
    for (const Record* record : handle.inBody ? handle.body->Current().privateLines : handle.head.privateLines) {
        if (recordType == 0 || static_cast<int>(record->type) == recordType) {
            lines.push_back(record->Text({kType.first, kContent.last}));
        }
    }
    return lines;
}

std::span<const VunLvGaebMessage> VunLvGaebImpGetErrorMsg(const VunLvGaebImpHandle& handle) {
    return handle.source.Reporter().Messages();
}

std::span<const VunLvGaebParagraph> VunLvGaebImpGetVertragRegEx(const VunLvGaebImpHandle& handle,
                                                                VunLvGaebBlock block) {
    // The comparison yields 1 for the block after the LV and 0 otherwise, the indexes under which
    // the head reader stored them.
    return handle.head.regulations[block == VunLvGaebBlock::AfterLv];
}

std::vector<std::string_view> VunLvGaebImpGetVertragReg(const VunLvGaebImpHandle& handle, VunLvGaebBlock block) {
    std::vector<std::string_view> lines;
    for (const VunLvGaebParagraph& paragraph : VunLvGaebImpGetVertragRegEx(handle, block)) {
        lines.insert(lines.end(), paragraph.begin(), paragraph.end());
    }
    return lines;
}

void VunLvGaebImpReplaceLineRead(VunLvGaebImpHandle& handle, std::string_view text) {
    // Takes effect only while the line hook is running; at other times the call changes nothing.
    handle.source.ReplaceHookedLine(text);
}
