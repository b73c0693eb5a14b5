// Tells the user why a database file could not be used.
#pragma once

#include <filesystem>

#include "platform/storage/compound_file.h"

void ReportCreateFailure(const std::filesystem::path& path, StorageResult result);
void ReportOpenFailure(const std::filesystem::path& path, StorageResult result);
void ReportCommitFailure(const std::filesystem::path& path, StorageResult result);
