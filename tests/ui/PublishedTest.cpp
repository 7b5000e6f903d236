// Published properties of the windowing layer's classes: defaults, by-name round trips, and the
// lines that a stored design gets from them.

#include "UiStandIns.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/ui/Timer.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// FormShow counts its calls in Shown. It is registered by name so that SetMethodProp can bind
// OnShow to it.
class TDesignForm : public TForm {
    DV_CLASS(TDesignForm)
  public:
    using TForm::TForm;
    void FormShow(TObject*) { ++Shown; }
    int Shown = 0;
};

}  // namespace

DV_DEFINE_CLASS(TDesignForm, TForm) {
    c.Method("FormShow", &TDesignForm::FormShow);
}

namespace {

// The names of the lines that the writer's rules give: written when settable (or an object),
// stored, and not the default.
QStringList WrittenLines(const TPersistent* obj, const QString& prefix = QString()) {
    QStringList lines;
    for (const TPropInfo* prop : obj->ClassType().Properties()) {
        // Read-only properties and those whose stored check fails for this object give no line of
        // any kind.
        if (!prop->IsWritable() || !prop->IsStoredFor(obj))
            continue;
        const QString name = prefix + prop->Name;
        switch (prop->Type->Kind) {
            // A component reference is written by name only when the component has a Name. Any
            // other persistent value, such as Font, is expanded into its own lines under "Font.",
            // and anything else writes nothing.
            case TTypeKind::Class: {
                TObject* value = prop->GetObject(obj);
                if (auto* component = dynamic_cast<TComponent*>(value)) {
                    if (!component->Name().isEmpty())
                        lines << name;
                } else if (auto* sub = dynamic_cast<TPersistent*>(value)) {
                    lines << WrittenLines(sub, name + ".");
                }
                break;
            }
            case TTypeKind::Method:
                // An event is written only when its handler has a method name, as OnShow with
                // "FormShow" does.
                if (!MethodName(prop->GetMethod(obj)).isEmpty())
                    lines << name;
                break;
            case TTypeKind::String:
                if (!GetOrdOrRawProp(obj, *prop).ToString().isEmpty())
                    lines << name;
                break;
            case TTypeKind::Float:
                if (GetOrdOrRawProp(obj, *prop).ToDouble() != 0)
                    lines << name;
                break;
            // Ordinals and sets are compared with the property's Default, and a property with no
            // Default is always written. For example, with TabOrder's default of -1 a control
            // whose order reads 0 writes it.
            default: {
                const qint64 raw = GetOrdOrRawProp(obj, *prop).ToInt64();
                if (!prop->Default || *prop->Default != raw)
                    lines << name;
            }
        }
    }
    // DefineProperties is not const, hence the cast. Its lines come after all published lines and
    // appear only when HasData is set.
    QList<TExtraProperty> extras;
    const_cast<TPersistent*>(obj)->DefineProperties(extras);
    for (const TExtraProperty& extra : extras) {
        if (extra.HasData)
            lines << prefix + extra.Name;
    }
    return lines;
}

TEST(Published, StartingDesignWindowWritesExactlyItsLines) {
    TDesignForm form(nullptr);
    form.SetName("frmClientMain");
    auto* edit = new TStandInEdit(&form);
    edit->SetName("TKOVit1");
    edit->SetParent(&form);
    // SetBounds gives the four bounds lines. Show adds Visible, and the bound handler adds OnShow;
    // PixelsPerInch and TextHeight come last from the extra lines.
    form.SetBounds(200, 107, 544, 375);
    form.SetCaption("Dossiva Document Store");
    form.SetPosition(TPosition::poScreenCenter);
    SetMethodProp(&form, "OnShow", &form, "FormShow");
    form.Show();
    form.SetActiveControl(edit);

    EXPECT_EQ(WrittenLines(&form),
              QStringList({"Left", "Top", "Width", "Height", "ActiveControl", "Caption", "Color",
                           "Font.Charset", "Font.Color", "Font.Height", "Font.Name", "Font.Style",
                           "OldCreateOrder", "Position", "Visible", "OnShow", "PixelsPerInch",
                           "TextHeight"}));
    struct Case {
        const char* path;
        Variant value;
    };
    const Case cases[] = {{"Color", int(clBtnFace)},
                          {"Font.Charset", int(DEFAULT_CHARSET)},
                          {"Font.Color", int(clWindowText)},
                          {"Font.Height", -11},
                          {"Font.Name", "MS Sans Serif"},
                          {"Font.Style", "[]"},
                          {"OldCreateOrder", "False"},
                          {"Position", "poScreenCenter"},
                          {"Visible", "True"},
                          {"OnShow", "FormShow"},
                          {"ActiveControl", "TKOVit1"}};
    for (const Case& c : cases) {
        const QString path = c.path;
        // Font paths are read on form.Font() by their last part, so "Font.Height" reads "Height";
        // all other paths read on the form.
        const TObject* owner =
            path.startsWith("Font.") ? static_cast<TObject*>(form.Font()) : &form;
        EXPECT_EQ(GetPropValue(owner, path.section('.', -1)), c.value) << c.path;
    }
    // Show called the handler bound by name exactly once.
    EXPECT_EQ(form.Shown, 1);
    // The client area is 8 less than Width 544 and 27 less than Height 375.
    EXPECT_EQ(form.ClientWidth(), 536);
    EXPECT_EQ(form.ClientHeight(), 348);
}

// A form never shown and with no active control writes neither line.
TEST(Published, HiddenWindowWritesNoVisibleLine) {
    TForm form(nullptr);
    EXPECT_FALSE(WrittenLines(&form).contains("Visible"));
    EXPECT_FALSE(WrittenLines(&form).contains("ActiveControl"));
}

// There are exactly two extras, in order. Reading 120 and 16 back stores them in PixelsPerInch and
// StoredTextHeight rather than changing the screen or the font.
TEST(Published, WindowExtraLinesReadBack) {
    TForm form(nullptr);
    QList<TExtraProperty> extras;
    form.DefineProperties(extras);
    ASSERT_EQ(extras.size(), 2);
    EXPECT_EQ(extras[0].Name, "PixelsPerInch");
    EXPECT_EQ(extras[0].WriteValue(), Variant(Screen->PixelsPerInch()));
    EXPECT_EQ(extras[1].Name, "TextHeight");
    EXPECT_EQ(extras[1].WriteValue(), Variant(form.TextHeight()));
    extras[0].ReadValue(120);
    extras[1].ReadValue(16);
    EXPECT_EQ(form.PixelsPerInch(), 120);
    EXPECT_EQ(form.StoredTextHeight(), 16);
}

// A new timer writes nothing. Left and Top follow Enabled and Interval, and setting the top back
// to 0 drops only the Top line.
TEST(Published, TimerWritesItsPlaceAfterItsProperties) {
    TForm form(nullptr);
    auto* timer = new TTimer(&form);
    timer->SetName("HintTime");
    EXPECT_EQ(WrittenLines(timer), QStringList());
    timer->SetEnabled(false);
    timer->SetInterval(3000);
    timer->SetDesignLeft(380);
    timer->SetDesignTop(35);
    EXPECT_EQ(WrittenLines(timer), QStringList({"Enabled", "Interval", "Left", "Top"}));
    timer->SetDesignTop(0);
    EXPECT_EQ(WrittenLines(timer), QStringList({"Enabled", "Interval", "Left"}));
}

TEST(Published, ControlsWriteNoDesignPlaceLines) {
    TForm form(nullptr);
    TStandInEdit edit(&form);
    QList<TExtraProperty> extras;
    edit.DefineProperties(extras);
    EXPECT_TRUE(extras.isEmpty());
}

// An edit parented to the form follows its font and stores no font lines. Changing the height ends
// that and makes the font stored.
TEST(Published, FontFollowingTheParentIsNotStored) {
    TForm form(nullptr);
    auto* edit = new TStandInEdit(&form);
    edit->SetParent(&form);
    EXPECT_FALSE(WrittenLines(edit).contains("Font.Height"));
    edit->Font()->SetHeight(-13);
    EXPECT_FALSE(edit->ParentFont());
    EXPECT_TRUE(edit->IsFontStored());
}

// Defaults read by name, then a new value written and read back by name.
TEST(Published, DefaultsAndRoundTrips) {
    TForm form(nullptr);
    auto* timer = new TTimer(&form);
    auto* popup = new TPopupMenu(&form);
    auto* item = new TMenuItem(&form);
    auto* module = TComponent::Create<TDataModule>(nullptr);
    // TComponentPtr takes the ownerless module, which no form owns.
    TComponentPtr<TDataModule> moduleOwner(module);
    struct Case {
        TObject* object;
        const char* name;
        Variant initial;
        Variant changed;
    };
    const Case cases[] = {
        {&form, "Left", 0, 15},
        {&form, "Width", 320, 400},
        {&form, "Caption", "", "Keresési lista"},
        {&form, "Color", int(clBtnFace), int(clWindow)},
        {&form, "Position", "poDesigned", "poOwnerFormCenter"},
        {&form, "BorderStyle", "bsSizeable", "bsSizeToolWin"},
        {&form, "BorderIcons", "[biSystemMenu,biMinimize,biMaximize]", "[biMinimize,biMaximize]"},
        {&form, "KeyPreview", "False", "True"},
        {&form, "OldCreateOrder", "False", "True"},
        {&form, "Visible", "False", "True"},
        {&form, "Enabled", "True", "False"},
        {&form, "ShowHint", "False", "True"},
        {&form, "Hint", "", "Súgó"},
        {&form, "Cursor", int(crDefault), int(crHourGlass)},
        {&form, "Align", "alNone", "alClient"},
        {&form, "Anchors", "[akLeft,akTop]", "[akLeft,akTop,akRight]"},
        {&form, "ClientWidth", 392, 500},  // Width 400 less the frame
        {form.Font(), "Charset", int(DEFAULT_CHARSET), int(EASTEUROPE_CHARSET)},
        {form.Font(), "Color", int(clWindowText), int(clRed)},
        {form.Font(), "Height", -11, -14},
        {form.Font(), "Size", 11, 8},
        {form.Font(), "Name", "MS Sans Serif", "Tahoma"},
        {form.Font(), "Style", "[]", "[fsBold,fsItalic]"},
        {form.Constraints(), "MinWidth", 0, 140},
        {form.Constraints(), "MaxHeight", 0, 600},
        {timer, "Enabled", "True", "False"},
        {timer, "Interval", 1000, 3000},
        {popup, "AutoPopup", "True", "False"},
        {item, "Caption", "", "Törlés"},
        {item, "Enabled", "True", "False"},
        {item, "Checked", "False", "True"},
        {module, "OldCreateOrder", "False", "True"},
    };
    for (const Case& c : cases) {
        const QString what = c.object->ClassName() + "." + c.name;
        if (QString(c.name) != "Size") {
            EXPECT_EQ(GetPropValue(c.object, c.name), c.initial) << what.toStdString();
        }
        SetPropValue(c.object, c.name, c.changed);
        EXPECT_EQ(GetPropValue(c.object, c.name), c.changed) << what.toStdString();
    }
}

// Modal results map both ways: 1 to "mrOk" and "mrCancel" to 2, and mrYesToAll is 10.
TEST(Published, ModalResultNamesAndNumbers) {
    const TTypeInfo& type = TypeInfoOf<TModalResult>();
    EXPECT_EQ(type.IntToIdent(1), "mrOk");
    EXPECT_EQ(type.IdentToInt("mrCancel"), 2);
    EXPECT_EQ(int(mrYesToAll), 10);
}

TEST(Published, ColourCharsetAndCursorNames) {
    struct Case {
        const TTypeInfo& type;
        int value;
        const char* name;
    };
    const Case cases[] = {{TypeInfoOf<TColor>(), int(0x8000000F), "clBtnFace"},
                          {TypeInfoOf<TColor>(), int(0x80000008), "clWindowText"},
                          {TypeInfoOf<TColor>(), int(0x80000005), "clWindow"},
                          {TypeInfoOf<TColor>(), 0x0000FF, "clRed"},
                          {TypeInfoOf<TColor>(), 0xFFFFFF, "clWhite"},
                          {TypeInfoOf<TFontCharset>(), 1, "DEFAULT_CHARSET"},
                          {TypeInfoOf<TFontCharset>(), 238, "EASTEUROPE_CHARSET"},
                          {TypeInfoOf<TCursor>(), 0, "crDefault"},
                          {TypeInfoOf<TCursor>(), -11, "crHourGlass"},
                          {TypeInfoOf<TCursor>(), -21, "crHandPoint"}};
    // Each case must map both ways, value to name and name to value. A colour with no name gives
    // an empty optional.
    for (const Case& c : cases) {
        EXPECT_EQ(c.type.IntToIdent(c.value), c.name);
        EXPECT_EQ(c.type.IdentToInt(c.name), c.value);
    }
    EXPECT_FALSE(TypeInfoOf<TColor>().IntToIdent(0x123456));
}

// The published list is checked in exact order, the first two before the bounds and the events
// last. TabOrder must carry a Default of -1.
TEST(Published, ControlPropsHelperPublishesInTheGivenOrder) {
    const TMetaClass& meta = TStandInEdit::StaticClass();
    QStringList names;
    for (const TPropInfo* p : meta.Properties())
        names << p->Name;
    EXPECT_EQ(names, QStringList({"Name", "Tag", "Left", "Top", "Width", "Height", "TabOrder",
                                  "Text", "OnEnter", "OnExit", "OnKeyDown"}));
    EXPECT_EQ(*meta.FindProperty("TabOrder")->Default, -1);
}

}  // namespace
