/*
 * Checks how the form writer turns a root and its TPart components into text, using LinesOf to cut
 * one part's property lines out of the written text. Each parametrized case changes P1 in a fresh
 * fixture and expects only the lines that differ from a fresh part. The standalone tests check the
 * full fresh block, the order of lines, that only owned components are written, and that text read
 * back by the reader writes out the same. SecondRoot is one second module shared by every test
 * that calls it; it is the target for references and handlers that point outside the fixture's
 * root.
 */
#include "forms/FormReader.h"
#include "forms/FormWriter.h"
#include "tests/controls/QtPrinting.h"
#include "tests/controls/ReaderStandIns.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Each test builds its own fixture: a root named Root that owns P1 and P2, made in that order,
// with P2 as the target of sibling references.
struct WriterFixture {
    WriterFixture() {
        root->SetName("Root");
        part = new TPart(root.get());
        part->SetName("P1");
        other = new TPart(root.get());
        other->SetName("P2");
    }

    // A default member initializer runs before the constructor body, so root already exists when
    // the parts take it as their owner.
    std::unique_ptr<TPartRoot> root = std::make_unique<TPartRoot>(nullptr);
    TPart* part;
    TPart* other;
};

struct LineCase {
    const char* name;
    std::function<void(WriterFixture&)> setup;
    QStringList lines;  // P1's lines that a fresh part does not write
};

// This is what the writer gives for an untouched part. WritesAFreshPartsStoredProperties checks it
// whole, and WriterLine subtracts it from each result, so a case names only its own lines.
const QStringList FreshPart{"    Left = 0", "    Color = clBlack", "    Font.Height = -11",
                            "    Font.Name = 'MS Sans Serif'", "    Items = <>"};

// Returns the lines strictly between the header and the first two-space end after it. The header
// must have exactly two spaces of indentation, so only direct children of the root match. Writer
// lines end in CR LF, hence the split.
QStringList LinesOf(const QByteArray& text, const QString& name) {
    const QStringList all = QString::fromLatin1(text).split("\r\n");
    const qsizetype start = all.indexOf("  object " + name + ": TPart");
    const qsizetype end = all.indexOf("  end", start);
    return all.mid(start + 1, end - start - 1);
}

class WriterLine : public ::testing::TestWithParam<LineCase> {};

// removeOne drops one copy of each fresh line, so a changed value stays. For example, after
// SetColor(255) there is no Color = clBlack to remove, and Color = 255 is left as the only added
// line.
TEST_P(WriterLine, WritesSettableStoredNonDefaultProperties) {
    WriterFixture f;
    GetParam().setup(f);
    QStringList added = LinesOf(WriteComponentToText(f.root.get()), "P1");
    for (const QString& line : FreshPart)
        added.removeOne(line);
    EXPECT_EQ(added, GetParam().lines);
}

TEST(FormWriter, WritesAFreshPartsStoredProperties) {
    WriterFixture f;
    EXPECT_EQ(LinesOf(WriteComponentToText(f.root.get()), "P1"), FreshPart);
}

// The properties are set in a different order from the expected one. This shows that the writer
// follows published order, with Data, the class's own line, after every published property
// including OnClick.
TEST(FormWriter, WritesPropertiesInPublishedOrderThenTheClasssOwnLines) {
    WriterFixture f;
    f.part->Data = "\x01";
    f.part->SetBuddy(f.other);
    f.part->SetBig(1);
    f.part->SetCaption("c");
    f.part->SetVisible(false);
    SetMethodProp(f.part, "OnClick", f.root.get(), "Clicked");
    EXPECT_EQ(LinesOf(WriteComponentToText(f.root.get()), "P1"),
              QStringList({"    Left = 0", "    Visible = False", "    Color = clBlack",
                           "    Caption = 'c'", "    Big = 1", "    Font.Height = -11",
                           "    Font.Name = 'MS Sans Serif'", "    Items = <>", "    Buddy = P2",
                           "    OnClick = Clicked", "    Data = {01}"}));
}

std::string CaseName(const ::testing::TestParamInfo<LineCase>& info) {
    return info.param.name;
}

