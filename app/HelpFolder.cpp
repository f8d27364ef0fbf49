/*
 * Picks the "help" folder beside the program when it exists, otherwise the share path of the
 * installation.
 */
#include "app/HelpFolder.h"

#include <QDir>

QString FindHelpFolder(const QString& programFolder) {
    const QString beside = programFolder + QStringLiteral("help");
    // cleanPath folds the "../" step, so the result has no "bin/.." left in it.
    return QDir(beside).exists() ? beside
                                 : QDir::cleanPath(programFolder + QStringLiteral("../share/dorvane/help"));
}
