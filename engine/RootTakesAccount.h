#pragma once
// dvnsvc started as root gives up root's rights before it loads a task: it takes for good the account
// the data folder lends (platform/DropRights.h AccountForRoot), judged on the folder as it stands,
// and only then makes the folder's missing levels, as that account.

#include <functional>
#include <string>

// The account the data folder DataFolderPath() decides, for good (as the folder stands: its deepest
// level that exists, nothing made as root); then, as that account, the level judged is made sure to
// be the one its path reaches and one no other account may move, and the missing levels are made, so
// that none is left that it cannot use. sayAccount hears the account taken (its description) once
// root's rights are given up. False, with the refusal's problem, when the folder lends no account,
// root's rights cannot be given up, the level judged may be moved by another account or the folder
// cannot be made.
bool TakeAccountForFolder(const std::function<void(const std::string&)>& sayAccount, std::string& problem);
