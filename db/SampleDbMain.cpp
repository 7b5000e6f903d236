// dossiva-sampledb <dir>: creates <dir>/dossiva.db with the sample rows and <dir>/Dossiva.udl.

#include "db/SampleDatabase.h"
#include "db/SampleDesign.h"
#include "platform/rtl/SysUtils.h"

#include <QCoreApplication>

#include <cstdio>

// Returns 2 for wrong usage, 1 for a failed build or store, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: dossiva-sampledb <dir>\n"
                     "Creates <dir>/%s and <dir>/%s. The sample users' password is taken from\n"
                     "%s (default \"%s\").\n",
                     kSampleDatabaseFile, kDataLinkFile, kSamplePasswordSetting,
                     kDefaultSamplePassword);
        return 2;
    }
    QCoreApplication app(argc, argv);
    try {
        BuildSampleDatabase(QString::fromLocal8Bit(argv[1]));
        // Stores the design into the database just built; if this fails, StoreSampleDesign removes
        // both files, so a failed run leaves neither file behind.
        StoreSampleDesign(QString::fromLocal8Bit(argv[1]));
    } catch (const Exception& e) {
        std::fprintf(stderr, "dossiva-sampledb: %s\n", e.what());
        return 1;
    }
    return 0;
}
