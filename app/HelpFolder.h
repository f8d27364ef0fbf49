#pragma once
// Where the desktop program finds its help topics: the folder "help" beside the program in a build
// tree, else share/dorvane/help of the installation whose bin/ holds the program.

#include <QString>

// `programFolder` ends in '/'.
QString FindHelpFolder(const QString& programFolder);
