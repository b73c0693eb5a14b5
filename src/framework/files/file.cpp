#include "framework/files/file.h"

#include "base/files/file_system.h"

bool CVunFile::Open(const std::filesystem::path& path, unsigned flags) {
    m_file.reset();
    m_file = VunFileOpen(path, flags);
    m_path = path;
    m_errorText = m_file ? chain() : VunFileErrMsg(FileMsg::CannotOpen, path, false);
    return IsOpen();
}

bool CVunFile::Close() {
    if (!m_file) {
        return false;
    }
    const chain earlier = VunFileGetErrorStr(*m_file);
    if (VunFileClose(m_file)) {
        return true;
    }
    m_errorText = earlier.IsEmpty() ? VunFileErrMsg(FileMsg::CannotWrite, m_path, false) : earlier;
    return false;
}

const chain& CVunFile::GetErrorText() const {
    return m_file ? VunFileGetErrorStr(*m_file) : m_errorText;
}
