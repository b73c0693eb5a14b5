// Why a file that looks like GAEB was left to the text scan.
#pragma once

#include <filesystem>

#include "workbench/document/scan_importer.h"

// The GAEB format the file's first bytes or, failing them, its extension name, and the first fault its reader finds.
ImportRefusal ExplainGaebRefusal(const std::filesystem::path& path);
