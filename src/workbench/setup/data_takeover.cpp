/*
 * Takes formats and settings files from an installation of an older program into this one.
 * TakeOverScanData finds the installation by its profile, copies the files named there and then
 * goes through the format file page by page. Each used slot is converted to our record layout by a
 * table of byte moves. A new format is inserted, an existing one is overwritten only if the choice
 * and the user allow it. The signature is checked before the conversion, since the offsets hold
 * only for that file format.
 */
#include "workbench/setup/data_takeover.h"

#include <array>
#include <cstring>

#include "base/files/profile.h"
#include "base/messages.h"
#include "platform/os/file_io.h"
#include "platform/os/paths.h"
#include "workbench/application/scan_app.h"
#include "workbench/format/format_texts.h"
#include "workbench/setup/takeover_texts.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSignature = "Raima Data Manager Version 3.30";
constexpr std::size_t kSignatureOffset = 20;
constexpr std::string_view kFiles = "Dateien";

// One run of numbers or texts of the older record and where it goes in ours.
struct Move {
    // Both offsets are in bytes. The numbers of the older record take 2 bytes each.
    std::size_t from;
    std::size_t to;
    int count;
    int widthTo = 0;  // of a number in our record, 2 or 4 bytes; 0 for texts
    std::size_t textSize = 0;
};

constexpr Move Numbers(std::size_t from, std::size_t to, int count, int widthTo) {
    return {from, to, count, widthTo};
}
constexpr Move Texts(std::size_t from, std::size_t to, int count, std::size_t size) {
    return {from, to, count, 0, size};
}

// The runs follow one another without gaps on both sides: 16 numbers from byte 8 end before 40,
// where the next run begins, and widened to 4 bytes they fill 0 to 63 in ours. The older bytes 0
// to 7 are not taken over.
constexpr std::array kMoves{
    Numbers(8, 0, 16, 4),      Numbers(40, 64, 5, 4),    Numbers(50, 84, 10, 4),   Numbers(70, 124, 30, 4),
    Numbers(130, 244, 10, 2),  Numbers(150, 264, 30, 2), Numbers(210, 324, 1, 2),  Numbers(212, 326, 1, 4),
    Texts(214, 330, 1, 26),    Texts(240, 356, 10, 36),  Texts(600, 716, 30, 36),  Numbers(1680, 1796, 1, 4),
    Numbers(1682, 1800, 1, 4), Texts(1684, 1804, 1, 36), Texts(1720, 1840, 1, 36), Texts(1756, 1876, 1, 36),
    Numbers(1792, 1912, 3, 2),
};

// A text up to its NUL. One that fills its slot has none and is cut by a character, so that it ends.
void MoveText(std::string_view slot, char* to) {
    // The NUL itself is not copied, so the target has to be zeroed beforehand. A full slot of 36
    // gives 35 characters.
    std::memcpy(to, slot.data(), std::min(slot.find('\0'), slot.size() - 1));
}

std::optional<ScanFormRecord> ReadFormat(CKavroDbFormat& database, const ScanFormRecord& named) {
    ScanFormRecord stored = named;
    return database.ReadFormat(stored) ? std::optional(stored) : std::nullopt;
}

// Where the older program was installed, its settings may name files with a Windows path.
fs::path OlderSettingsFile(const fs::path& installation, const fs::path& named) {
    std::error_code error;
    // A path that is absolute under Windows need not be so elsewhere; then its file name is looked
    // up in the installation folder.
    if (named.is_absolute() && fs::is_regular_file(named, error)) {
        return named;
    }
    return os::FindIgnoringCase(installation / os::SettingFileName(named));
}

// Asks the user how to go on with a format that exists already, once for all or for each one.
class Conflicts {
public:
    enum class Answer { Overwrite, Skip, Stop };

    Answer Ask(std::string_view name) {
        // The general question comes once, at the first conflict. Yes settles all later ones, No
        // leads to a question for each name, and Cancel stops the takeover in either question.
        if (!m_asked) {
            m_asked = true;
            switch (VunMsgYesNoCancel(SetupMsg::OverwriteAllFormats)) {
                case YesNoCancel::Yes: m_all = true; break;
                case YesNoCancel::No: break;
                case YesNoCancel::Cancel: return Answer::Stop;
            }
        }
        if (m_all) {
            return Answer::Overwrite;
        }
        switch (VunMsgYesNoCancel(Msg::OverwriteFormat, name)) {
            case YesNoCancel::Yes: return Answer::Overwrite;
            case YesNoCancel::No: return Answer::Skip;
            case YesNoCancel::Cancel: break;
        }
        return Answer::Stop;
    }

private:
    bool m_asked = false;
    bool m_all = false;
};

