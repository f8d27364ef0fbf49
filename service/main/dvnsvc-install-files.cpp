// dvnsvc-install-files: writes what `cmake --install` puts in place for the service (run by the
// build, not installed):
//
//   dvnsvc-install-files PROGRAM FOLDER
//
// FOLDER/system/dvnsvc.service and FOLDER/user/dvnsvc.service run PROGRAM (the installed dvnsvc);
// FOLDER/sysusers.d/dvnsvc.conf makes the service's account. Exits 1 when a file cannot be written.

#include "platform/AtomicFile.h"
#include "platform/ServiceInstallFiles.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: dvnsvc-install-files PROGRAM FOLDER\n", stderr);
        return 2;
    }
    const std::string program = argv[1];
    const std::string folder = std::string(argv[2]) + "/";
    const struct {
        std::string subFolder;
        std::string name;
        std::string text;
    } files[] = {
        {"system", "dvnsvc.service", platform::ServiceUnitText(program, platform::ServiceUnitScope::System)},
        {"user", "dvnsvc.service", platform::ServiceUnitText(program, platform::ServiceUnitScope::User)},
        {"sysusers.d", platform::ServiceAccountEntryName(), platform::ServiceAccountEntryText()},
    };
    for (const auto& file : files) {
        const std::string path = folder + file.subFolder + "/" + file.name;
        if (!platform::CreateFolder(folder + file.subFolder, 0755) ||
            !platform::ReplaceFile(path, file.text, 0644)) {
            std::fprintf(stderr, "dvnsvc-install-files: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
