#pragma once

// The stored design of the sample group "Ügyintézők" (SampleDesign.txt, as the designer saves it):
// the designer's starting design with a text, a number, a date, a yes/no and a dictionary field
// on the entry page, each with its label, and search controls with relations over the same
// columns on the search page. Storing it also adds the Document columns, the Fields row of the
// dictionary field and a few sample documents, as saving the design in the designer would.

#include <QByteArray>
#include <QString>

inline constexpr const char* kSampleDesignGroup = "Ügyintézők";

// The form text of the sample design, byte for byte as SampleDesign.txt holds it.
QByteArray SampleDesignText();
// Stores it into <dir>/dossiva.db made by BuildSampleDatabase. Raises Exception on failure.
void StoreSampleDesign(const QString& dir);
