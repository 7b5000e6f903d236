/*
 * Builds the connection string that names the data link file Dossiva.udl in the running
 * executable's directory.
 */
#include "client/DataLinkFile.h"

#include <QCoreApplication>

namespace client {

QString DataLinkConnectionString() {
    QString directory = QCoreApplication::applicationFilePath();
    directory.truncate(directory.lastIndexOf(QLatin1Char('/')) + 1);
    return QStringLiteral("FILE NAME=") + directory + QStringLiteral("Dossiva.udl");
}

}  // namespace client
