#pragma once

// The date form of both programs: "yyyy-mm-dd" with "-", as the client binds dates into
// statements and shows them in its grid, and as every date picker of either program shows them.

namespace session {

// Sets the process's short date format and date separator; the pickers created afterwards show
// their dates so.
void UseDocumentDateFormat();

}  // namespace session
