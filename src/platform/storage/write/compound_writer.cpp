/*
 * Turns a storage tree into the bytes of a compound file with libgsf. The root file object writes
 * into a memory sink, and the tree is walked depth first, each child being closed before its
 * parent. One failure makes the whole result false.
 */
#include "platform/storage/compound_writer.h"

#include <gsf/gsf.h>

#include <memory>

namespace {

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, Unref>;

bool WriteStream(GsfOutfile* target, const std::string& name, const std::string& bytes) {
    const Owned<GsfOutput> stream(gsf_outfile_new_child(target, name.c_str(), FALSE));
    if (!stream) {
        return false;
    }
    const bool written = gsf_output_write(stream.get(), bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
    // Closing comes first in the expression so that the stream is closed even after a failed
    // write.
    return gsf_output_close(stream.get()) && written;
}

bool WriteAndCloseStorage(GsfOutfile* target, const CompoundStorage& storage) {
    bool written = true;
    for (const auto& [name, bytes] : storage.Streams()) {
        written = written && WriteStream(target, name, bytes);
    }
    for (const auto& [name, inner] : storage.Storages()) {
        const Owned<GsfOutput> child(gsf_outfile_new_child(target, name.c_str(), TRUE));
        // The recursion stands before written, so a child is closed even when something failed
        // earlier.
        written = child && WriteAndCloseStorage(GSF_OUTFILE(child.get()), inner) && written;
    }
    return gsf_output_close(GSF_OUTPUT(target)) && written;
}

}  // namespace

extern "C" bool VunCompoundSerialize(const CompoundStorage& root, std::string& bytes) {
    const Owned<GsfOutput> sink(gsf_output_memory_new());
    const Owned<GsfOutfile> file(gsf_outfile_msole_new(sink.get()));
    if (!file || !WriteAndCloseStorage(file.get(), root)) {
        return false;
    }
    // Copied while the sink still owns the buffer; on failure the caller's bytes stay untouched.
    bytes.assign(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()))),
                 static_cast<std::size_t>(gsf_output_size(sink.get())));
    return true;
}
