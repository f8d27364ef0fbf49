/*
 * Returns the translated label for a server page: "Source server" for any nonzero argument,
 * otherwise "Destination server".
 */
#include "wizard/ServerSide.h"

#include <QCoreApplication>

QString ServerSide(std::int32_t sourceServer) {
    return sourceServer ? QCoreApplication::translate("ServerSide", "Source server")
                        : QCoreApplication::translate("ServerSide", "Destination server");
}
