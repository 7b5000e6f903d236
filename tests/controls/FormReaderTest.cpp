#include "forms/FormReader.h"
#include "tests/controls/QtPrinting.h"
#include "tests/controls/ReaderStandIns.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Wraps property lines in a block for a TPart named P1 inside the root, so that a case only has to
// give the lines.
QByteArray PartText(const QByteArray& lines) {
    return "object Root: TPartRoot\n object P1: TPart\n" + lines + "\n end\nend\n";
}

// Turns success and failure into one string, so a single expectation covers both. Only Exception
// is caught; anything else escapes and fails the test.
QString ReadError(const QByteArray& text, TComponent* root) {
    try {
        ReadComponentFromText(text, root);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no error";
}

class FormReader : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterPartClasses();
        // The log is global and outlives each test. Without clearing it, notifications from
        // earlier tests would show up in the order checks.
        LoadedLog().clear();
    }

    TPart* Part(const QString& name) const {
        // dynamic_cast yields null both for a missing name and for a component of another class,
        // which the failure tests rely on.
        return dynamic_cast<TPart*>(root->FindComponent(name));
    }

    std::unique_ptr<TPartRoot> root = std::make_unique<TPartRoot>(nullptr);
};

struct ValueCase {
    const char* line;
    const char* property;
    // Compared through ToString, so an int expectation matches a property that reads back as the
    // same text.
    Variant expected;  // read back with strings preferred
};

class ReaderValue : public FormReader, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ReaderValue, ConvertsByThePropertyType) {
    ReadComponentFromText(PartText(GetParam().line), root.get());
    EXPECT_EQ(GetPropValue(Part("P1"), GetParam().property).ToString(),
              GetParam().expected.ToString());
}

// Property names ignore case ("left"), and so do enumeration names (PACLIENT reads as paClient).
// Sets print without spaces, and an empty set reads as []. 4294967295 is stored in the 32-bit
// Color as -1. Character codes and + join string pieces. An integer given to a float property
// becomes 3.0. The Value property takes either a string or an integer, and Big keeps a value
// beyond 32 bits.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ReaderValue,
    ::testing::Values(ValueCase{"Left = -42", "Left", -42}, ValueCase{"left = 7", "Left", 7},
                      ValueCase{"Visible = False", "Visible", "False"},
                      ValueCase{"Align = PACLIENT", "Align", "paClient"},
                      ValueCase{"Anchors = [pkRight, pkBottom]", "Anchors", "[pkRight,pkBottom]"},
                      ValueCase{"Anchors = [ ]", "Anchors", "[]"},
                      ValueCase{"Color = clBtnFace", "Color", -16777201},
                      ValueCase{"Color = 255", "Color", 255},
                      ValueCase{"Color = 4294967295", "Color", -1},
                      ValueCase{"Caption = 'M'#233'gsem'", "Caption", "M\u00e9gsem"},
                      ValueCase{"Caption = 'It'#39's' + ' ok'", "Caption", "It's ok"},
                      ValueCase{"Accel = 'x'", "Accel", "x"}, ValueCase{"Accel = ''", "Accel", ""},
                      ValueCase{"Time = 0.25", "Time", 0.25}, ValueCase{"Time = 3", "Time", 3.0},
                      ValueCase{"Value = 'abc'", "Value", "abc"},
                      ValueCase{"Value = 12", "Value", 12},
                      ValueCase{"Big = 5000000000", "Big", qint64(5000000000)}));

struct ErrorCase {
    const char* line;
    const char* message;
};

class ReaderLineError : public FormReader, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ReaderLineError, IsWrappedWithTheLineItFailedOn) {
    EXPECT_EQ(ReadError(PartText(GetParam().line), root.get()), GetParam().message);
    // The component whose block failed is not left behind in the root.
    EXPECT_EQ(Part("P1"), nullptr) << "the failing component is freed";
}

