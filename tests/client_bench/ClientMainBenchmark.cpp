// The main window's two costly roads on a large database: the dictionary type-ahead (the entry
// list loaded once on entering the box, then one binary search per keystroke) and a search over
// every document until the grid has drawn its first rows, against the same query read raw.
//
// DOSSIVA_BENCH_ROWS sets the number of documents and of the largest dictionary's entries
// (100 000 unless set); ctest runs a short smoke pass with a small number.

#include "client/ClientMain.h"
#include "client/ClientMainDataModule.h"
#include "db/SampleDatabase.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/classes/Stream.h"
#include "platform/classes/StringList.h"
#include "platform/data/ADOConnection.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/Parameters.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

using client::dmClientMain;
using client::frmClientMain;

namespace {

int Rows() {
    const int rows = qEnvironmentVariableIntValue("DOSSIVA_BENCH_ROWS");
    return rows > 0 ? rows : 100000;
}

int Entries(int dictionary) {
    static const int kDivisors[] = {100, 10, 1};
    return std::max(1, Rows() / kDivisors[dictionary]);
}

// One dictionary box per dictionary size, a grid and a search button.
const char* const kForm = R"(object frmClientMain: TfrmClientMain
  Left = 200
  Top = 107
  Width = 800
  Height = 600
  Caption = 'Dossiva Document Store'
  Visible = True
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object pcData: TPageControl
    Left = 0
    Top = 0
    Width = 792
    Height = 560
    ActivePage = tsEdit
    Align = alClient
    TabOrder = 0
    object tsEdit: TTabSheet
      Caption = 'Felvitel'
      object edtSmall: TKOVit
        Left = 120
        Top = 16
        Width = 121
        Height = 21
        TabOrder = 0
        KeyField = 'Varos'
        Dictionary = 'Small'
        FieldType = 0
      end
      object edtMedium: TKOVit
        Left = 120
        Top = 44
        Width = 121
        Height = 21
        TabOrder = 1
        KeyField = 'Varos'
        Dictionary = 'Medium'
        FieldType = 0
      end
      object edtLarge: TKOVit
        Left = 120
        Top = 72
        Width = 121
        Height = 21
        TabOrder = 2
        KeyField = 'Varos'
        Dictionary = 'Large'
        FieldType = 0
      end
    end
    object tsSearch: TTabSheet
      Caption = 'Kereses'
      object dbgSearch: TDBGrid
        Left = 0
        Top = 100
        Width = 784
        Height = 430
        Align = alBottom
        DataSource = dmClientMain.dtsGetMainData
        TabOrder = 0
        OnDblClick = dbgSearchDblClick
      end
      object btnSearch: TKOVBtn
        Left = 440
        Top = 8
        Width = 75
        Height = 25
        Caption = 'Kereses'
        TabOrder = 1
        OnClick = btnSearchClick
      end
      object srcLarge: TKOVit
        Left = 120
        Top = 8
        Width = 121
        Height = 21
        TabOrder = 2
        KeyField = 'Varos'
        Dictionary = 'Large'
        Relation = 'Hasonl'#243
        FieldType = 0
      end
    end
  end
end
)";

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "sqlite3_exec failed";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

QByteArray RandomCaption(QRandomGenerator& random) {
    QByteArray caption;
    for (int i = 0; i < 8; ++i)
        caption += char('a' + random.bounded(26));
    return caption;
}

