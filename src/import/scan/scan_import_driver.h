// The base of the drivers that turn a file into lines of the scanned document.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "import/scan/writer/record_writer.h"
#include "workbench/document/doc_type.h"
#include "workbench/document/scan_importer.h"

class ImportLineFile;
class Progress;

// Owns the import run. A driver serves any number of runs, one at a time.
class CScanImportDriver : public ScanImporter, public ScanRecordWriter {
public:
    explicit CScanImportDriver(std::string_view key);
    ~CScanImportDriver() override;

    // When the file is read only in part, a user at the window keeps that part with a message behind it.
    // A batch run fails instead, since nobody would see that its export is cut.
    bool Run(CScanDoc& document, const std::filesystem::path& path, DocTypeCode type) final;
    // A file of the format that TestFile did not take because it is in UTF-16.
    ImportRefusal ExplainRefusal(const std::filesystem::path& path) override;

    const chain& GetKey() const { return m_key; }
    // The name of the type of file that the last run read.
    virtual chain GetName() const = 0;

    // The messages are listed at the end of the document, or in the log of a batch run.
    void AddMessage(chain text) final { m_messages.push_back(std::move(text)); }
    // The format that the LV first came from. Its export driver is selected after the run.
    void SetFoundType(DocTypeCode type) { m_foundType = type; }
    // What makes the file one that is not read whole, said with the message that it was not, so that a batch run's
    // error names it. Import then answers false.
    void SetRefusal(chain reason) { m_refusal = std::move(reason); }
    // The message last added named what ends the run: it becomes the refusal, so that it is said once.
    void RefuseWithLastMessage();
    // Control characters in the file's lines are read as blanks; the lines that held them are named.
    void NameControls(const ImportLineFile& file);

protected:
    // Writes the lines of the file; false unless it was read to its end.
    virtual bool Import(const std::filesystem::path& path) = 0;
    // How much of the file has been read, in percent.
    virtual int GetProgress() { return 0; }
    // After the run, which wrote all it read into the document: a driver gives back the room of what it read, which an
    // export that follows would hold beside its own.
    virtual void ReleaseInput() {}
    bool WriteFileTypeInfo() override;
    bool OnProgress() override;

    // The type that the user chose, or Auto.
    DocTypeCode RequestedType() const { return m_requestedType; }
    // The file names its original, often with a folder of another machine. It may choose the name of the export, but
    // not the folder, and an export file from the command line comes first.
    void ProposeExportFile(const std::filesystem::path& path, std::string_view original);
    // For a run that writes plain lines, which the import formats would not read.
    void KeepScanFormat() { m_applyImportFormat = false; }

private:
    void Start(CScanDoc& document, const std::filesystem::path& path, DocTypeCode type);
    bool WriteFile(const std::filesystem::path& path);
    void WriteMessages();
    bool WriteMessage(std::string_view message);
    void OnFirstPage() override;
    void ApplyImportFormat();

    chain m_key;
    DocTypeCode m_requestedType = DocTypeCode::Auto;
    DocTypeCode m_foundType = DocTypeCode::Auto;
    bool m_applyImportFormat = true;
    std::vector<chain> m_messages;
    chain m_refusal;
    std::unique_ptr<Progress> m_progress;
};