// Integer properties reject strings, values beyond 32 bits and fractions. Time rejects numbers
// with a letter suffix. A path that steps through a plain value (Left) or a component reference
// (Buddy) is an invalid path, while an unknown step names itself in the message. Errors inside a
// collection item name the item's class, because the item has no component name.
INSTANTIATE_TEST_SUITE_P(
    Failures, ReaderLineError,
    ::testing::Values(
        ErrorCase{"Left = 'x'", "Error reading P1.Left: Invalid property value"},
        ErrorCase{"Left = 5000000000", "Error reading P1.Left: Invalid property value"},
        ErrorCase{"Left = 1.5", "Error reading P1.Left: Invalid property value"},
        ErrorCase{"Visible = 1", "Error reading P1.Visible: Invalid property value"},
        ErrorCase{"Align = paMiddle", "Error reading P1.Align: Invalid property value"},
        ErrorCase{"Anchors = [pkLeft, pkMiddle]",
                  "Error reading P1.Anchors: Invalid property value"},
        ErrorCase{"Color = clNoSuchColour", "Error reading P1.Color: Invalid property value"},
        ErrorCase{"Accel = 'xy'", "Error reading P1.Accel: Invalid property value"},
        ErrorCase{"Time = 0.5s", "Error reading P1.Time: Invalid property value"},
        ErrorCase{"Time = 5000c", "Error reading P1.Time: Invalid property value"},
        ErrorCase{"Time = 0.5d", "Error reading P1.Time: Invalid property value"},
        ErrorCase{"Caption = 5", "Error reading P1.Caption: Invalid property value"},
        ErrorCase{"Validate = True", "Error reading P1.Validate: Property is read-only"},
        ErrorCase{"Nothing = 1", "Error reading P1.Nothing: Property Nothing does not exist"},
        ErrorCase{"Font.Depth = 1", "Error reading P1.Font.Depth: Property Depth does not exist"},
        ErrorCase{"Nowhere.Height = 1",
                  "Error reading P1.Nowhere.Height: Property Nowhere does not exist"},
        ErrorCase{"Left.Height = 1", "Error reading P1.Left.Height: Invalid property path"},
        ErrorCase{"Buddy.Left = 1", "Error reading P1.Buddy.Left: Invalid property path"},
        ErrorCase{"Font = 5", "Error reading P1.Font: Invalid property value"},
        ErrorCase{"OnClick = NoSuchHandler", "Error reading P1.OnClick: Invalid property value"},
        ErrorCase{"OnClick = Resized", "Error reading P1.OnClick: Invalid property value"},
        ErrorCase{"Items = < item Depth = 1 end >",
                  "Error reading TPartItem.Depth: Property Depth does not exist"},
        ErrorCase{"Data = 'text'", "Error reading P1.Data: Invalid property value"}));

TEST_F(FormReader, AppliesSubObjectLinesAndLinesOfTheClassItself) {
    // Spaces are allowed around the dot of a sub-object path. Data's braces hold hex digits, read
    // two per byte.
    ReadComponentFromText(PartText("Font.Height = -13\nFont . Name = 'Arial'\nData = {0A0B}"),
                          root.get());
    EXPECT_EQ(Part("P1")->Font()->Height(), -13);
    EXPECT_EQ(Part("P1")->Font()->Name(), "Arial");
    EXPECT_EQ(Part("P1")->Data, QByteArray("\x0A\x0B"));
}

TEST_F(FormReader, ACollectionWithItemsReplacesTheItemsAndAnEmptyOneKeepsThem) {
    // The first list creates three items and the second replaces them with two. The empty third
    // list leaves those two in place. The second item has no Width line, so it keeps the width a
    // new item starts with, expected to be 50.
    ReadComponentFromText(PartText("Items = < item end item end item end >\n"
                                   "Items = <\n item [4]\n Width = 10\n end\n item\n end>\n"
                                   "Items = <>"),
                          root.get());
    TCollection* items = Part("P1")->Items();
    ASSERT_EQ(items->Count(), 2);
    EXPECT_EQ(static_cast<TPartItem*>(items->Items(0))->Width(), 10);
    EXPECT_EQ(static_cast<TPartItem*>(items->Items(1))->Width(), 50);
    // The bracketed [4] does not move the item; it is only stored.
    EXPECT_EQ(items->Items(0)->OrderNumber(), 4) << "kept for writing back";
    EXPECT_EQ(items->Items(1)->OrderNumber(), std::nullopt);
}

