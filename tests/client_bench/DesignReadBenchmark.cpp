// Reading a large stored design into a shown window, and freeing that window: the entry page of
// a page control with the given number of labelled edit boxes (each pair two controls, in tab
// order, the label bound to its box). Run by hand, one size at a time, for whole-process
// timings: design_read_bench --benchmark_filter=Read/8000 (16 000 controls). ctest only checks
// that it runs, on a small design.

#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "forms/FormReader.h"

#include "platform/classes/Classes.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

class TBenchWindow : public TForm {
    DV_CLASS(TBenchWindow)
  public:
    explicit TBenchWindow(TComponent* AOwner) : TForm(AOwner) {}
};

}  // namespace

DV_DEFINE_CLASS(TBenchWindow, TForm) {}

namespace {

QByteArray DesignWithFields(int pairs) {
    QByteArray text =
        "object frmClientMain: TBenchWindow\n  Width = 544\n  Height = 375\n  Visible = True\n"
        "  object pcData: TPageControl\n    Align = alClient\n    ActivePage = tsEdit\n"
        "    object tsEdit: TTabSheet\n";
    for (int i = 0; i < pairs; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "      object E" + n + ": TKOVit\n        Left = 120\n        Top = " + n +
                "\n        TabOrder = " + n + "\n        KeyField = 'F" + n +
                "'\n      end\n      object L" + n + ": TKOVText\n        Caption = 'F" + n +
                ":'\n        FocusControl = E" + n + "\n      end\n";
    }
    return text + "    end\n  end\nend\n";
}

void Register() {
    RegisterClasses({&TKOVit::StaticClass(), &TKOVText::StaticClass(), &TPageControl::StaticClass(),
                     &TTabSheet::StaticClass()});
}

void Read(benchmark::State& state) {
    Register();
    const QByteArray text = DesignWithFields(int(state.range(0)));
    for (auto _ : state) {
        TComponentPtr<TBenchWindow> window{TComponent::Create<TBenchWindow>(nullptr)};
        ReadComponentFromText(text, window.get());
        QApplication::sendPostedEvents();
        state.PauseTiming();
        window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["controls"] = double(2 * state.range(0));
}

void Free(benchmark::State& state) {
    Register();
    const QByteArray text = DesignWithFields(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        TComponentPtr<TBenchWindow> window{TComponent::Create<TBenchWindow>(nullptr)};
        ReadComponentFromText(text, window.get());
        QApplication::sendPostedEvents();
        state.ResumeTiming();
        window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["controls"] = double(2 * state.range(0));
}

BENCHMARK(Read)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Free)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
