// Unit KovaExtItems: the extra items that live in toolbars and menus: the edit item and the spin
// edit item.
#pragma once

#include "items/KovaExtItemsEdit.h"
#include "items/KovaExtItemsSpin.h"