TEST_F(FormReader, ResolvesReferencesOnceTheWholeTextIsRead) {
    // Active names P2 before P2's block is read, and P1 refers to it in lower case. These only
    // work if references wait until the end of the text. Owner names the root itself. An unknown
    // name leaves the reference null instead of failing the read.
    ReadComponentFromText(
        "object Root: TPartRoot\n Active = P2\n"
        " object P1: TPart\n  Buddy = p2\n end\n"
        " object P2: TPart\n  Buddy = Owner\n end\n"
        " object P3: TPart\n  Buddy = NoSuchPart\n end\nend\n",
        root.get());
    EXPECT_EQ(root->Active(), Part("P2"));
    EXPECT_EQ(Part("P1")->Buddy(), Part("P2"));
    EXPECT_EQ(Part("P2")->Buddy(), root.get());
    EXPECT_EQ(Part("P3")->Buddy(), nullptr);
}

TEST_F(FormReader, BindsEventsToTheWindowsPublishedMethodsIgnoringCase) {
    ReadComponentFromText(PartText("OnClick = CLICKED"), root.get());
    // Calling the bound handler must reach the root's method with P1 as sender, which the root
    // records in Clicks.
    Part("P1")->FOnClick(Part("P1"));
    ASSERT_EQ(root->Clicks.size(), 1);
    EXPECT_EQ(root->Clicks.first(), Part("P1"));
    EXPECT_EQ(MethodName(GetMethodProp(Part("P1"), "OnClick")), "Clicked");
}

struct ClassCase {
    const char* header;
    const char* message;
};

class ReaderClass : public FormReader, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(ReaderClass, FindsTheClassAmongFieldsThenTheRegistry) {
    const QByteArray text =
        QByteArray("object Root: TPartRoot\n") + GetParam().header + "\nend\nend";
    EXPECT_EQ(ReadError(text, root.get()), GetParam().message);
}

// A lower-case class name is found, and a block may omit the component name. TNoSuchPart,
// TLoosePart and TPersistent are all expected to be reported as not found.
INSTANTIATE_TEST_SUITE_P(
    Lookups, ReaderClass,
    ::testing::Values(ClassCase{"object P1: tpart", "no error"},
                      ClassCase{"object TPart", "no error"},
                      ClassCase{"object Extra: TSpecialPart", "no error"},
                      ClassCase{"object C1: TComponent", "no error"},
                      ClassCase{"object P1: TNoSuchPart", "Class TNoSuchPart not found"},
                      ClassCase{"object P1: TLoosePart", "Class TLoosePart not found"},
                      ClassCase{"object P1: TPersistent", "Class TPersistent not found"}));

TEST_F(FormReader, FillsThePublishedFieldOfTheName) {
    ReadComponentFromText("object Root: TPartRoot\n object Special: TSpecialPart\n end\nend",
                          root.get());
    // The component named Special is stored in the root's matching field.
    EXPECT_EQ(root->special, root->FindComponent("Special"));
    EXPECT_NE(root->special, nullptr);
}

TEST_F(FormReader, AFailingBlockLeavesNoPublishedFieldPointingAtIt) {
    EXPECT_EQ(ReadError("object Root: TPartRoot\n object Special: TSpecialPart\n  Left = 'x'\n"
                        " end\nend",
                        root.get()),
              "Error reading Special.Left: Invalid property value");
    EXPECT_EQ(root->FindComponent("Special"), nullptr);
    // Once the failing block is freed, the field is expected to be null rather than pointing at
    // freed memory.
    EXPECT_EQ(root->special, nullptr);
}

