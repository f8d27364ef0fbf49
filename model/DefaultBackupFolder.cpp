#include "model/DefaultBackupFolder.h"

std::string DefaultBackupFolder(const std::string& dataFolder) {
    return dataFolder + "Data/";
}
