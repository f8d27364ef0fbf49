#pragma once
// The names of the files one run writes, so that no file of the run takes the place of another: a
// file keeps its plain name when no earlier file of the run has it, and is numbered otherwise
// (the first free of the names its maker gives for 2, 3, ...). Names are told apart without regard
// to the case of ASCII letters, since the folder may lie on a file system that does not tell them
// apart (a USB stick, a Windows share): there "shop_Orders.csv" would replace "shop_orders.csv".

#include <functional>
#include <set>
#include <string>

class CRunFileNames {
public:
    // Keeps a plain name back for the file that will ask for it, so that no numbered name takes it
    // before (a run that knows all its plain names at its start reserves them first).
    void Reserve(const std::string& plain);

    // The name of one more file of the run: `plain` when no file of the run took it yet, else the
    // first of numbered(2), numbered(3), ... that is neither taken nor reserved for another file.
    // `numbered` must give a different name for each number. The name returned is taken.
    std::string Take(const std::string& plain, const std::function<std::string(unsigned)>& numbered);

private:
    static std::string Key(const std::string& name);

    std::set<std::string> m_reserved; // keys of the plain names kept back
    std::set<std::string> m_taken;    // keys of the names given out
};