bool TakeOverFormats(CScanApp& app, const fs::path& installation, bool overwrite) {
    // Folder and file are looked up one after the other, as either may be written in another case.
    const fs::path file = os::FindIgnoringCase(os::FindIgnoringCase(installation / "DB") / "Scformat.dat");
    const std::optional<std::string> bytes = os::ReadFile(file);
    if (!bytes) {
        return false;
    }
    if (!IsScanFormatFile(*bytes)) {
        VunMsgError(SetupMsg::NoOlderFormatFile, file.filename());
        return false;
    }
    CKavroDbFormat& database = app.FormatDatabase();
    Conflicts conflicts;
    int read = 0;
    int takenOver = 0;
    int overwritten = 0;
    const std::size_t pages = bytes->size() / kScanPageSize;
    // Page 0 holds the signature and no format, so the slots begin at 1. A partial page at the end
    // is left out by the division above.
    for (std::size_t page = 1; page < pages; ++page) {
        const std::string_view slot = std::string_view(*bytes).substr(page * kScanPageSize, kScanPageSize);
        if (IsEmptyScanSlot(slot.substr(0, kScanSlotHeaderSize))) {
            continue;
        }
        ++read;
        const ScanFormRecord format = ConvertScanFormat(slot.substr(kScanSlotHeaderSize, kScanRecordSize));
        if (!ReadFormat(database, format)) {
            takenOver += database.InsertFormat(format) ? 1 : 0;
            continue;
        }
        if (!overwrite) {
            continue;
        }
        const Conflicts::Answer answer = conflicts.Ask(format.name);
        // Stopping only ends the loop: what was taken over so far is still committed and reported.
        if (answer == Conflicts::Answer::Stop) {
            break;
        }
        // An overwritten format counts as taken over too: 8 new and 3 overwritten ones are
        // reported as 11 and 3.
        if (answer == Conflicts::Answer::Overwrite && database.SaveFormat(format)) {
            ++takenOver;
            ++overwritten;
        }
    }
    database.Commit();
    message_detail::Report(SetupMsg::TakeoverResult, {FormatArg(read), FormatArg(takenOver), FormatArg(overwritten)},
                           Msg::MessageCaption, MessageIcon::Information);
    return true;
}

}  // namespace

std::optional<fs::path> FindScanInstallation(const fs::path& folder) {
    std::error_code error;
    const fs::path profile = os::FindIgnoringCase(folder / "VunScan.ini");
    const fs::path program = os::FindIgnoringCase(folder / "VunScan.exe");
    // An empty folder would make both names relative to the current directory, so it is refused.
    if (folder.empty() || !fs::is_regular_file(profile, error) || !fs::exists(program, error)) {
        return std::nullopt;
    }
    return profile;
}

bool IsScanFormatFile(std::string_view firstPage) {
    return firstPage.size() >= kScanPageSize && firstPage.substr(kSignatureOffset, kSignature.size()) == kSignature;
}

// A header that is too short counts as empty. The casts are needed where char is signed: there the
// byte 0xFF is -1 and would not equal 0xFF.
bool IsEmptyScanSlot(std::string_view slotHeader) {
    return slotHeader.size() < kScanSlotHeaderSize ||
           (static_cast<unsigned char>(slotHeader[4]) == 0xFF && static_cast<unsigned char>(slotHeader[5]) == 0xFF);
}

ScanFormRecord ConvertScanFormat(std::string_view olderRecord) {
    // Cut or padded to the full size, so that a short record is read as zeros and not past its
    // end.
    std::string older(olderRecord.substr(0, kScanRecordSize));
    older.resize(kScanRecordSize, '\0');
    std::array<char, ScanFormRecord::kStoredSize> ours{};
    for (const Move& move : kMoves) {
        for (int index = 0; move.widthTo == 0 && index < move.count; ++index) {
            const std::size_t offset = move.textSize * index;
            MoveText(std::string_view(older).substr(move.from + offset, move.textSize), ours.data() + move.to + offset);
        }
        for (int index = 0; move.widthTo != 0 && index < move.count; ++index) {
            std::int16_t value = 0;
            std::memcpy(&value, older.data() + move.from + 2 * index, sizeof value);
            if (move.widthTo == 4) {
                // Widening goes through the signed type, so -1 stays -1. For Numbers(50, 84, 10,
                // 4), index 3 goes from byte 56 to byte 96.
                const std::int32_t wide = value;
                std::memcpy(ours.data() + move.to + 4 * index, &wide, sizeof wide);
            } else {
                std::memcpy(ours.data() + move.to + 2 * index, &value, sizeof value);
            }
        }
    }
    ScanFormRecord format = ScanFormRecord::FromBytes(std::string_view(ours.data(), ours.size()));
    // The older program knew the first three kinds of position only, each in an entry of its own.
    for (int entry = 0; entry < 3; ++entry) {
        format.kindCode[entry] = kScanPositionKinds[entry].kind;
    }
    return format;
}

bool CopyScanSettingsFile(const CScanApp& app, const fs::path& olderProfile, std::string_view key) {
    const fs::path named = VunProfileGetPath(kFiles, key, {}, olderProfile);
    if (named.empty()) {
        return false;
    }
    const CVunFilePath source = OlderSettingsFile(olderProfile.parent_path(), named);
    // A file of that name in another case is the one to replace, as it was where names ignore case.
    return source.CopyTo(os::FindIgnoringCase(app.GetProgramDir() / os::SettingFileName(named)));
}

bool TakeOverScanData(CScanApp& app, const fs::path& folder, const ScanTakeoverChoice& choice) {
    const std::optional<fs::path> profile = FindScanInstallation(folder);
    if (!profile) {
        return false;
    }
    // The two copies do not enter into the result, which from here on depends on the formats
    // alone.
    if (choice.units) {
        CopyScanSettingsFile(app, *profile, "EinheitenDatei");
    }
    if (choice.patterns) {
        CopyScanSettingsFile(app, *profile, "ErsetzungsMuster");
    }
    return !choice.formats || TakeOverFormats(app, folder, choice.overwrite);
}
