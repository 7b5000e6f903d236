#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct TRun {
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

TRun RunFormtext(const QByteArray& input) {
    QProcess process;
    process.start(QStringLiteral(FORMTEXT_TOOL), {});
    EXPECT_TRUE(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished());
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(FormTextTool, PrintsTheTextAgain) {
    QFile file(QStringLiteral(DOSSIVA_CORPUS_DIR "/formtext/002.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const TRun run = RunFormtext(text);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, text);
    EXPECT_TRUE(run.Err.isEmpty());
}

TEST(FormTextTool, NormalisesTheLayout) {
    const TRun run = RunFormtext("OBJECT A:TA Caption='It''s' Font . Style=[ ] END");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, "object A: TA\r\n  Caption = 'It'#39's'\r\n  Font.Style = []\r\nend\r\n");
}

TEST(FormTextTool, ReportsTheReadersMessage) {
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
