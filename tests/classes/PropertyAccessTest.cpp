/*
 * Exercises the by-name property layer on TStandIn. SetPropValue and GetPropValue convert between
 * Variant and each published kind, and FindProperty and GetPropInfo expose type information. The
 * object and method entry points handle sub-objects, component references and events. Property
 * names are looked up ignoring case. Reading back with strings preferred gives enumeration, set
 * and ident names rather than numbers. Each refusal raises EPropertyError, whose message the tests
 * check.
 */
#include "tests/classes/StandIns.h"

#include "platform/rtl/SysUtils.h"

#include "tests/support/MessageOf.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct ByNameCase {
    const char* property;
    Variant written;
    Variant readBack;  // with strings preferred
};

class PropertyByName : public ::testing::TestWithParam<ByNameCase> {};

// Both sides are compared as strings, so a Variant 17 and a string "17" count as equal.
TEST_P(PropertyByName, WritesAndReadsWithStringsPreferred) {
    TStandIn obj(nullptr);
    SetPropValue(&obj, GetParam().property, GetParam().written);
    EXPECT_EQ(GetPropValue(&obj, GetParam().property).ToString(), GetParam().readBack.ToString());
}

// Sets read back in member order whatever order they were written in, so akTop,akLeft reads as
// akLeft,akTop. An integer written to a set is a bit mask: 5 has bits 0 and 2, giving akLeft and
// akRight. An integer written to Align picks the member by position, so 1 is saTop. Color accepts
// names from StandInColorIdents in any case and reads back as the integer. 42 written to
// PasswordChar is the code of '*'.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, PropertyByName,
    ::testing::Values(
        ByNameCase{"Left", 42, 42}, ByNameCase{"left", "17", 17},
        ByNameCase{"Visible", "False", "False"}, ByNameCase{"Visible", true, "True"},
        ByNameCase{"Visible", "true", "True"}, ByNameCase{"Align", "saClient", "saClient"},
        ByNameCase{"Align", 1, "saTop"}, ByNameCase{"Anchors", "[akTop,akLeft]", "[akLeft,akTop]"},
        ByNameCase{"Anchors", "[]", "[]"}, ByNameCase{"Color", "clBtnFace", -16777201},
        ByNameCase{"Caption", "M\u00f3dos\u00edt", "M\u00f3dos\u00edt"},
        ByNameCase{"Caption", 12, "12"}, ByNameCase{"PasswordChar", "*", "*"},
        ByNameCase{"PasswordChar", "", ""}, ByNameCase{"Time", 0.5, 0.5},
        ByNameCase{"Value", Variant::Null(), ""}, ByNameCase{"Visible", false, "False"},
        ByNameCase{"VISIBLE", 0, "False"}, ByNameCase{"Align", "SACLIENT", "saClient"},
        ByNameCase{"Anchors", "akRight, akBottom", "[akRight,akBottom]"},
        ByNameCase{"Anchors", 5, "[akLeft,akRight]"}, ByNameCase{"Color", "clbtnface", -16777201},
        ByNameCase{"Color", "-5", -5}, ByNameCase{"Caption", true, "True"},
        ByNameCase{"Caption", Variant::Null(), ""}, ByNameCase{"PasswordChar", 42, "*"},
        ByNameCase{"Value", "abc", "abc"}));

struct BadValueCase {
    const char* property;
    Variant value;
    const char* message;
};

class PropertyRefused : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(PropertyRefused, WithItsMessage) {
    TStandIn obj(nullptr);
    EXPECT_EQ(MessageOf<EPropertyError>(
                  [&] { SetPropValue(&obj, GetParam().property, GetParam().value); }),
              GetParam().message);
}

// Align 3 lies past the last of its three members, 0 to 2. Buddy and OnClick refuse a plain string
// here; they take values through SetObjectProp and SetMethodProp. Validate has only a getter.
INSTANTIATE_TEST_SUITE_P(
    Messages, PropertyRefused,
    ::testing::Values(BadValueCase{"Missing", 1, "Property Missing does not exist"},
                      BadValueCase{"Validate", true, "Property is read-only"},
                      BadValueCase{"Align", "alClient", "Invalid property value"},
                      BadValueCase{"Anchors", "[akNowhere]", "Invalid property value"},
                      BadValueCase{"Visible", "Yes", "Invalid property value"},
                      BadValueCase{"Left", "x", "Invalid property value"},
                      BadValueCase{"Color", "clNoSuchColour", "Invalid property value"},
                      BadValueCase{"PasswordChar", "**", "Invalid property value"},
                      BadValueCase{"Align", 3, "Invalid property value"},
                      BadValueCase{"Time", "soon", "Invalid property value"},
                      BadValueCase{"Buddy", "Other", "Invalid property value"},
                      BadValueCase{"OnClick", "Clicked", "Invalid property value"},
                      BadValueCase{"Font", Variant::Null(), "Invalid property value"}));

