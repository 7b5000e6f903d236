#pragma once

// The classes that each program's stored designs may name, registered once at start before any
// window exists. Each program registers its own TfrmClientMain, the window it reads designs
// into; every class brings its ancestors, and TMenuItem is readable in both programs.

#include "platform/classes/ClassRegistry.h"

class TMetaClass;

// TKOVit, TKOVPicker, TKOVChxBox, TKOVBtn, TKOVText, TfrmClientMain, TStatusBar, TPageControl,
// TTabSheet, TTimer, TPopupMenu, TStaticText, TSplitter, TDBGrid.
void RegisterClientClasses(const TMetaClass& frmClientMain,
                           TClassRegistry& registry = ClassRegistry());
// TfrmClientMain, TStatusBar, TPageControl, TTabSheet, TKOVit, TKOVPicker, TKOVChxBox, TKOVText,
// TTimer, TPopupMenu, TKOVBtn, TSplitter, TDBGrid.
void RegisterDesignerClasses(const TMetaClass& frmClientMain,
                             TClassRegistry& registry = ClassRegistry());
