#include "framework/files/shared_folder.h"

#include "base/files/file_system.h"

bool VunGrantSharedFolderAccess(const std::filesystem::path& folder) {
    using std::filesystem::perms;
    if (!VunDirTestExist(folder)) {
        return false;
    }
    std::error_code error;
    permissions(folder, perms::group_all | perms::set_gid, std::filesystem::perm_options::add, error);
    return !error;
}
