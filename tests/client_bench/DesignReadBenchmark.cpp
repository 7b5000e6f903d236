// Reading a large stored design into a shown window, and freeing that window: the entry page of
// a page control with the given number of labelled edit boxes (each pair two controls, the
// label bound to its box). Run by hand, one size at a time, for whole-process
// timings: design_read_bench --benchmark_filter=Read/8000 (16 000 controls). ctest only checks
// that it runs, on a small design.

#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "forms/FormReader.h"
#include "tests/support/FieldsDesign.h"

#include "platform/classes/Classes.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Timer.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

class TBenchWindow : public TForm {
    DV_CLASS(TBenchWindow)
  public:
    explicit TBenchWindow(TComponent* AOwner) : TForm(AOwner) {}
    void FormShow(TObject*) {}
};

}  // namespace

DV_DEFINE_CLASS(TBenchWindow, TForm) {
    c.Method("FormShow", &TBenchWindow::FormShow);
}

namespace {

using TWindowPtr = TComponentPtr<TBenchWindow>;

// Read as the programs do, the events that showing it posted handled.
TWindowPtr ReadWindow(const QByteArray& text) {
    TWindowPtr window{TComponent::Create<TBenchWindow>(nullptr)};
    ReadComponentFromText(text, window.get());
    QApplication::sendPostedEvents();
    return window;
}

// Its widgets go from the event loop.
void FreeWindow(TWindowPtr& window) {
    window.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QByteArray Design(benchmark::State& state) {
    RegisterClasses({&TBenchWindow::StaticClass(), &TKOVit::StaticClass(), &TKOVText::StaticClass(),
                     &TPageControl::StaticClass(), &TTabSheet::StaticClass(),
                     &TTimer::StaticClass()});
    state.counters["controls"] = double(2 * state.range(0));
    return DesignWithFields(int(state.range(0)), "TBenchWindow");
}

void Read(benchmark::State& state) {
    const QByteArray text = Design(state);
    for (auto _ : state) {
        TWindowPtr window = ReadWindow(text);
        state.PauseTiming();
        FreeWindow(window);
        state.ResumeTiming();
    }
}

void Free(benchmark::State& state) {
    const QByteArray text = Design(state);
    for (auto _ : state) {
        state.PauseTiming();
        TWindowPtr window = ReadWindow(text);
        state.ResumeTiming();
        FreeWindow(window);
    }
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