void AddDictionary(sqlite3* db, int group, int entries, QRandomGenerator& random) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "insert into Dictionary (Caption, DictionaryGroupID) values (?, ?)", -1,
                       &stmt, nullptr);
    for (int i = 0; i < entries; ++i) {
        const QByteArray caption = RandomCaption(random);
        sqlite3_bind_text(stmt, 1, caption.constData(), int(caption.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, group);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

void AddDocuments(sqlite3* db, int rows, int dictionaryIDs, QRandomGenerator& random) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into Document (Nev, Kor, Datum, Aktiv, Varos) "
                       "values (?, ?, ?, ?, ?)",
                       -1, &stmt, nullptr);
    for (int i = 0; i < rows; ++i) {
        const QByteArray name = RandomCaption(random);
        const QByteArray date = QByteArray("2024-") +
                                QByteArray::number(1 + random.bounded(12)).rightJustified(2, '0') +
                                "-" +
                                QByteArray::number(1 + random.bounded(28)).rightJustified(2, '0');
        sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, random.bounded(100));
        sqlite3_bind_text(stmt, 3, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 4, random.bounded(2));
        sqlite3_bind_int(stmt, 5, 1 + random.bounded(dictionaryIDs));
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

// A database with three dictionaries (a hundredth, a tenth and all of Rows() entries), one
// dictionary column and Rows() documents; the data module connected to it; the main window read
// from kForm. The data link file stays beside the database.
class TWorld {
  public:
    TWorld() {
        BuildEmptyDatabase(FDir.path());
        const QString path = QDir(FDir.path()).filePath(kSampleDatabaseFile);
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        QRandomGenerator random(20240305);
        Exec(db, "begin");
        Exec(db, "alter table Document add column [Nev] varchar(50)");
        Exec(db, "alter table Document add column [Kor] int");
        Exec(db, "alter table Document add column [Datum] datetime");
        Exec(db, "alter table Document add column [Aktiv] binary(1)");
        Exec(db, "alter table Document add column [Varos] int");
        Exec(db,
             "insert into DictionaryGroup (DictionaryGroupName) "
             "values ('Small'), ('Medium'), ('Large')");
        Exec(db, "insert into Fields (FieldName, DictionaryGroupID) values ('Varos', 1)");
        const int rows = Rows();
        for (int dictionary = 0; dictionary < 3; ++dictionary)
            AddDictionary(db, dictionary + 1, Entries(dictionary), random);
        AddDocuments(db, rows, Entries(0), random);
        Exec(db, "commit");
        sqlite3_close(db);

        Application->Initialize();
        client::TdmClientMain::RegisterClasses();
        Application->SetErrorReport([](const QString& message) {
            throw std::runtime_error("reported: " + message.toStdString());
        });
        // Created without its creation handler: no login dialog.
        client::dmClientMain = new client::TdmClientMain(Application);
        const QString dataLink = QDir(FDir.path()).filePath(kDataLinkFile);
        dmClientMain->ADOConnection->SetConnectionString(QStringLiteral("FILE NAME=") + dataLink);
        dmClientMain->ADOConnection->Open();
        TMemoryStream form{QByteArray(kForm)};
        dmClientMain->LoadForm(&form);
        dmClientMain->Init();
        frmClientMain->Widget()->window()->activateWindow();
        QTest::qWaitForWindowActive(frmClientMain->Widget()->window());
        FDatabasePath = path;
    }

    const QString& DatabasePath() const { return FDatabasePath; }

  private:
    QTemporaryDir FDir;
    QString FDatabasePath;
};

TWorld& World() {
    static TWorld world;
    return world;
}

TCustomEdit* Box(int dictionary) {
    static const char* const kBoxes[] = {"edtSmall", "edtMedium", "edtLarge"};
    return dynamic_cast<TCustomEdit*>(
        frmClientMain->FindComponent(QString::fromLatin1(kBoxes[dictionary])));
}

// Entering the box: the group look-up, the entry list read and sorted. The argument picks the
// dictionary: a hundredth, a tenth or all of the rows.
void BM_TypeAheadEnter(benchmark::State& state) {
    World();
    TCustomEdit* box = Box(int(state.range(0)));
    for (auto _ : state)
        frmClientMain->edtSearchEnter(box);
    state.counters["entries"] = Entries(int(state.range(0)));
}
BENCHMARK(BM_TypeAheadEnter)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One real key press in a focused dictionary box: the change, the look-up and the completion.
void BM_TypeAheadKeystroke(benchmark::State& state) {
    World();
    TCustomEdit* box = Box(int(state.range(0)));
    frmClientMain->btnNewClick(nullptr);  // the entry page's boxes take input in state 3
    box->SetFocus();
    QCoreApplication::processEvents();
    QWidget* widget = box->Widget();
    QRandomGenerator random(7);
    int typed = 0;
    state.counters["entries"] = Entries(int(state.range(0)));
    for (auto _ : state) {
        if (typed == 4) {
            box->SelectAll();
            QTest::keyClick(widget, Qt::Key_Backspace);
            typed = 0;
            continue;
        }
        QTest::keyClick(widget, char('a' + random.bounded(26)));
        ++typed;
    }
}
BENCHMARK(BM_TypeAheadKeystroke)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The search without conditions over every document, until the grid has drawn its first rows
// (their dictionary captions included).
void BM_SearchUntilGridShown(benchmark::State& state) {
    World();
    auto* pages =
        dynamic_cast<TPageControl*>(frmClientMain->FindComponent(QStringLiteral("pcData")));
    pages->SetActivePage(frmClientMain->SearchSheet());
    QWidget* grid =
        dynamic_cast<TControl*>(frmClientMain->FindComponent(QStringLiteral("dbgSearch")))
            ->Widget();
    TADOQuery* scratch = dmClientMain->qrySearch;
    scratch->Close();
    for (auto _ : state) {
        frmClientMain->btnSearchClick(nullptr);
        grid->repaint();
    }
    // A caption look-up leaves the scratch query on its statement: the grid drew captions.
    if (!scratch->Active() || !scratch->SQL()->Text().contains(QStringLiteral("DictionaryID =")))
        state.SkipWithError("the grid drew no dictionary captions");
    state.counters["rows"] = dmClientMain->qryGetMainData->RecordCount();
}
BENCHMARK(BM_SearchUntilGridShown)->Unit(benchmark::kMillisecond);

// "Hasonló" on a dictionary box with typed text and no entry chosen, over the largest
// dictionary: the identifiers of every entry whose caption holds the text become the operand.
// The argument is the length of the typed text: "a" is in about a quarter of the captions, "ab"
// in about one in a hundred.
void BM_SearchLikeOverLargeDictionary(benchmark::State& state) {
    World();
    auto* box =
        dynamic_cast<TCustomEdit*>(frmClientMain->FindComponent(QStringLiteral("srcLarge")));
    box->SetText(QStringLiteral("ab").left(int(state.range(0))));
    SetPropValue(box, QStringLiteral("FieldValue"), Variant::Null());  // as typing leaves it
    for (auto _ : state)
        frmClientMain->btnSearchClick(nullptr);
    state.counters["params"] = dmClientMain->qryGetMainData->Parameters()->Count();
    box->SetText(QString());
}
BENCHMARK(BM_SearchLikeOverLargeDictionary)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// The same statement stepped through SQLite directly, every column of every row read.
void BM_RawQuery(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(World().DatabasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    qint64 sink = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "Select * from Document", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER)
                    sink += sqlite3_column_int64(stmt, c);
                else
                    sink += sqlite3_column_bytes(stmt, c);
            }
        }
        sqlite3_finalize(stmt);
    }
    benchmark::DoNotOptimize(sink);
    sqlite3_close(db);
}
BENCHMARK(BM_RawQuery)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows go before the application's widgets do.
    if (frmClientMain)
        frmClientMain->Free();
    if (dmClientMain)
        dmClientMain->Free();
    return 0;
}
