#include "base/files/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/files/file_handle.h"
#include "base/files/file_system.h"
#include "base/messages.h"
#include "base/system/proc.h"
#include "platform/host/host.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"

namespace {

constexpr std::size_t kWindowSize = 64 * 1024;
constexpr unsigned kAccessMask = 0x07;
constexpr unsigned kShareMask = 0xF0;

// A file system without locks is no reason to refuse the file.
bool TryLock(const os::Descriptor& file, int kind) {
    return flock(file.Number(), kind | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

bool ClaimShare(const os::Descriptor& file, unsigned flags, bool writes) {
    const unsigned share = flags & kShareMask;
    if (share == 0 || share == FileOpen::DenyNone) {
        // Denies nothing, but must not empty a file that another program has claimed.
        return !(flags & FileOpen::Create) || (TryLock(file, LOCK_EX) && TryLock(file, LOCK_UN));
    }
    return TryLock(file, share == FileOpen::DenyWrite && !writes ? LOCK_SH : LOCK_EX);
}

bool OpenInPlace(VunFileHandle& file, unsigned flags) {
    const bool create = flags & FileOpen::Create;
    const bool writes = file.writable || create;
    const int access = (flags & kAccessMask) == FileOpen::Write ? O_WRONLY : writes ? O_RDWR : O_RDONLY;
    file.descriptor = os::Descriptor::OpenWithoutWaiting(file.name, access | (create ? O_CREAT : 0));
    struct stat status {};
    if (!file.descriptor || fstat(file.descriptor.Number(), &status) != 0) {
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return writes;
    }
    if (!ClaimShare(file.descriptor, flags, writes) || (create && ftruncate(file.descriptor.Number(), 0) != 0)) {
        return false;
    }
    if (create) {
        file.created = os::UnfinishedFile(os::FollowLinks(file.name));
    }
    return true;
}

bool Finish(VunFileHandle& file) {
    if (!file.Flush() || file.writeFailed) {
        return false;
    }
    if (!(file.replacement.IsOpen() ? file.replacement.Commit() : file.descriptor.Close())) {
        return file.Fail(FileMsg::CannotClose);
    }
    file.created.Keep();
    return true;
}

bool SetLock(VunFileHandle& file, short type, FileOrigin origin, std::int64_t length) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = origin == FileOrigin::Current ? file.Position() : 0;
    range.l_len = length;
    // To the system a length of 0 would mean the whole rest.
    return length == 0 || fcntl(file.File().Number(), F_OFD_SETLK, &range) == 0;
}

}  // namespace

std::string_view VunFileHandle::Ahead() {
    if (!inMemory && cursor == window.size()) {
        Load(Position());
    }
    return std::string_view(window).substr(cursor);
}

bool VunFileHandle::Load(std::int64_t offset) {
    // Bytes read ahead are read over as they stand, as clearing them would fill the window with zeros first.
    readFailed = pending && !Flush();
    if (readFailed) {
        return false;
    }
    window.resize(kWindowSize);
    const std::int64_t count = File().ReadAt(offset, window.data(), window.size());
    window.resize(std::max<std::int64_t>(count, 0));
    windowStart = offset;
    cursor = 0;
    readFailed = count < 0;
    return !readFailed || Fail(FileMsg::CannotRead);
}

bool VunFileHandle::MoveTo(std::int64_t offset) {
    if (!pending && offset >= windowStart && offset - windowStart <= std::ssize(window)) {
        cursor = offset - windowStart;
        return true;
    }
    if (offset < 0 || inMemory || !Flush()) {
        return false;
    }
    windowStart = offset;
    return true;
}

bool VunFileHandle::Flush() {
    if (inMemory) {
        return true;
    }
    const bool written = !pending || (seekable ? File().WriteAt(windowStart, window) : File().Write(window));
    windowStart = Position();
    window.clear();
    cursor = 0;
    pending = false;
    writeFailed |= !written;
    return written || Fail(FileMsg::CannotWrite);
}

void VunFileHandle::Detect() {
    const std::int64_t position = Position();
    const bool wasSilent = std::exchange(silent, true);
    TextDetector detector;
    MoveTo(0);
    for (std::string_view bytes = Ahead(); !bytes.empty() && detector.Feed(bytes); bytes = Ahead()) {
        cursor += bytes.size();
    }
    if (!readFailed || Position() > 0) {
        charSet = detector.GetCharSet();
        lineEnd = detector.GetLineEnd();
    }
    MoveTo(position);
    silent = wasSilent;
}

bool VunFileHandle::Fail(TextId number) {
    VunFileSetLastOsError(errno);
    errorNumber = static_cast<int>(number.number);
    errorText = VunFileErrMsg(number, name, !silent);
    return false;
}

void VunFileCloser::operator()(VunFileHandle* file) const {
    const std::unique_ptr<VunFileHandle> owned(file);
    if (!file->replacement.IsOpen()) {
        Finish(*file);
    }
}

VunFilePtr VunFileOpen(const std::filesystem::path& name, unsigned flags) {
    auto file = std::make_unique<VunFileHandle>();
    const unsigned access = flags & kAccessMask;
    file->name = name;
    file->silent = flags & FileOpen::Silent;
    file->writable = access == FileOpen::Write || access == FileOpen::ReadWrite || (flags & FileOpen::Replace);
    if (!(flags & FileOpen::Replace ? file->replacement.Open(name) : OpenInPlace(*file, flags))) {
        file->Fail(FileMsg::CannotOpen);
        return nullptr;
    }
    file->seekable = lseek(file->File().Number(), 0, SEEK_CUR) >= 0;
    if (flags & FileOpen::Detect) {
        file->Detect();
    }
    return VunFilePtr(file.release());
}

VunFilePtr VunFileOpenMemory(std::string bytes, unsigned flags) {
    VunFilePtr file(new VunFileHandle);
    file->inMemory = true;
    file->silent = flags & FileOpen::Silent;
    file->window = std::move(bytes);
    if (flags & FileOpen::Detect) {
        file->Detect();
    }
    return file;
}

VunFilePtr VunFileOpenClipboard(unsigned flags) {
    const std::optional<std::string> data = CurrentHost().ReadClipboard(ClipboardFormat::Text);
    std::string text = data ? data->c_str() : "";
    if (text.empty()) {
        if (!(flags & FileOpen::Silent)) {
            VunMsgError(!data && CurrentHost().ReadClipboard(ClipboardFormat::RichText) ? FileMsg::ClipboardHasNoText
                                                                                        : FileMsg::ClipboardEmpty);
        }
        return nullptr;
    }
    VunFilePtr file = VunFileOpenMemory(std::move(text), flags | FileOpen::Detect);
    file->name = PathFromAnsi(VunResText(FileMsg::ClipboardName));
    // The host hands over ANSI, whatever its letters suggest.
    file->charSet = CharSet::Ansi;
    return file;
}

bool VunFileClose(VunFilePtr& file) {
    const std::unique_ptr<VunFileHandle> owned(file.release());
    return owned && Finish(*owned);
}

std::int64_t VunFileRead(VunFileHandle& file, void* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const std::size_t count = file.Ahead().copy(static_cast<char*>(buffer) + done, size - done);
        if (count == 0) {
            return file.readFailed ? -1 : static_cast<std::int64_t>(done);
        }
        file.cursor += count;
        done += count;
    }
    return static_cast<std::int64_t>(done);
}

