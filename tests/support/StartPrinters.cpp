/*
 * Gives GoogleTest a PrintTo for each start-decision enum. All of them go through one template
 * that maps the enum's underlying value to a name from a fixed list.
 */
#include "support/StartPrinters.h"

namespace {

// The name of value among names (in the enum's order), or its number when it is none of them.
template <typename Enum, std::size_t N>
void PrintName(std::ostream* os, const char* type, Enum value, const char* const (&names)[N]) {
    // Index 0 is the first name, so each list has to follow the enum's declared order. A value
    // past the end prints as its number, so FolderUse value 9 shows as "FolderUse::(9)".
    const auto index = static_cast<std::size_t>(value);
    *os << type << "::";
    if (index < N)
        *os << names[index];
    else
        *os << "(" << index << ")";
}

} // namespace

void PrintTo(FolderUse use, std::ostream* os) {
    // Six names, so FolderUse values 0 to 5 print by name.
    PrintName(os, "FolderUse", use,
              {"RunsTasks", "ShowsServicesTasks", "ShowsAsRoot", "ShowsOthersFolder", "ShowsChangedTasks",
               "EditsAllUsersTasks"});
}

void PrintTo(StartEnd end, std::ostream* os) {
    // If an enumerator is added or reordered, this list has to change with it, or values print
    // under the wrong names.
    PrintName(os, "StartEnd", end, {"Run", "OnlyShow", "Edit", "Refused", "Stopped"});
}

void PrintTo(SStartRefusal::Kind kind, std::ostream* os) {
    PrintName(os, "SStartRefusal::Kind", kind,
              {"RightsNotSettled", "FolderNotUsable", "LockHeld", "LockNotMade", "NotServiceAccount",
               "OthersMayWrite"});
}

void PrintTo(Runner runner, std::ostream* os) {
    PrintName(os, "Runner", runner, {"Desktop", "Service", "OneRun"});
}

void PrintTo(HeldLock held, std::ostream* os) {
    PrintName(os, "HeldLock", held, {"Refuse", "OnlyShow", "Wait"});
}

void PrintTo(AsRoot asRoot, std::ostream* os) {
    PrintName(os, "AsRoot", asRoot, {"TakeServiceAccount", "OnlyShow", "KeepRights"});
}

void PrintTo(OtherWriters others, std::ostream* os) {
    PrintName(os, "OtherWriters", others, {"None", "AllUsers", "Some"});
}

void PrintTo(FolderTasks tasks, std::ostream* os) {
    PrintName(os, "FolderTasks", tasks, {"Run", "Edit", "OnlyShow", "Refuse"});
}

void PrintTo(AllUsersTasks tasks, std::ostream* os) {
    // The braced list binds to the template's array reference, so N is deduced from the number of
    // names.
    PrintName(os, "AllUsersTasks", tasks, {"Run", "Edit", "Refuse"});
}
