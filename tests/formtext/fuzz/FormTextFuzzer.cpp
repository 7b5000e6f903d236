// Reads any bytes as form text; what reads must print, and the printed text must read back to
// the same tree and print to the same bytes again.

#include "forms/FormTextParser.h"
#include "forms/FormTextPrinter.h"
#include "forms/FormTextTokenizer.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Mismatch(const char* what, const QByteArray& printed) {
    std::fprintf(stderr, "round trip: %s\n--- printed text ---\n%s\n", what, printed.constData());
    std::abort();
}

bool HasOverlongLine(const QByteArray& text) {
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        end = end < 0 ? text.size() : end + 1;
        if (end - start > TFormTextTokenizer::MaxLineLength) {
            return true;
        }
        start = end;
    }
    return false;
}

// What one round through the text makes of a value: a float keeps the digits that the printer
// writes, and a byte string holding characters above 127 comes back as a Unicode string.
void Settle(QList<TFormProperty>& properties);

void Settle(TFormValue& value) {
    if (value.Kind == TFormValueKind::Float && value.FloatKind == TFormFloatKind::Extended) {
        TFormObject single;
        single.ClassName = "T";
        single.Properties.append({"P", value, 0});
        value = ParseFormText(PrintFormText(single)).Properties[0].Value;
    }
    const bool high = std::any_of(value.Text.cbegin(), value.Text.cend(),
                                  [](QChar c) { return c.unicode() > 127; });
    if (value.Kind == TFormValueKind::String && high) {
        value.Kind = TFormValueKind::WString;
    }
    for (TFormValue& element : value.Elements) {
        Settle(element);
    }
    for (TFormItem& item : value.Items) {
        Settle(item.Properties);
    }
}

void Settle(QList<TFormProperty>& properties) {
    for (TFormProperty& property : properties) {
        Settle(property.Value);
    }
}

void Settle(TFormObject& object) {
    Settle(object.Properties);
    for (TFormObject& child : object.Children) {
        Settle(child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    TFormObject tree;
    try {
        tree = ParseFormText(text);
    } catch (const EParserError&) {
        return 0;
    } catch (const EConvertError&) {
        return 0;
    }
    const QByteArray printed = PrintFormText(tree);
    TFormObject reread;
    try {
        reread = ParseFormText(printed);
    } catch (const Exception& e) {
        // Sets stay on one line and blocks indent, so a printed line may outgrow the buffer.
        if (e.Message().startsWith("Line too long") && HasOverlongLine(printed)) {
            return 0;
        }
        Mismatch(e.what(), printed);
    }
    Settle(tree);
    if (reread != tree) {
        Mismatch("the printed text reads to another tree", printed);
    }
    if (PrintFormText(reread) != printed) {
        Mismatch("printing again gives other bytes", printed);
    }
    return 0;
}