bool VunFileReadStrict(VunFileHandle& file, void* buffer, std::size_t size) {
    const std::int64_t count = VunFileRead(file, buffer, size);
    if (count >= 0 && static_cast<std::size_t>(count) < size) {
        errno = 0;
        return file.Fail(FileMsg::EarlyEnd);
    }
    return count >= 0;
}

bool VunFileReadToEnd(VunFileHandle& file) {
    for (std::string_view bytes = file.Ahead(); !bytes.empty(); bytes = file.Ahead()) {
        file.cursor += bytes.size();
    }
    return !file.readFailed;
}

namespace {

// At most a window's worth, which the window takes before it is written.
bool WriteIntoWindow(VunFileHandle& file, std::string_view bytes) {
    if (bytes.empty()) {
        return true;
    }
    if (file.inMemory || file.writeFailed) {
        return false;
    }
    if (!file.writable) {
        errno = EBADF;
        return file.Fail(FileMsg::CannotWrite);
    }
    if (!file.pending) {
        file.Flush();
        file.pending = true;
    }
    file.window.append(bytes);
    file.cursor = file.window.size();
    return file.window.size() < kWindowSize || file.Flush();
}

}  // namespace

bool VunFileWrite(VunFileHandle& file, std::string_view bytes) {
    // A whole file's text, written at once, would otherwise be held a second time in the window.
    for (; bytes.size() > kWindowSize; bytes.remove_prefix(kWindowSize)) {
        if (!WriteIntoWindow(file, bytes.substr(0, kWindowSize))) {
            return false;
        }
    }
    return WriteIntoWindow(file, bytes);
}

