#include "platform/os/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/os/code_page.h"

namespace os {
namespace {

// Repeats `transfer`, which is told how many bytes are done, until all are or it moves none.
template <class Transfer>
std::int64_t TransferAll(std::size_t size, Transfer transfer) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = transfer(done);
        if (count == 0) {
            break;
        }
        if (count > 0) {
            done += count;
        } else if (errno != EINTR) {
            return -1;
        }
    }
    return static_cast<std::int64_t>(done);
}

struct ErrorWording {
    int error;
    std::string_view text;
};

constexpr ErrorWording kErrorWordings[] = {
    {ENOENT, "Das System kann die angegebene Datei nicht finden."},
    {ENOTDIR, "Das System kann den angegebenen Pfad nicht finden."},
    {EACCES, "Zugriff verweigert."},
    {EPERM, "Zugriff verweigert."},
    {EISDIR, "Der Name bezeichnet ein Verzeichnis."},
    {EEXIST, "Die Datei oder das Verzeichnis ist bereits vorhanden."},
    {ENOTEMPTY, "Das Verzeichnis ist nicht leer."},
    {ENOSPC, "Auf dem Datenträger ist nicht genug Speicherplatz."_ansi},
    {EDQUOT, "Das Speicherkontingent ist erschöpft."_ansi},
    {EFBIG, "Die Datei ist zu groß."_ansi},
    {EROFS, "Der Datenträger ist schreibgeschützt."_ansi},
    {EAGAIN, "Die Datei wird von einem anderen Prozess verwendet."},
    {EBUSY, "Die Datei wird von einem anderen Prozess verwendet."},
    {ETXTBSY, "Die Datei wird von einem anderen Prozess verwendet."},
    {EMFILE, "Es sind zu viele Dateien geöffnet."_ansi},
    {ENFILE, "Es sind zu viele Dateien geöffnet."_ansi},
    {ENOMEM, "Nicht genügend Arbeitsspeicher."_ansi},
    {ENAMETOOLONG, "Der Dateiname ist zu lang."},
    {ELOOP, "Der Pfad führt über zu viele Verknüpfungen."_ansi},
    {EXDEV, "Die Datei kann nicht auf einen anderen Datenträger verschoben werden."_ansi},
    {EIO, "Beim Zugriff auf den Datenträger ist ein Fehler aufgetreten."_ansi},
    {EBADF, "Die Datei ist für diesen Zugriff nicht geöffnet."_ansi},
    {ENOLCK, "Der Datenträger läßt keine Dateisperren zu."_ansi},
    {ESTALE, "Die Datei ist im Netzwerk nicht mehr erreichbar."},
    {EILSEQ, "Die Datei enthält ungültige Zeichen."_ansi},
    {ENXIO, "Das Gerät oder die Gegenseite der Pipe ist nicht bereit."_ansi},
    {EINVAL, "Falscher Parameter."},
    {ELIBACC, "Eine benötigte Programmbibliothek lässt sich nicht laden."_ansi},
};

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    const Descriptor old(std::exchange(m_number, std::exchange(other.m_number, -1)));
    return *this;
}

Descriptor::~Descriptor() {
    const int error = errno;
    Close();
    errno = error;
}

Descriptor Descriptor::Open(const std::filesystem::path& path, int flags, unsigned mode) {
    return Descriptor(open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode));
}

Descriptor Descriptor::OpenWithoutWaiting(const std::filesystem::path& path, int flags) {
    Descriptor file = Open(path, flags | O_NONBLOCK);
    return file && fcntl(file.Number(), F_SETFL, flags) == 0 ? std::move(file) : Descriptor();
}

bool Descriptor::Close() {
    return m_number < 0 || close(std::exchange(m_number, -1)) == 0;
}

std::int64_t Descriptor::Read(void* buffer, std::size_t size) const {
    return TransferAll(
        size, [&](std::size_t done) { return read(m_number, static_cast<char*>(buffer) + done, size - done); });
}

std::int64_t Descriptor::ReadAt(std::int64_t offset, void* buffer, std::size_t size) const {
    return TransferAll(size, [&](std::size_t done) {
        return pread(m_number, static_cast<char*>(buffer) + done, size - done, offset + static_cast<off_t>(done));
    });
}

bool Descriptor::Write(std::string_view bytes) const {
    return std::ssize(bytes) == TransferAll(bytes.size(), [&](std::size_t done) {
               return write(m_number, bytes.data() + done, bytes.size() - done);
           });
}

bool Descriptor::WriteAt(std::int64_t offset, std::string_view bytes) const {
    return std::ssize(bytes) == TransferAll(bytes.size(), [&](std::size_t done) {
               return pwrite(m_number, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
           });
}

std::int64_t Descriptor::Size() const {
    struct stat status {};
    return fstat(m_number, &status) == 0 ? status.st_size : -1;
}

bool EndsWithLineEnd(const std::filesystem::path& path) {
    const Descriptor file = Descriptor::OpenWithoutWaiting(path, O_RDONLY);
    const std::int64_t size = file ? file.Size() : -1;
    char last = '\n';
    if (size > 0 && file.ReadAt(size - 1, &last, 1) != 1) {
        return true;
    }
    return last == '\n' || last == '\r' || last == '\x1A';
}

namespace {

template <class Text>
std::optional<Text> ReadRestAs(const Descriptor& file, std::size_t limit) {
    // The size is only a hint: a pipe has none. One byte more finds the end in the same round.
    std::size_t room = static_cast<std::size_t>(std::max<std::int64_t>(file.Size(), 255)) + 1;
    Text bytes;
    while (bytes.size() < limit) {
        const std::size_t had = bytes.size();
        room = std::min(room, limit - had);
        bytes.resize(had + room);
        const std::int64_t count = file.Read(bytes.data() + had, room);
        if (count < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(count) < room) {
            bytes.resize(had + count);
            break;
        }
        room = bytes.size();
    }
    return bytes;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t limit) {
    const Descriptor file = Descriptor::Open(path, O_RDONLY);
    return file ? ReadRest(file, limit) : std::nullopt;
}

std::optional<std::string> ReadRest(const Descriptor& file, std::size_t limit) {
    return ReadRestAs<std::string>(file, limit);
}

std::optional<MappedText> ReadFileApart(const std::filesystem::path& path) {
    const Descriptor file = Descriptor::Open(path, O_RDONLY);
    return file ? ReadRestAs<MappedText>(file, kWholeFile) : std::nullopt;
}

std::string ErrorText(int error) {
    const auto* wording = std::ranges::find(kErrorWordings, error, &ErrorWording::error);
    return wording == std::end(kErrorWordings) ? std::string() : std::string(wording->text);
}

}  // namespace os
