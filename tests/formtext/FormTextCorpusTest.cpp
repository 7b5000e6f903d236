// Real form texts written by the IDE: every one reads, prints back byte for byte unless the table
// below says why not, and what the printer writes reads back to the same tree.

#include "forms/FormTextParser.h"
#include "forms/FormTextPrinter.h"
#include "platform/rtl/SysUtils.h"
#include "tests/formtext/FormTreeTesting.h"
#include "tests/support/Corpus.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Why a text cannot print back unchanged; every line that prints otherwise must show it.
enum class TReason {
    RawHighBytes,  // bytes above 127 inside apostrophes, which the printer writes as # codes
    GeneralFloats  // floats of at most 15 significant digits without trailing zeros
};

const std::map<QString, TReason> NotPrintedBack = {
    {"001.txt", TReason::RawHighBytes},  {"005.txt", TReason::RawHighBytes},
    {"023.txt", TReason::RawHighBytes},  {"036.txt", TReason::RawHighBytes},
    {"041.txt", TReason::RawHighBytes},  {"056.txt", TReason::RawHighBytes},
    {"057.txt", TReason::RawHighBytes},  {"058.txt", TReason::RawHighBytes},
    {"034.txt", TReason::GeneralFloats},
};

bool ShowsReason(const QByteArray& line, TReason reason) {
    if (reason == TReason::RawHighBytes) {
        return std::any_of(line.cbegin(), line.cend(), [](char c) { return uchar(c) > 127; });
    }
    QByteArray number = line.trimmed();
    if (number.endsWith(')')) {
        number.chop(1);
    }
    const qsizetype point = number.indexOf('.');
    bool isNumber = false;
    number.toDouble(&isNumber);
    return isNumber && point > 0 && number.size() - point - 1 < 18;
}

QStringList CorpusFiles() {
    return QDir(CorpusDir()).entryList({"*.txt"}, QDir::Files, QDir::Name);
}

QByteArray ReadCorpusFile(const QString& name) {
    QFile file(CorpusDir() + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// A byte string whose raw bytes above 127 became such characters prints them as # codes, which
// read back as a Unicode string.
void WidenByteStrings(QList<TFormProperty>& properties);

void WidenByteStrings(TFormValue& value) {
    const bool high = std::any_of(value.Text.cbegin(), value.Text.cend(),
                                  [](QChar c) { return c.unicode() > 127; });
    if (value.Kind == TFormValueKind::String && high) {
        value.Kind = TFormValueKind::WString;
    }
    for (TFormValue& element : value.Elements) {
        WidenByteStrings(element);
    }
    for (TFormItem& item : value.Items) {
        WidenByteStrings(item.Properties);
    }
}

void WidenByteStrings(QList<TFormProperty>& properties) {
    for (TFormProperty& property : properties) {
        WidenByteStrings(property.Value);
    }
}

void WidenByteStrings(TFormObject& object) {
    WidenByteStrings(object.Properties);
    for (TFormObject& child : object.Children) {
        WidenByteStrings(child);
    }
}

class FormTextCorpus : public ::testing::Test {
  protected:
    void SetUp() override { DOSSIVA_SKIP_WITHOUT_CORPUS(); }
};

TEST_F(FormTextCorpus, HoldsTheFiles) {
    EXPECT_GE(CorpusFiles().size(), 60);
}

TEST_F(FormTextCorpus, EveryTextReads) {
    for (const QString& name : CorpusFiles()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_NO_THROW(ParseFormText(ReadCorpusFile(name)));
    }
}

TEST_F(FormTextCorpus, IdeTextsPrintBackByteForByte) {
    for (const QString& name : CorpusFiles()) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray text = ReadCorpusFile(name);
        const QByteArray printed = PrintFormText(ParseFormText(text));
        const auto exception = NotPrintedBack.find(name);
        if (exception == NotPrintedBack.end()) {
            EXPECT_EQ(printed, text);
            continue;
        }
        EXPECT_NE(printed, text) << "prints back now; take it off the table";
        const QList<QByteArray> lines = text.split('\n');
        const QList<QByteArray> printedLines = printed.split('\n');
        ASSERT_EQ(printedLines.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (printedLines[i] != lines[i]) {
                EXPECT_TRUE(ShowsReason(lines[i], exception->second))
                    << "line " << i + 1 << ": " << lines[i].toStdString();
            }
        }
    }
}

TEST_F(FormTextCorpus, PrintedTextsReadBackToTheSameTree) {
    for (const QString& name : CorpusFiles()) {
        SCOPED_TRACE(name.toStdString());
        TFormObject tree = ParseFormText(ReadCorpusFile(name));
        const QByteArray printed = PrintFormText(tree);
        const TFormObject reread = ParseFormText(printed);
        WidenByteStrings(tree);
        EXPECT_EQ(reread, tree);
        EXPECT_EQ(PrintFormText(reread), printed);
    }
}

}  // namespace