// Built once, on its first call, and kept for the rest of the run: a root dm whose component 0 is
// the part ds. A test that moves a component into it must take it out again.
TPartRoot* SecondRoot() {
    static TPartRoot* second = [] {
        auto* r = new TPartRoot(nullptr);
        r->SetName("dm");
        auto* p = new TPart(r);
        p->SetName("ds");
        return r;
    }();
    return second;
}

// The expected lines show each value format. A character above 127 leaves the quotes as #code, so
// Ú (218) and é (233) give #218'jabb M'#233'gsem'. Floats get eighteen decimals, currency ends in
// c and dates in d. The currency 2^53 + 1 keeps its last digit, which a double could not hold. A
// reference names a sibling, Owner for the root, or module.component. An unnamed target, another
// object's handler and an anonymous handler write no line.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WriterLine,
    ::testing::Values(
        LineCase{"Fresh", [](WriterFixture&) {}, {}},
        LineCase{"BooleanOffItsDefault",
                 [](WriterFixture& f) { f.part->SetVisible(false); },
                 {"    Visible = False"}},
        LineCase{"EnumerationByName",
                 [](WriterFixture& f) { f.part->SetAlign(TPartAlign::paClient); },
                 {"    Align = paClient"}},
        LineCase{
            "EmptySet", [](WriterFixture& f) { f.part->SetAnchors({}); }, {"    Anchors = []"}},
        LineCase{"SetInEnumerationOrder",
                 [](WriterFixture& f) {
                     // Given out of order; the written set lists pkLeft first, following
                     // enumeration order rather than insertion order.
                     f.part->SetAnchors({TPartAnchor::pkBottom, TPartAnchor::pkLeft});
                 },
                 {"    Anchors = [pkLeft, pkBottom]"}},
        LineCase{"IntegerWithoutName",
                 [](WriterFixture& f) { f.part->SetColor(TPartColor(255)); },
                 {"    Color = 255"}},
        LineCase{"HungarianString",
                 [](WriterFixture& f) { f.part->SetCaption(u"\u00dajabb M\u00e9gsem"_qs); },
                 {"    Caption = #218'jabb M'#233'gsem'"}},
        LineCase{"Character", [](WriterFixture& f) { f.part->SetAccel('x'); }, {"    Accel = 'x'"}},
        LineCase{"FloatInFixedPoint",
                 [](WriterFixture& f) { f.part->SetTime(0.5); },
                 {"    Time = 0.500000000000000000"}},
        LineCase{"VariantNull",
                 [](WriterFixture& f) { f.part->SetValue(Variant::Null()); },
                 {"    Value = Null"}},
        LineCase{
            "VariantInteger", [](WriterFixture& f) { f.part->SetValue(5); }, {"    Value = 5"}},
        LineCase{"VariantBoolean",
                 [](WriterFixture& f) { f.part->SetValue(true); },
                 {"    Value = True"}},
        LineCase{"VariantString",
                 [](WriterFixture& f) { f.part->SetValue(u"\u0151'"_qs); },
                 {"    Value = #337#39"}},
        LineCase{"VariantDouble",
                 [](WriterFixture& f) { f.part->SetValue(-2.25); },
                 {"    Value = -2.250000000000000000"}},
        LineCase{"VariantCurrency",
                 [](WriterFixture& f) { f.part->SetValue(Variant::FromCurrency(25000)); },
                 {"    Value = 25000c"}},
        LineCase{
            "VariantCurrencyBeyondADoublesDigits",
            [](WriterFixture& f) { f.part->SetValue(Variant::FromCurrency(9007199254740993)); },
            {"    Value = 9007199254740993c"}},
        LineCase{"VariantDate",
                 [](WriterFixture& f) { f.part->SetValue(TDateTime(37666.5)); },
                 {"    Value = 37666.5d"}},
        LineCase{
            "Int64OffItsDefault", [](WriterFixture& f) { f.part->SetBig(7); }, {"    Big = 7"}},
        LineCase{"ReferenceToASibling",
                 [](WriterFixture& f) { f.part->SetBuddy(f.other); },
                 {"    Buddy = P2"}},
        LineCase{"ReferenceToTheRoot",
                 [](WriterFixture& f) { f.part->SetBuddy(f.root.get()); },
                 {"    Buddy = Owner"}},
        LineCase{"ReferenceIntoAnotherModule",
                 [](WriterFixture& f) { f.part->SetBuddy(SecondRoot()->Components(0)); },
                 {"    Buddy = dm.ds"}},
        LineCase{"ReferenceToAnUnnamedComponent",
                 [](WriterFixture& f) { f.part->SetBuddy(new TPart(f.root.get())); },
                 {}},
        LineCase{
            "HandlerOfTheRoot",
            [](WriterFixture& f) { SetMethodProp(f.part, "OnClick", f.root.get(), "Clicked"); },
            {"    OnClick = Clicked"}},
        LineCase{
            "HandlerOfAnotherObject",
            [](WriterFixture& f) { SetMethodProp(f.part, "OnClick", SecondRoot(), "Clicked"); },
            {}},
        LineCase{"AnonymousHandler",
                 [](WriterFixture& f) { f.part->FOnClick = TNotifyEvent([](TObject*) {}); },
                 {}},
        LineCase{"LineOfTheClassItself",
                 [](WriterFixture& f) { f.part->Data = "\x0A\x0B"; },
                 {"    Data = {0A0B}"}},
        LineCase{
            "CollectionItems",
            [](WriterFixture& f) { static_cast<TPartItem*>(f.part->Items()->Add())->SetWidth(10); },
            {"    Items = <", "      item", "        Width = 10", "      end>"}},
        LineCase{"CollectionItemsWithTheirOrderNumbers",
                 [](WriterFixture& f) {
                     // Order numbers 3, none, 0: an item with a number is written as item [n],
                     // including 0, and the one without as plain item. Every item writes Width =
                     // 50 though none set it.
                     f.part->Items()->Add()->SetOrderNumber(3);
                     f.part->Items()->Add();
                     f.part->Items()->Add()->SetOrderNumber(0);
                 },
                 {"    Items = <", "      item [3]", "        Width = 50", "      end",
                  "      item", "        Width = 50", "      end", "      item [0]",
                  "        Width = 50", "      end>"}}),
    CaseName);