// Without strings preferred, an enumeration reads as its ordinal and a set as its bit mask.
// saClient is 2, and the default anchors akLeft and akTop give bits 0 and 1, which is 3.
TEST(PropertyAccess, RawValuesWithoutStringsPreferred) {
    TStandIn obj(nullptr);
    SetPropValue(&obj, "Align", "saClient");
    EXPECT_EQ(GetPropValue(&obj, "Align", false), Variant(2));
    EXPECT_EQ(GetPropValue(&obj, "Visible", false), Variant(true));
    EXPECT_EQ(GetPropValue(&obj, "Anchors", false).ToInt64(), 3);
}

struct TypeCase {
    const char* property;
    TTypeKind kind;
    const char* typeName;
};

class PropertyType : public ::testing::TestWithParam<TypeCase> {};

// Kind and Name come from the getter's return type. Color's getter returns TStandInColor, so its
// kind is Integer but its name is the type's own, and QChar maps to Char.
TEST_P(PropertyType, ComesFromTheGetter) {
    const TPropInfo* prop = TStandIn::StaticClass().FindProperty(GetParam().property);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->Type->Kind, GetParam().kind);
    EXPECT_EQ(prop->Type->Name, GetParam().typeName);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, PropertyType,
    ::testing::Values(TypeCase{"Left", TTypeKind::Integer, "Integer"},
                      TypeCase{"Visible", TTypeKind::Enumeration, "Boolean"},
                      TypeCase{"Align", TTypeKind::Enumeration, "TStandInAlign"},
                      TypeCase{"Anchors", TTypeKind::Set, "set of TStandInAnchor"},
                      TypeCase{"Color", TTypeKind::Integer, "TStandInColor"},
                      TypeCase{"Caption", TTypeKind::String, "string"},
                      TypeCase{"PasswordChar", TTypeKind::Char, "Char"},
                      TypeCase{"Time", TTypeKind::Float, "Double"},
                      TypeCase{"Value", TTypeKind::Variant, "Variant"},
                      TypeCase{"OnClick", TTypeKind::Method, "TMethod"}));

// SetToString takes a raw mask: 0b1010 has bits 1 and 3, giving akTop and akBottom, with no
// brackets when the second argument is false. IntToIdent gives nullopt for a value missing from
// the ident table, such as 7.
TEST(PropertyAccess, TypeInformationNamesMembersAndValues) {
    const TTypeInfo& align = *TStandIn::StaticClass().FindProperty("Align")->Type;
    EXPECT_EQ(align.EnumNames, QStringList({"saNone", "saTop", "saClient"}));
    EXPECT_EQ(align.EnumValue("satop"), 1);
    const TTypeInfo& anchors = *TStandIn::StaticClass().FindProperty("Anchors")->Type;
    EXPECT_EQ(anchors.ElementType->EnumNames.size(), 4);
    EXPECT_EQ(anchors.SetToString(0b1010, false), "akTop,akBottom");
    const TTypeInfo& color = *TStandIn::StaticClass().FindProperty("Color")->Type;
    EXPECT_EQ(color.IntToIdent(-16777201), "clBtnFace");
    EXPECT_EQ(color.IntToIdent(7), std::nullopt);
    EXPECT_EQ(color.IdentToInt("CLBLACK"), 0);
    const TTypeInfo& font = *TStandIn::StaticClass().FindProperty("Font")->Type;
    EXPECT_EQ(font.Kind, TTypeKind::Class);
    EXPECT_EQ(font.ClassType(), &TStandInFont::StaticClass());
}

// A null Variant clears both a component reference and a bound handler through SetPropValue,
// although both refuse a string.
TEST(PropertyAccess, ReferencesAndEventsAreClearedByNull) {
    TComponent owner(nullptr);
    auto* a = new TStandIn(&owner);
    auto* b = new TStandIn(&owner);
    a->SetBuddy(b);
    SetMethodProp(a, "OnClick", b, "Clicked");
    SetPropValue(a, "Buddy", Variant::Null());
    SetPropValue(a, "OnClick", Variant::Null());
    EXPECT_EQ(a->Buddy(), nullptr);
    EXPECT_FALSE(GetMethodProp(a, "OnClick").Assigned());
}

TEST(PropertyAccess, EveryEntryPointNamesAMissingProperty) {
    TStandIn obj(nullptr);
    // Every get and set entry point, for plain, object and method properties, reports a missing
    // name the same way.
    const std::vector<std::function<void()>> calls{
        [&] { GetPropValue(&obj, "KeyField"); },
        [&] { SetPropValue(&obj, "KeyField", "x"); },
        [&] { GetObjectProp(&obj, "KeyField"); },
        [&] { SetObjectProp(&obj, "KeyField", nullptr); },
        [&] { GetMethodProp(&obj, "KeyField"); },
        [&] { SetMethodProp(&obj, "KeyField", &obj, "Clicked"); }};
    for (const auto& call : calls)
        EXPECT_EQ(MessageOf<EPropertyError>(call), "Property KeyField does not exist");
}

TEST(PropertyAccess, ReadingAMissingPropertyNamesIt) {
    TStandIn obj(nullptr);
    EXPECT_EQ(MessageOf<EPropertyError>([&] { GetPropValue(&obj, "KeyField"); }),
              "Property KeyField does not exist");
}

