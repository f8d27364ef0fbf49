#pragma once
// The copy of a data file's original that is kept beside it before the file is replaced: the bytes
// go to "<path>.bak" (mode 0600). An existing "<path>.bak" is never overwritten: when it holds
// other bytes, the copy goes to "<path>.bak.2", "<path>.bak.3" and so on, the first name free or
// holding exactly these bytes.

#include <string>

// The name the copy of `bytes` is kept under: the first of "<path>.bak", "<path>.bak.2", ... that is
// free or holds exactly these bytes (a name that is neither a regular file nor free is passed over).
std::string CopyNameBeside(const std::string& path, const std::string& bytes);

// True when the copy was written now or one of the kept names holds exactly bytes already (an
// earlier call kept them); keptAs (when given) then receives that name. False when the copy cannot
// be written (a part written is removed).
bool KeepCopyBeside(const std::string& path, const std::string& bytes, std::string* keptAs = nullptr);
