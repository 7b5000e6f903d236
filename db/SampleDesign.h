#pragma once

// The stored design of the sample group "Ügyintézők": the designer's starting design with a
// text, a number, a date, a yes/no and a dictionary field on the entry page, each with its
// label, and search controls with relations over the same columns on the search page, written
// by the form writer as the designer saves a design. Storing it also adds the Document columns,
// the Fields row of the dictionary field and a few sample documents.
//
// Builds windows, so a QApplication must exist.

#include <QByteArray>
#include <QString>

inline constexpr const char* kSampleDesignGroup = "Ügyintézők";

// The form text of the sample design.
QByteArray SampleDesignText();
// Stores it into <dir>/dossiva.db made by BuildSampleDatabase. Raises Exception on failure.
void StoreSampleDesign(const QString& dir);
