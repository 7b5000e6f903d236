/*
 * Registers the caption label class with no properties of its own.
 */
#include "controls/KOVText.h"

DV_DEFINE_CLASS(TKOVText, TStaticText) {}

TKOVText::TKOVText(TComponent* AOwner) : TStaticText(AOwner) {}