std::int64_t VunFilePosGet(const VunFileHandle& file) {
    return file.Position();
}

bool VunFilePosSet(VunFileHandle& file, std::int64_t offset, FileOrigin origin) {
    switch (origin) {
        case FileOrigin::Start: return file.MoveTo(offset);
        case FileOrigin::Current: return file.MoveTo(file.Position() + offset);
        case FileOrigin::End:
            if (file.inMemory) {
                return file.MoveTo(std::ssize(file.window) - std::abs(offset));
            }
            return file.Flush() && file.MoveTo(file.File().Size() + offset);
    }
    return false;
}

std::int64_t VunFileSizeGet(const VunFileHandle& file) {
    return file.inMemory ? std::ssize(file.window) : file.File().Size();
}

bool VunFileChangeSize(VunFileHandle& file, std::int64_t size) {
    if (file.inMemory || !file.Flush()) {
        return false;
    }
    return ftruncate(file.File().Number(), size == -1 ? file.Position() : size) == 0 ||
           file.Fail(FileMsg::CannotResize);
}

bool VunFileLock(VunFileHandle& file, FileOrigin origin, std::int64_t length) {
    constexpr int kAttempts = 10;
    constexpr unsigned kPause = 500;
    if (file.inMemory || origin == FileOrigin::End || !file.Flush()) {
        return false;
    }
    // The system grants an exclusive lock only to a writer.
    for (int attempt = 1; !SetLock(file, file.writable ? F_WRLCK : F_RDLCK, origin, length); ++attempt) {
        if (attempt == kAttempts || (errno != EAGAIN && errno != EACCES)) {
            return file.Fail(FileMsg::CannotLock);
        }
        VunWaitMilliSeconds(kPause);
    }
    return true;
}

bool VunFileUnlock(VunFileHandle& file, FileOrigin origin, std::int64_t length) {
    if (file.inMemory || origin == FileOrigin::End) {
        return false;
    }
    const bool written = file.Flush();
    return (SetLock(file, F_UNLCK, origin, length) || file.Fail(FileMsg::CannotUnlock)) && written;
}

CharSet VunFileGetCharSet(const VunFileHandle& file) {
    return file.charSet;
}

bool VunFileSetOption(VunFileHandle& file, FileOption option) {
    const bool known = option == FileOption::FormFeedEndsLine;
    file.formFeedEndsLine |= known;
    return known;
}

int VunFileGetErrorNr(const VunFileHandle& file) {
    return file.errorNumber;
}

const chain& VunFileGetErrorStr(const VunFileHandle& file) {
    return file.errorText;
}
