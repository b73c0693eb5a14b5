// Opens a folder for shared use.
#pragma once

#include <filesystem>

// Lets the folder's group change its content, and makes new files belong to that group. Others gain nothing.
bool VunGrantSharedFolderAccess(const std::filesystem::path& folder);
