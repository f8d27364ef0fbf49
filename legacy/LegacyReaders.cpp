/*
 * Each task-list reader here returns 0 for any path and leaves tasks unchanged, and the two
 * readers without parameters also return 0.
 */
#include "legacy/LegacyReaders.h"

int ReadTaskListV1(const std::string&, std::vector<CTaskItem>&) {
    return 0;
}
int ReadTaskListV2(const std::string&, std::vector<CTaskItem>&) {
    return 0;
}
int ReadTaskListV3(const std::string&, std::vector<CTaskItem>&) {
    return 0;
}
int ReadTaskListV4(const std::string&, std::vector<CTaskItem>&) {
    return 0;
}
int ReadTaskListV5(const std::string&, std::vector<CTaskItem>&) {
    return 0;
}
int ReadTaskListV6(const std::string&, std::vector<CTaskItem>&) {
    return 0;
}
int ReadTaskListV7(const std::string&, std::vector<CTaskItem>&) {
    return 0;
}

int ReadSystemOptionsLegacy() {
    return 0;
}
int ReadServerListLegacy() {
    return 0;
}
