#include "app/wiring.h"

#include "import/scan/rtf/rtf_reader.h"

namespace {

void ReadRtfLines(std::string_view rtf, const std::function<bool(std::string_view)>& onLine) {
    RtfReaderCallbacks callbacks;
    callbacks.onLine = onLine;
    CVunRTFReader(std::move(callbacks)).Read(rtf);
}

}  // namespace

ScanAppParts MakeAppParts() {
    ScanAppParts parts;
    parts.readRtf = ReadRtfLines;
    return parts;
}
