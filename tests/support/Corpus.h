#pragma once

// The form text corpus lives outside the repository (the build's DOSSIVA_CORPUS_DIR); a test that
// reads it skips, saying so, where the folder is absent.

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

inline QString CorpusDir() {
    return QStringLiteral(DOSSIVA_CORPUS_DIR);
}

inline bool HasCorpus() {
    return QDir(CorpusDir()).exists();
}

#define DOSSIVA_SKIP_WITHOUT_CORPUS()                                                      \
    do {                                                                                   \
        if (!HasCorpus())                                                                  \
            GTEST_SKIP() << "the form text corpus is not at " << CorpusDir().toStdString() \
                         << ": corpus tests skipped";                                      \
    } while (false)