TEST_F(FormReader, ADuplicateNameFailsOnTheSecondBlockAndTheFirstStays) {
    const QByteArray text =
        "object Root: TPartRoot\n Caption = 'read'\n object P1: TPart\n Left = 1\n end\n"
        " object p1: TPart\n Left = 2\n end\n object P3: TPart\n end\nend\n";
    EXPECT_EQ(ReadError(text, root.get()), "A component named p1 already exists");
    EXPECT_EQ(root->ComponentCount(), 1);
    EXPECT_EQ(Part("P1")->Left(), 1);
    // The root's own lines read before the failure are kept; only loading state and notifications
    // are rolled back.
    EXPECT_EQ(root->Caption(), "read");
    EXPECT_FALSE(root->IsLoading());
    EXPECT_FALSE(Part("P1")->IsLoading());
    EXPECT_TRUE(LoadedLog().isEmpty()) << "no end-of-loading notification after a failure";
}

TEST_F(FormReader, AComponentStillInTheWindowBlocksItsName) {
    auto* old = new TPart(root.get());
    old->SetName("P1");
    EXPECT_EQ(ReadError(PartText(""), root.get()), "A component named P1 already exists");
    EXPECT_EQ(root->ComponentCount(), 1);
}

TEST_F(FormReader, ATextThatDoesNotParseChangesNothing) {
    root->SetName("Before");
    EXPECT_EQ(ReadError("object Root: TPartRoot\n Caption = 'x'\n", root.get()),
              "Identifier expected on line 3");
    EXPECT_EQ(root->Name(), "Before");
    EXPECT_EQ(root->Caption(), "");
}

TEST_F(FormReader, NotifiesTheWindowFirstThenEachComponentAfterThoseInsideIt) {
    ReadComponentFromText(
        "object Root: TPartRoot\n object P1: TPart\n  object P2: TPart\n   object P3: TPart\n"
        "   end\n  end\n end\n object P4: TPart\n end\nend\n",
        root.get());
    // Post-order: the root is notified first. P1 is notified only after P2, and P2 only after P3,
    // because each follows the components inside it. P4, a later sibling, comes last.
    EXPECT_EQ(LoadedLog(), QStringList({"Root", "P3", "P2", "P1", "P4"}));
    for (int i = 0; i < root->ComponentCount(); ++i)
        EXPECT_FALSE(root->Components(i)->IsLoading());
    EXPECT_FALSE(root->IsLoading());
}

struct RootNameCase {
    const char* windowName;
    const char* storedName;
    const char* result;
};

class ReaderRootName : public FormReader, public ::testing::WithParamInterface<RootNameCase> {};

TEST_P(ReaderRootName, IsMadeUniqueWithACounter) {
    root->SetName(GetParam().windowName);
    ReadComponentFromText(QByteArray("object ") + GetParam().storedName + ": TPartRoot\nend",
                          root.get());
    EXPECT_EQ(root->Name(), GetParam().result);
}

// A stored name that matches the window's current name, ignoring case, gets _1 appended, so
// frmClientMain_1 becomes frmClientMain_1_1. A stored name that differs is kept. An unnamed window
// takes the stored name as it is.
INSTANTIATE_TEST_SUITE_P(
    Names, ReaderRootName,
    ::testing::Values(RootNameCase{"frmClientMain", "frmClientMain", "frmClientMain_1"},
                      RootNameCase{"FRMCLIENTMAIN", "frmClientMain", "frmClientMain_1"},
                      RootNameCase{"frmClientMain", "frmClientMain_1", "frmClientMain_1"},
                      RootNameCase{"frmClientMain_1", "frmClientMain_1", "frmClientMain_1_1"},
                      RootNameCase{"", "frmClientMain", "frmClientMain"}));

}  // namespace
