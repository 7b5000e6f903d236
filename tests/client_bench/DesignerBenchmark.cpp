// The designer's open and save of large designs, each beside its floor in the same run:
//
// - Open/over starting or Open/over large: the palette's open of a design of labelled fields
//   over the starting design or over another design of the same size, to the window painted;
//   its floor, ReadDesign, reads that design once into a shown window of the surface's class and
//   paints it.
// - Save: the palette's save of a design of edit boxes whose columns all exist (the pick list
//   answered with the keys); its floor, SaveFloor, writes the form text, stores it and probes the
//   schema once.
//
// Run by hand, one size at a time, with repetitions for medians:
//   designer_bench --benchmark_filter='/8000' --benchmark_repetitions=5
// ctest only checks that it runs, on small designs.

#include "controls/KOVit.h"
#include "db/SampleDatabase.h"
#include "designer/ClientMainDataModule.h"
#include "designer/ComponentPalette.h"
#include "designer/FormEditClientMain.h"
#include "designer/PropertyEditor.h"
#include "designer/SearchList.h"
#include "forms/FormReader.h"
#include "forms/FormWriter.h"
#include "platform/data/ADOConnection.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/Field.h"
#include "platform/data/Parameters.h"
#include "tests/support/FieldsDesign.h"
#include "tests/support/QuietModule.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace designer;

namespace {

// The designer's data module on a database of its own, and its four windows.
class TDesigner {
  public:
    TDesigner() {
        BuildEmptyDatabase(FDir.path());
        TdmClientMain::RegisterClasses();
        FModule = TComponent::Create<TQuietModule<TdmClientMain>>(nullptr);
        FModule->ADOConnection->SetConnectionString(QStringLiteral("FILE NAME=") +
                                                    QDir(FDir.path()).filePath(kDataLinkFile));
        FModule->ADOConnection->Open();
        frmClientMain = TComponent::Create<TfrmClientMain>(nullptr);
        frmSearchList = TComponent::Create<TfrmSearchList>(nullptr);
        frmPropertyPage = TComponent::Create<TfrmPropertyPage>(nullptr);
        frmComonentPalette = TComponent::Create<TfrmComonentPalette>(nullptr);
        frmClientMain->InitDesigner();
        frmClientMain->Show();
    }
    ~TDesigner() {
        frmComonentPalette->Free();
        frmPropertyPage->Free();
        frmSearchList->Free();
        frmClientMain->Free();
        FModule->Free();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Exec(const QString& sql, const QByteArray& formData = QByteArray()) {
        TADOQuery* query = FModule->qrySearch;
        query->Close();
        query->SQL()->SetText(sql);
        if (!formData.isEmpty())
            query->Parameters()->ParamByName("FormData")->SetValue(QString::fromUtf8(formData));
        query->ExecSQL();
    }

    void AddGroup(const char* name, const QByteArray& design) {
        Exec(QStringLiteral("insert into UserGroup (UserGroupName, FormData) values ('%1', "
                            ":FormData)")
                 .arg(QString::fromLatin1(name)),
             design);
    }

    TdmClientMain* Module() const { return FModule; }

  private:
    QTemporaryDir FDir;
    TdmClientMain* FModule = nullptr;
};

// Once the pick list has the focus: the group's name and Return.
void Answer(const char* group) {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* focus = QApplication::focusWidget();
    if (!modal || !focus || !modal->isAncestorOf(focus)) {
        QTimer::singleShot(0, [group] { Answer(group); });
        return;
    }
    QTest::keyClicks(focus, QString::fromLatin1(group));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void Click(void (TfrmComonentPalette::*handler)(TObject*), const char* group) {
    QTimer::singleShot(0, [group] { Answer(group); });
    (frmComonentPalette->*handler)(nullptr);
}

// The window painted and the widgets of freed controls deleted, as the event loop does next.
void Settle() {
    QApplication::sendPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QByteArray FieldsDesign(benchmark::State& state) {
    state.counters["controls"] = double(2 * state.range(0));
    return DesignWithFields(int(state.range(0)), "TfrmClientMain");
}

void ReadDesign(benchmark::State& state) {
    TDesigner designer;
    const QByteArray text = FieldsDesign(state);
    for (auto _ : state) {
        state.PauseTiming();
        TComponentPtr<TfrmClientMain> window{TComponent::Create<TfrmClientMain>(nullptr)};
        window->Show();
        benchmark::DoNotOptimize(QTest::qWaitForWindowExposed(window->Widget()));
        window->DestroyComponents();
        Settle();
        state.ResumeTiming();
        ReadComponentFromText(text, window.get());
        Settle();
        state.PauseTiming();
        window.reset();
        Settle();
        state.ResumeTiming();
    }
}

void Open(benchmark::State& state, bool overLarge) {
    TDesigner designer;
    const QByteArray text = FieldsDesign(state);
    designer.AddGroup("Elso", text);
    designer.AddGroup("Masodik", text);
    for (auto _ : state) {
        state.PauseTiming();
        if (overLarge)
            Click(&TfrmComonentPalette::btnOpenClick, "Elso");
        Settle();
        state.ResumeTiming();
        Click(&TfrmComonentPalette::btnOpenClick, "Masodik");
        Settle();
    }
    state.counters["owned"] = double(frmClientMain->ComponentCount());
}

// A design of edit boxes, one for each of its existing columns, on the starting design.
void AddEditBoxes(TDesigner& designer, int count) {
    auto* sheet = dynamic_cast<TWinControl*>(frmClientMain->FindComponent("tsEdit"));
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Mezo%1").arg(i);
        designer.Exec(QStringLiteral("alter table Document add column [%1] varchar(50)").arg(name));
        auto* edit = new TKOVit(frmClientMain);
        edit->SetName(QStringLiteral("edt%1").arg(i));
        edit->SetParent(sheet);
        edit->SetBounds(8, 8 + 4 * i, 121, 21);
        edit->SetKeyField(name);
        edit->SetFieldType(1);
    }
    frmClientMain->InitDesigner();
}

void Save(benchmark::State& state) {
    TDesigner designer;
    designer.AddGroup("Elso", "old");
    AddEditBoxes(designer, int(state.range(0)));
    for (auto _ : state)
        Click(&TfrmComonentPalette::btnSaveClick, "Elso");
    state.counters["owned"] = double(frmClientMain->ComponentCount());
}

// What any save must do: write the form text, store it, and learn the columns once.
void SaveFloor(benchmark::State& state) {
    TDesigner designer;
    designer.AddGroup("Elso", "old");
    AddEditBoxes(designer, int(state.range(0)));
    for (auto _ : state) {
        frmClientMain->UnhookDesignEvents();
        const QByteArray text = WriteComponentToText(frmClientMain);
        frmClientMain->HookDesignEvents();
        designer.Exec(QStringLiteral("update UserGroup set FormData = :FormData"), text);
        benchmark::DoNotOptimize(designer.Module()->GetColumnType(QStringLiteral("mezo0")));
    }
}

BENCHMARK(ReadDesign)->Arg(500)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Open, over starting, false)
    ->Arg(500)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Open, over large, true)
    ->Arg(500)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(Save)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SaveFloor)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
