// The second pass of an export: it hands the driver the records in their order.
#pragma once

#include "export/records/record_builder.h"

class LoadedExportDriver;

class RecordPass {
public:
    enum class Result { Failed = -1, More = 0, Done = 1 };

    // Where the program ends with the export, each LV object goes once its record has been sent, so that they are
    // not all held while the driver writes its file.
    RecordPass(CScanDoc& document, LoadedExportDriver& driver, int groupLevels, bool releasesObjects)
        : m_document(document),
          m_driver(driver),
          m_builder(document, groupLevels),
          m_releasesObjects(releasesObjects) {}

    // Sends the head and the preamble, or one group, position or sub-description, and the hint texts that go with it.
    Result Step();
    int LineNumber() const { return m_lineNo; }

private:
    bool OutputPreamble();
    bool OutputPosition();
    bool OutputHintTexts();
    bool Send();

    CScanDoc& m_document;
    LoadedExportDriver& m_driver;
    RecordBuilder m_builder;
    bool m_releasesObjects;
    bool m_headSent = false;
    int m_lineNo = 1;
};