TEST(FormWriter, WritesOnlyWhatTheRootOwns) {
    WriterFixture f;
    // P2 moves to the other root, so Root no longer owns it although it was made with Root as
    // owner.
    f.root->RemoveComponent(f.other);
    SecondRoot()->InsertComponent(f.other);
    const QByteArray text = WriteComponentToText(f.root.get());
    EXPECT_FALSE(text.contains("P2"));
    // Detached and freed here, because SecondRoot outlives the test and would otherwise keep it.
    SecondRoot()->RemoveComponent(f.other);
    delete f.other;
}

TEST(FormWriter, WritesWhatTheReaderReadsBackTheSame) {
    // The reader creates parts by class name, so the classes must be registered before reading.
    RegisterPartClasses();
    WriterFixture f;
    // The values cover a string with a character beyond Latin-1, a set, a sibling reference, 40
    // binary bytes, a handler, items with a width and a negative order number, and the root's own
    // Caption and Active.
    f.part->SetCaption(QString(70, 'a') + u"\u0151"_qs);
    f.part->SetAnchors({TPartAnchor::pkRight});
    f.part->SetBuddy(f.other);
    f.part->Data = QByteArray(40, '\x7f');
    SetMethodProp(f.other, "OnClick", f.root.get(), "Clicked");
    static_cast<TPartItem*>(f.other->Items()->Add())->SetWidth(3);
    f.other->Items()->Add()->SetOrderNumber(-1);
    f.root->SetCaption("Root's");
    f.root->SetActive(f.other);
    const QByteArray first = WriteComponentToText(f.root.get());

    TPartRoot fresh(nullptr);
    ReadComponentFromText(first, &fresh);
    // Comparing the second write with the first, rather than with fixed text, checks that reading
    // restores every line the writer emits.
    EXPECT_EQ(WriteComponentToText(&fresh), first);
}

}  // namespace
