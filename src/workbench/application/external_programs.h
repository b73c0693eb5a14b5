// Starts the programs that show files beside the workbench. None is waited for, and a failure is reported.
#pragma once

#include <filesystem>

#include "workbench/document/doc_type.h"

class CScanApp;

// The type decides the character set that our own editor and viewer are told.
bool StartFileEditor(CScanApp& app, const std::filesystem::path& file, DocTypeCode type);
// With an empty path the viewer starts without a file.
bool StartFileViewer(CScanApp& app, const std::filesystem::path& file, DocTypeCode type);
bool StartUnitsEditor(CScanApp& app);
