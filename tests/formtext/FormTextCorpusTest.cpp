// Real form texts written by the IDE: every one reads, prints back byte for byte unless the table
// below says why not, and what the printer writes reads back to the same tree.

#include "controls/FormTextParser.h"
#include "controls/FormTextPrinter.h"
#include "platform/rtl/SysUtils.h"
#include "tests/formtext/FormTreeTesting.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace {

// Texts that cannot print back unchanged, and why.
const std::map<QString, const char*> NotPrintedBack = {
    {"001.txt", "raw bytes above 127 inside apostrophes; the printer writes them as # codes"},
    {"005.txt", "raw bytes above 127 inside apostrophes"},
    {"023.txt", "raw bytes above 127 inside apostrophes"},
    {"036.txt", "raw bytes above 127 inside apostrophes"},
    {"041.txt", "raw bytes above 127 inside apostrophes"},
    {"056.txt", "raw bytes above 127 inside apostrophes"},
    {"057.txt", "raw bytes above 127 inside apostrophes"},
    {"058.txt", "raw bytes above 127 inside apostrophes"},
    {"034.txt", "floats written with 15 significant digits and no trailing zeros"},
};

QString CorpusDir() {
    return QStringLiteral(DOSSIVA_CORPUS_DIR "/formtext");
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

TEST(FormTextCorpus, HoldsTheFiles) {
    EXPECT_GE(CorpusFiles().size(), 60);
}

TEST(FormTextCorpus, EveryTextReads) {
    for (const QString& name : CorpusFiles()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_NO_THROW(ParseFormText(ReadCorpusFile(name)));
    }
}

TEST(FormTextCorpus, IdeTextsPrintBackByteForByte) {
    for (const QString& name : CorpusFiles()) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray text = ReadCorpusFile(name);
        const QByteArray printed = PrintFormText(ParseFormText(text));
        if (NotPrintedBack.count(name)) {
            EXPECT_NE(printed, text) << "prints back now; take it off the table";
        } else {
            EXPECT_EQ(printed, text);
        }
    }
}

TEST(FormTextCorpus, PrintedTextsReadBackToTheSameTree) {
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
