#include "platform/storage/compound_file.h"

#include <gsf/gsf.h>

#include <cerrno>
#include <memory>

#include "platform/os/file_io.h"
#include "platform/os/safe_file.h"

namespace {

constexpr int kMaxDepth = 32;

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, Unref>;

// libgsf complains about a damaged file on standard error; our callers tell the user in their own words.
class Silence {
public:
    explicit Silence(const char* domain)
        : m_domain(domain), m_handler(g_log_set_handler(domain, kLevels, Ignore, nullptr)) {}
    ~Silence() { g_log_remove_handler(m_domain, m_handler); }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

private:
    static constexpr auto kLevels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
    static void Ignore(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

    const char* m_domain;
    guint m_handler;
};

// Copies the tree of a file into memory.
class TreeReader {
public:
    explicit TreeReader(std::size_t fileSize) : m_bytesLeft(fileSize) {}

    bool ReadStorage(GsfInfile* source, CompoundStorage& storage, int depth) {
        const int count = gsf_infile_num_children(source);
        for (int i = 0; i < count; ++i) {
            const char* name = gsf_infile_name_by_index(source, i);
            const Owned<GsfInput> child(gsf_infile_child_by_index(source, i));
            if (!name || !child || !ReadChild(child.get(), name, storage, depth)) {
                return false;
            }
        }
        return true;
    }

private:
    bool ReadChild(GsfInput* child, const char* name, CompoundStorage& parent, int depth) {
        const bool isStorage = GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0;
        if (!isStorage) {
            return ReadStream(child, name, parent);
        }
        CompoundStorage* storage = parent.CreateStorage(name);
        return storage && depth < kMaxDepth && ReadStorage(GSF_INFILE(child), *storage, depth + 1);
    }

    bool ReadStream(GsfInput* stream, const char* name, CompoundStorage& parent) {
        const auto size = static_cast<std::size_t>(gsf_input_size(stream));
        if (size > m_bytesLeft) {
            return false;
        }
        m_bytesLeft -= size;
        std::string bytes(size, '\0');
        if (size > 0 && !gsf_input_read(stream, size, reinterpret_cast<guint8*>(bytes.data()))) {
            return false;
        }
        return parent.WriteStream(name, std::move(bytes));
    }

    // Streams that add up to more than the file share their sectors.
    std::size_t m_bytesLeft;
};

bool WriteStream(GsfOutfile* target, const std::string& name, const std::string& bytes) {
    const Owned<GsfOutput> stream(gsf_outfile_new_child(target, name.c_str(), FALSE));
    if (!stream) {
        return false;
    }
    const bool written = gsf_output_write(stream.get(), bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
    return gsf_output_close(stream.get()) && written;
}

bool WriteAndCloseStorage(GsfOutfile* target, const CompoundStorage& storage) {
    bool written = true;
    for (const auto& [name, bytes] : storage.Streams()) {
        written = written && WriteStream(target, name, bytes);
    }
    for (const auto& [name, inner] : storage.Storages()) {
        const Owned<GsfOutput> child(gsf_outfile_new_child(target, name.c_str(), TRUE));
        written = child && WriteAndCloseStorage(GSF_OUTFILE(child.get()), inner) && written;
    }
    return gsf_output_close(GSF_OUTPUT(target)) && written;
}

StorageError KindOf(int systemCode) {
    switch (systemCode) {
        case ENOENT:
        case ENOTDIR: return StorageError::NotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EBUSY:
        case EWOULDBLOCK:
        case ETIMEDOUT: return StorageError::AccessDenied;
        case ENOMEM: return StorageError::OutOfMemory;
        case ENOMEDIUM:
        case ENODEV:
        case ENXIO: return StorageError::DriveNotReady;
        default: return StorageError::Other;
    }
}

}  // namespace

StorageResult StorageResult::FromSystem(int systemCode) {
    return {KindOf(systemCode), systemCode};
}

std::optional<CompoundStorage> ParseCompoundFile(std::string_view bytes) {
    const Silence general(""), structuredStorage("libgsf:msole");
    const Owned<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                                     static_cast<gsf_off_t>(bytes.size()), FALSE));
    const Owned<GsfInfile> file(input ? gsf_infile_msole_new(input.get(), nullptr) : nullptr);
    CompoundStorage root;
    if (!file || !TreeReader(bytes.size()).ReadStorage(file.get(), root, 0)) {
        return std::nullopt;
    }
    return root;
}

std::optional<std::string> SerializeCompoundFile(const CompoundStorage& root) {
    const Owned<GsfOutput> sink(gsf_output_memory_new());
    const Owned<GsfOutfile> file(gsf_outfile_msole_new(sink.get()));
    if (!file || !WriteAndCloseStorage(file.get(), root)) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()))),
                       static_cast<std::size_t>(gsf_output_size(sink.get())));
}

StorageResult ReadCompoundFile(const std::filesystem::path& path, CompoundStorage& root) {
    const std::optional<std::string> bytes = os::ReadFile(path);
    if (!bytes) {
        return StorageResult::FromSystem(errno);
    }
    std::optional<CompoundStorage> parsed = ParseCompoundFile(*bytes);
    if (!parsed) {
        return {StorageError::WrongFormat};
    }
    root = std::move(*parsed);
    return {};
}

StorageResult WriteCompoundFile(const std::filesystem::path& path, const CompoundStorage& root) {
    const std::optional<std::string> bytes = SerializeCompoundFile(root);
    if (!bytes) {
        return StorageResult::FromSystem(ENOMEM);
    }
    if (!os::WriteFileSafely(path, *bytes, os::Durability::PowerCut)) {
        return StorageResult::FromSystem(errno);
    }
    return {};
}
