/*
 * Reads a whole RTF file into memory and passes each text line that the reader delivers to the
 * base class through PutPlainLine. The callbacks also collect messages and the byte count from
 * which GetProgress works out its percentage. Import fails only when the file cannot be opened or
 * read.
 */
#include "import/scan/rtf/rtf_import_driver.h"

#include <fcntl.h>

#include "import/scan/rtf/rtf_reader.h"
#include "import/scan/scan_import_texts.h"
#include "platform/os/file_io.h"

bool CRTFImportDriver::TestFile(const std::filesystem::path& path) {
    // Nine bytes leave room for three more in front of "{\rtf1", such as a UTF-8 byte-order mark.
    constexpr std::size_t kHeadLength = 9;
    const std::optional<std::string> head = os::ReadFile(path, kHeadLength);
    return head && head->find("\\rtf1") != std::string::npos;
}

bool CRTFImportDriver::Import(const std::filesystem::path& path) {
    KeepScanFormat();
    const os::Descriptor file = os::Descriptor::Open(path, O_RDONLY);
    if (!file) {
        return false;
    }
    const std::optional<std::string> rtf = os::ReadRest(file);
    if (!rtf) {
        AddMessage(ScanImportMsg::RtfCannotRead);
        return false;
    }
    // Set before the reader starts, since the progress is measured against it.
    m_fileSize = rtf->size();
    m_bytesRead = 0;

    // A line that the store refuses is left out, and a fault of the document ends the reading: what was read stays,
    // with the fault among the messages.
    const CVunRTFReader reader({
        .onLine =
            [this](std::string_view line) {
                PutPlainLine(line);
                return true;
            },
        .onBadHexDigit = [this] { AddMessage(ScanImportMsg::RtfBadHexDigit); },
        .onProgress =
            [this](std::size_t bytesRead) {
                m_bytesRead = bytesRead;
                return true;
            },
    });
    switch (reader.Read(*rtf)) {
        case RtfReadState::Complete:
        case RtfReadState::Stopped: break;
        case RtfReadState::TooManyClosingBraces: AddMessage(ScanImportMsg::RtfTooManyBraces); break;
        case RtfReadState::EndInGroup:
        case RtfReadState::EndInControlWord: AddMessage(ScanImportMsg::RtfUnexpectedEnd); break;
        case RtfReadState::ControlWordTooLong: AddMessage(ScanImportMsg::RtfWordTooLong); break;
    }
    return true;
}

int CRTFImportDriver::GetProgress() {
    // Adding half the size rounds to the nearest percent: 2 of 3 bytes give 201 / 3 = 67. An empty
    // file would divide by zero.
    return m_fileSize == 0 ? 0 : static_cast<int>((m_bytesRead * 100 + m_fileSize / 2) / m_fileSize);
}

bool CRTFImportDriver::OnProgress() {
    CScanImportDriver::OnProgress();
    return true;
}
