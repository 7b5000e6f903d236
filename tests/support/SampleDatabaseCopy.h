#pragma once

// The sample database, built once per test program (hashing its passwords is slow on purpose)
// and copied into each test's directory. The data-link file names the database relative to
// itself, so the copy works where it lies.

#include "db/SampleDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>
#include <string>

inline void CopySampleDatabase(const QString& dir) {
    static QTemporaryDir built;
    static const bool done = (BuildSampleDatabase(built.path()), true);
    (void)done;
    for (const char* name : {kSampleDatabaseFile, kDataLinkFile}) {
        if (!QFile::copy(QDir(built.path()).filePath(name), QDir(dir).filePath(name)))
            throw std::runtime_error(std::string("cannot copy the sample ") + name);
    }
}
