/*
 * Sets the process-wide date separator and short date format to yyyy-mm-dd.
 */
#include "session/DateFormat.h"

#include "platform/rtl/SysUtils.h"

namespace session {

void UseDocumentDateFormat() {
    FormatSettings().DateSeparator = QLatin1Char('-');
    FormatSettings().ShortDateFormat = QStringLiteral("yyyy-mm-dd");
}

}  // namespace session