// TStandInChild registers Left again, this time with a default. Left stays at TStandIn's position,
// and only Extra, which is new to the child, is appended. The base class's Left still has no
// default.
TEST(PropertyAccess, RepublishedPropertyKeepsItsPlace) {
    QStringList names;
    for (const TPropInfo* p : TStandInChild::StaticClass().Properties())
        names.append(p->Name);
    EXPECT_EQ(names, QStringList({"Name", "Tag", "Left", "Visible", "Align", "Anchors", "Color",
                                  "Caption", "PasswordChar", "Time", "Value", "Validate", "Font",
                                  "Buddy", "OnClick", "Extra"}));
    EXPECT_FALSE(TStandIn::StaticClass().FindProperty("Left")->Default.has_value());
    EXPECT_EQ(TStandInChild::StaticClass().FindProperty("Left")->Default, 0);
}

// IsStoredFor is asked per object. Value is marked NotStored at registration, Visible's
// Default(true) is kept as 1, and Validate has no setter, so it is not writable.
TEST(PropertyAccess, StoredConditionsAndDefaults) {
    TStandIn obj(nullptr);
    EXPECT_FALSE(GetPropInfo(&obj, "Name")->IsStoredFor(&obj));
    EXPECT_FALSE(GetPropInfo(&obj, "Value")->IsStoredFor(&obj));
    EXPECT_TRUE(GetPropInfo(&obj, "Caption")->IsStoredFor(&obj));
    EXPECT_EQ(GetPropInfo(&obj, "Visible")->Default, 1);
    EXPECT_FALSE(GetPropInfo(&obj, "Validate")->IsWritable());
}

TEST(PropertyAccess, SubObjectAndComponentReference) {
    TComponent owner(nullptr);
    auto* a = new TStandIn(&owner);
    auto* b = new TStandIn(&owner);
    b->SetName("Other");
    // GetObjectProp returns the owned sub-object itself, so setting Height on it changes a's font.
    auto* font = dynamic_cast<TStandInFont*>(GetObjectProp(a, "Font"));
    ASSERT_NE(font, nullptr);
    SetPropValue(font, "Height", -13);
    EXPECT_EQ(a->Font()->Height(), -13);
    SetObjectProp(a, "Buddy", b);
    // A component reference reads back as the name of the component it refers to.
    EXPECT_EQ(GetPropValue(a, "Buddy").ToString(), "Other");
    // The font is not a TStandIn, so it is refused as a Buddy.
    EXPECT_EQ(MessageOf<EPropertyError>([&] { SetObjectProp(a, "Buddy", font); }),
              "Invalid property value");
}

TEST(PropertyAccess, EventsBindToPublishedMethodsByName) {
    TStandIn receiver(nullptr);
    TStandIn sender(nullptr);
    // The method name is looked up ignoring case, and receiver becomes the handler's Data.
    // MethodName reports the registered spelling, Clicked.
    SetMethodProp(&sender, "OnClick", &receiver, "clicked");
    sender.FOnClick(&sender);
    ASSERT_EQ(receiver.Clicks.size(), 1);
    EXPECT_EQ(receiver.Clicks.first(), &sender);
    EXPECT_EQ(MethodName(GetMethodProp(&sender, "OnClick")), "Clicked");
    EXPECT_EQ(GetMethodProp(&sender, "OnClick").Data, &receiver);

    EXPECT_EQ(
        MessageOf<EPropertyError>([&] { SetMethodProp(&sender, "OnClick", &receiver, "Nothing"); }),
        "Invalid property value");
    EXPECT_EQ(MessageOf<EPropertyError>(
                  [&] { SetMethodProp(&sender, "OnClick", &receiver, "KeyPressed"); }),
              "Invalid property value");  // another handler signature
    // A refused binding leaves the previous handler in place.
    EXPECT_EQ(MethodName(GetMethodProp(&sender, "OnClick")), "Clicked");

    // A lambda assigned straight to the field is anonymous and has no published name.
    sender.FOnClick = TNotifyEvent([](TObject*) {});
    EXPECT_TRUE(GetMethodProp(&sender, "OnClick").Anonymous);
    EXPECT_TRUE(MethodName(GetMethodProp(&sender, "OnClick")).isEmpty());
    // A null object with an empty method name unbinds the event.
    SetMethodProp(&sender, "OnClick", nullptr, QString());
    EXPECT_FALSE(GetMethodProp(&sender, "OnClick").Assigned());
}

TEST(PropertyAccess, ConversionsFollowTheProcessDecimalSeparator) {
    // The guard sets the process decimal separator to a comma for this scope, so the float
    // conversion then refuses a point.
    TDecimalSeparatorGuard comma(',');
    TStandIn obj(nullptr);
    SetPropValue(&obj, "Time", "0,25");
    EXPECT_DOUBLE_EQ(obj.Time(), 0.25);
    EXPECT_EQ(MessageOf<EPropertyError>([&] { SetPropValue(&obj, "Time", "0.25"); }),
              "Invalid property value");
}

}  // namespace
