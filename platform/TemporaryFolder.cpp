#include "platform/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

bool TemporaryFolder::Create(const std::vector<std::string>& parents, const std::string& prefix) {
    Remove();
    for (const std::string& parent : parents) {
        std::error_code error;
        std::filesystem::path base =
            parent.empty() ? std::filesystem::temp_directory_path(error) : std::filesystem::path(parent);
        if (error)
            continue;
        std::string pattern = (base / (prefix + "XXXXXX")).string();
        if (::mkdtemp(pattern.data())) {
            m_folder = pattern + "/";
            return true;
        }
    }
    return false;
}

void TemporaryFolder::Remove() {
    if (m_folder.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
    m_folder.clear();
}

} // namespace platform
