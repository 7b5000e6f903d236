#pragma once

// The class library's core: everything a component needs.

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Event.h"
#include "platform/classes/Object.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/PropertyAccess.h"
#include "platform/classes/Stream.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypeInfo.h"
