// Reading and printing speed, in bytes of form text per second, over the corpus and over a large
// made-up design (many glyph blocks and long Hungarian captions).

#include "forms/FormTextParser.h"
#include "forms/FormTextPrinter.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// The target size for the made-up design; the loop below stops once its estimate reaches it.
constexpr qsizetype SyntheticSize = 5 * 1024 * 1024;

// Reads every .txt file in the corpus directory in name order and skips files that fail to open. A
// missing directory gives an empty list, and the corpus benchmarks then measure nothing.
QList<QByteArray> LoadCorpus() {
    QList<QByteArray> texts;
    const QDir dir(QStringLiteral(DOSSIVA_CORPUS_DIR));
    for (const QString& name : dir.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            texts.append(file.readAll());
        }
    }
    return texts;
}

const QList<QByteArray>& CorpusTexts() {
    // Loaded once per process and shared by every benchmark, so file reading stays out of the
    // timed loops.
    static const QList<QByteArray> texts = LoadCorpus();
    return texts;
}

const QList<TFormObject>& CorpusTrees() {
    // Each corpus text is parsed once here, and the print benchmark then times only the printing.
    static const QList<TFormObject> trees = [] {
        QList<TFormObject> result;
        for (const QByteArray& text : CorpusTexts()) {
            result.append(ParseFormText(text));
        }
        return result;
    }();
    return trees;
}

TFormProperty Line(const QString& path, const TFormValue& value) {
    return {path, value, 0};
}

// Left and Top cycle with the index, so index 405 gives Left 13 and Top 121. TabOrder is the index
// itself.
TFormObject Control(const QString& name, const QString& className, int index) {
    TFormObject control;
    control.Name = name + QString::number(index);
    control.ClassName = className;
    control.Properties = {Line("Left", TFormValue::FromInteger(8 + index % 400)),
                          Line("Top", TFormValue::FromInteger(16 + index % 300)),
                          Line("Width", TFormValue::FromInteger(121)),
                          Line("Height", TFormValue::FromInteger(21)),
                          Line("TabOrder", TFormValue::FromInteger(index))};
    return control;
}

TFormObject MakeSyntheticDesign() {
    // A fixed byte pattern, so every run builds the same glyph and the same text.
    QByteArray glyph(4 + 1078, Qt::Uninitialized);
    for (qsizetype i = 0; i < glyph.size(); ++i) {
        glyph[i] = char(i * 37 % 251);
    }
    // Longer than 64 characters and full of characters above 127, so labels exercise string
    // splitting and #code output; buttons take only the first 20 characters.
    const QString caption =
        QString::fromUtf8("Árvíztűrő tükörfúrógép, ÉLŐ ŐSZ: Ünnepi ügyintézés és számlázás; ")
            .repeated(5);
    TFormObject page;
    page.Name = "tsEdit";
    page.ClassName = "TTabSheet";
    page.Properties = {Line("Caption", TFormValue::FromString("Felvitel"))};
    qsizetype size = 0;
    for (int i = 0; size < SyntheticSize; ++i) {
        TFormObject button = Control("btn", "TKOVBtn", i);
        button.Properties.append(Line("Caption", TFormValue::FromWString(caption.left(20))));
        button.Properties.append(Line("OnClick", TFormValue::FromIdentifier("btnNewClick")));
        button.Properties.append(Line("Glyph.Data", TFormValue::FromBinary(glyph)));
        TFormObject label = Control("TKOVText", "TKOVText", i);
        label.Properties.append(Line("Caption", TFormValue::FromWString(caption)));
        label.Properties.append(Line("FocusControl", TFormValue::FromIdentifier("TKOVit1")));
        TFormObject edit = Control("TKOVit", "TKOVit", i);
        edit.Properties.append(
            Line("KeyField", TFormValue::FromString("Mezo" + QString::number(i))));
        edit.Properties.append(Line("Required", TFormValue::FromBoolean(true)));
        edit.Properties.append(Line("Time", TFormValue::FromFloat(43002.812495196 + i)));
        page.Children += {button, label, edit};
        // An estimate per group of three controls, not the printed size: two characters per glyph
        // byte, six per caption character and 600 for the rest. With 1082 glyph bytes, each group
        // adds 2164 plus six times the caption length plus 600.
        size += 2 * glyph.size() + 6 * caption.size() + 600;
    }
    TFormObject root;
    root.Name = "frmClientMain";
    root.ClassName = "TfrmClientMain";
    root.Properties = {Line("Caption", TFormValue::FromString("Dossiva Document Store")),
                       Line("Font.Style", TFormValue::FromSet({"fsBold", "fsItalic"}))};
    root.Children = {page};
    return root;
}

const TFormObject& SyntheticTree() {
    static const TFormObject tree = MakeSyntheticDesign();
    return tree;
}

const QByteArray& SyntheticText() {
    // Printed once from the tree, so the synthetic parse benchmark reads exactly what the printer
    // writes.
    static const QByteArray text = PrintFormText(SyntheticTree());
    return text;
}

void BM_ParseCorpus(benchmark::State& state) {
    // The total is counted before timing starts, and SetBytesProcessed turns it into bytes per
    // second.
    qint64 bytes = 0;
    for (const QByteArray& text : CorpusTexts()) {
        bytes += text.size();
    }
    for (auto _ : state) {
        for (const QByteArray& text : CorpusTexts()) {
            benchmark::DoNotOptimize(ParseFormText(text));
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_PrintCorpus(benchmark::State& state) {
    // The byte count uses the printed size of each tree, not the size of the corpus file, so
    // throughput matches the output.
    qint64 bytes = 0;
    for (const TFormObject& tree : CorpusTrees()) {
        bytes += PrintFormText(tree).size();
    }
    for (auto _ : state) {
        for (const TFormObject& tree : CorpusTrees()) {
            benchmark::DoNotOptimize(PrintFormText(tree));
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_ParseSynthetic(benchmark::State& state) {
    const QByteArray& text = SyntheticText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseFormText(text));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_PrintSynthetic(benchmark::State& state) {
    const TFormObject& tree = SyntheticTree();
    const qint64 bytes = SyntheticText().size();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PrintFormText(tree));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The whole corpus as children of one root, repeated: doubling the text should double the time.
void BM_ParseScaled(benchmark::State& state) {
    // Each corpus text becomes one child object of the root, so range(0) copies of the corpus sit
    // between this header and the closing "end".
    QByteArray text = "object Root: TRoot\r\n";
    for (int64_t i = 0; i < state.range(0); ++i) {
        for (const QByteArray& one : CorpusTexts()) {
            text += one;
        }
    }
    text += "end\r\n";
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseFormText(text));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

}  // namespace

BENCHMARK(BM_ParseCorpus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintCorpus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSynthetic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintSynthetic)->Unit(benchmark::kMillisecond);
// Multiplier 4 over 1 to 64 runs with 1, 4, 16 and 64 copies of the corpus.
BENCHMARK(BM_ParseScaled)->RangeMultiplier(4)->Range(1, 64)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
