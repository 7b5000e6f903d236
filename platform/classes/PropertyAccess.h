#pragma once

// Reaching published properties and methods by name: the one API that the form text reader and
// writer and both programs use. Names compare ignoring the case of ASCII letters. A name that
// the object's class does not publish raises EPropertyError "Property %s does not exist".

#include "platform/classes/Object.h"

#include <QString>

const TPropInfo* GetPropInfo(const TObject* obj, const QString& name);  // null when missing
const TPropInfo& RequirePropInfo(const TObject* obj, const QString& name);
bool IsPublishedProp(const TObject* obj, const QString& name);

// Strings preferred: Booleans and enumerations by name ("True", "alClient"), sets as
// "[akLeft,akTop]", a char as a one-character text, integers, floats, strings and Variants as
// they are; an object property gives its object's Name when it is a component, else Null; an
// event gives its handler's method name, or Null.
Variant GetPropValue(const TObject* obj, const QString& name, bool preferStrings = true);
// Converts by the property's type: Booleans and enumerations from names or ordinals, sets from
// "[a,b]" texts or bit masks, integers from numbers, named values or numeric texts, floats
// from numbers or texts, strings from any value with a text form; Null clears a component
// reference or an event (bind those with SetObjectProp and SetMethodProp). EPropertyError
// "Property is read-only" without a setter, "Invalid property value" for a value that does not
// convert.
void SetPropValue(TObject* obj, const QString& name, const Variant& value);

// The raw forms of the table (see TPropInfo).
Variant GetOrdOrRawProp(const TObject* obj, const TPropInfo& prop);
void SetRawProp(TObject* obj, const TPropInfo& prop, const Variant& raw);

TObject* GetObjectProp(const TObject* obj, const QString& name);
void SetObjectProp(TObject* obj, const QString& name, TObject* value);

TMethod GetMethodProp(const TObject* obj, const QString& name);
// Binds the event to the receiver's published method named methodName (empty clears);
// "Invalid property value" when the receiver publishes no such method or its signature differs.
void SetMethodProp(TObject* obj, const QString& name, TObject* receiver, const QString& methodName);
void SetMethodProp(TObject* obj, const TPropInfo& prop, TObject* receiver,
                   const TMethodInfo* method);
// The name of a bound published method, empty for none or an anonymous handler.
QString MethodName(const TMethod& method);

// Converts a text or value to the raw form of a property type, raising "Invalid property
// value" when it does not fit.
Variant ValueToRaw(const TTypeInfo& type, const Variant& value);
