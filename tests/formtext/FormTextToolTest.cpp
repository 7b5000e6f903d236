/*
 * Runs the built formtext tool, found at FORMTEXT_TOOL, as a child process, with form text on its
 * standard input, and checks its exit code and its output and error streams. The tests cover
 * reprinting a corpus file unchanged, normalising a loose layout, passing bytes through, writing a
 * decimal point under a Hungarian locale, and reporting the reader's message with exit code 1.
 */
#include "tests/support/Corpus.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct TRun {
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

// Extra environment entries are appended to the inherited environment; with none given, the child
// inherits it unchanged. Closing the write channel gives the tool end of input, which it must see
// before it can finish.
TRun RunFormtext(const QByteArray& input, const QStringList& environment = {}) {
    QProcess process;
    if (!environment.isEmpty()) {
        process.setEnvironment(QProcess::systemEnvironment() + environment);
    }
    process.start(QStringLiteral(FORMTEXT_TOOL), {});
    EXPECT_TRUE(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished());
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(FormTextTool, PrintsTheTextAgain) {
    // Skips when no corpus is present, because the input comes from a corpus file.
    DOSSIVA_SKIP_WITHOUT_CORPUS();
    QFile file(CorpusDir() + QStringLiteral("/002.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const TRun run = RunFormtext(text);
    EXPECT_EQ(run.ExitCode, 0);
    // The output must equal the input byte for byte, so the corpus file must already be in the
    // printer's layout.
    EXPECT_EQ(run.Out, text);
    EXPECT_TRUE(run.Err.isEmpty());
}

TEST(FormTextTool, NormalisesTheLayout) {
    // Keywords in upper case, no spaces after the colon, spaces around the dot in a path and the
    // doubled quote in 'It''s' must all read, and print in the normal layout.
    const TRun run = RunFormtext("OBJECT A:TA Caption='It''s' Font . Style=[ ] END");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, "object A: TA\r\n  Caption = 'It'#39's'\r\n  Font.Style = []\r\nend\r\n");
}

// Bytes pass unchanged: no line end translation on the way in or out, raw bytes above 127 read
// as they stand, and what follows the root's "end" (a byte 0 among it) is ignored.
TEST(FormTextTool, ReadsAndWritesBytesAsTheyStand) {
    const TRun run = RunFormtext("object A: TA\n  Caption = 'M\xe9gsem'\n  Tag = 1\nend\n\r\n" +
                                 QByteArray("\0\x1a\xff object", 10));
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, "object A: TA\r\n  Caption = 'M'#233'gsem'\r\n  Tag = 1\r\nend\r\n");
    EXPECT_TRUE(run.Err.isEmpty());
}

TEST(FormTextTool, WritesPointsWhateverTheLocale) {
    const QByteArray text =
        "object A: TA\r\n  Time = 0.500000000000000000\r\n  Date = 1.25d\r\nend\r\n";
    // This locale uses a comma as its decimal separator; the output must still keep the points.
    const TRun run = RunFormtext(text, {"LC_ALL=hu_HU.UTF-8", "LANG=hu_HU.UTF-8"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, text);
}

TEST(FormTextTool, ReportsTheReadersMessage) {
    // A failure writes the reader's message and a newline to the error stream, leaves the output
    // stream empty and exits with 1.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", "OBJECT expected on line 1\n"},
        {"object A: TA\r\n  Left 1\r\nend\r\n", "''='' expected on line 2\n"},
        {"object A: TA\r\n  Left = -\r\nend\r\n", "'-' is not a valid integer value\n"},
    };
    for (const auto& [input, message] : cases) {
        SCOPED_TRACE(input.toStdString());
        const TRun run = RunFormtext(input);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Out.isEmpty());
        EXPECT_EQ(run.Err, message);
    }
}

}  // namespace
