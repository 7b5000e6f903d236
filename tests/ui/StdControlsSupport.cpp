/*
 * Shared helpers for the UI tests. TShownWindow creates an ownerless form of a given client size,
 * shows it, and frees it when destroyed. WrittenLines lists the property paths an object would
 * write out: it skips unstored, method and default-valued properties, descends into writable
 * sub-objects, and adds extra defined properties that carry data. CentreOf gives a control's
 * middle point in its own coordinates.
 */
#include "StdControlsSupport.h"

TShownWindow::TShownWindow(int clientWidth, int clientHeight)
    : FForm(TComponent::Create<TForm>(nullptr)) {
    FForm->SetClientWidth(clientWidth);
    FForm->SetClientHeight(clientHeight);
    FForm->Show();
    // The result is ignored, so construction goes on even if the window never becomes active.
    // Tests that need activation assert it themselves.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(FForm->Widget());
}

TShownWindow::~TShownWindow() {
    FForm->Free();
}

namespace {

// Floats count as default at 0, strings when empty, and variants when unassigned. Every other kind
// must equal the declared Default, so a property without one is never default and always listed.
bool IsDefault(const TObject* object, const TPropInfo& prop) {
    const Variant raw = GetOrdOrRawProp(object, prop);
    switch (prop.Type->Kind) {
        case TTypeKind::Float:
            return raw.ToDouble() == 0;
        case TTypeKind::String:
            return raw.ToString().isEmpty();
        case TTypeKind::Variant:
            return raw.IsUnassigned();
        default:
            return prop.Default && *prop.Default == raw.ToInt64();
    }
}

}  // namespace

QStringList WrittenLines(TPersistent* object, const QString& prefix) {
    QStringList lines;
    for (const TPropInfo* prop : object->ClassType().Properties()) {
        if (!prop->IsStoredFor(object) || prop->Type->Kind == TTypeKind::Method)
            continue;
        const QString path = prefix + prop->Name;
        // A class-typed property is listed by its own path when it holds a named component or a
        // collection. Any other persistent value is walked with "path." as prefix, giving lines
        // such as "Font.Name", but only if the property is writable.
        if (prop->Type->Kind == TTypeKind::Class) {
            TObject* value = prop->GetObject(object);
            if (auto* component = dynamic_cast<TComponent*>(value)) {
                if (!component->Name().isEmpty())
                    lines << path;
            } else if (dynamic_cast<TCollection*>(value)) {
                lines << path;
            } else if (auto* sub = dynamic_cast<TPersistent*>(value); sub && prop->IsWritable()) {
                lines << WrittenLines(sub, path + ".");
            }
            continue;
        }
        if (prop->IsWritable() && !IsDefault(object, *prop))
            lines << path;
    }
    // Properties that the object defines beyond its published ones are listed only when they
    // report data.
    QList<TExtraProperty> extras;
    object->DefineProperties(extras);
    for (const TExtraProperty& extra : extras) {
        if (extra.HasData)
            lines << prefix + extra.Name;
    }
    return lines;
}

// Integer division rounds down, so a 75 × 25 control gives (37, 12).
QPoint CentreOf(const TControl* control) {
    return QPoint(control->Width() / 2, control->Height() / 2);
}
