/*
 * Builds the connection string for Dossiva.udl beside the executable.
 */
#include "session/DataLinkFile.h"

#include <QCoreApplication>

namespace session {

QString DataLinkConnectionString() {
    QString directory = QCoreApplication::applicationFilePath();
    // Keeps the path up to the last slash; with none, truncate(0) leaves it empty.
    directory.truncate(directory.lastIndexOf(QLatin1Char('/')) + 1);
    return QStringLiteral("FILE NAME=") + directory + QStringLiteral("Dossiva.udl");
}

}  // namespace session
