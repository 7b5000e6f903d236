#pragma once

// Both programs reach their database through "Dossiva.udl" beside their own executable.

#include <QString>

namespace session {

// The connection string that names the data-link file beside the running program.
QString DataLinkConnectionString();

}  // namespace session
