/*
 * Registers, in a shared class registry, the component classes that stored designs may name: one
 * list for the client program and one for the designer. Both first register the library's
 * TMenuItem and take the caller's own main-window class, so each program reads designs into its
 * own window type. The lists differ only in their order and in TStaticText, which only the client
 * registers.
 */
#include "forms/ClassRegistration.h"

#include "controls/KOVBtn.h"
#include "controls/KOVChxBox.h"
#include "controls/KOVPicker.h"
#include "controls/KOVText.h"
#include "controls/KOVit.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Timer.h"

namespace {

// The class library's own registration, which every program has.
void RegisterLibraryClasses(TClassRegistry& registry) {
    registry.RegisterClass(TMenuItem::StaticClass());
}

}  // namespace

void RegisterClientClasses(const TMetaClass& frmClientMain, TClassRegistry& registry) {
    RegisterLibraryClasses(registry);
    registry.RegisterClasses(
        {&TKOVit::StaticClass(), &TKOVPicker::StaticClass(), &TKOVChxBox::StaticClass(),
         &TKOVBtn::StaticClass(), &TKOVText::StaticClass(), &frmClientMain,
         &TStatusBar::StaticClass(), &TPageControl::StaticClass(), &TTabSheet::StaticClass(),
         &TTimer::StaticClass(), &TPopupMenu::StaticClass(), &TStaticText::StaticClass(),
         &TSplitter::StaticClass(), &TDBGrid::StaticClass()});
}

// The designer cannot create a TStaticText named in a design, because this list leaves it out.
void RegisterDesignerClasses(const TMetaClass& frmClientMain, TClassRegistry& registry) {
    RegisterLibraryClasses(registry);
    registry.RegisterClasses(
        {&frmClientMain, &TStatusBar::StaticClass(), &TPageControl::StaticClass(),
         &TTabSheet::StaticClass(), &TKOVit::StaticClass(), &TKOVPicker::StaticClass(),
         &TKOVChxBox::StaticClass(), &TKOVText::StaticClass(), &TTimer::StaticClass(),
         &TPopupMenu::StaticClass(), &TKOVBtn::StaticClass(), &TSplitter::StaticClass(),
         &TDBGrid::StaticClass()});
}
