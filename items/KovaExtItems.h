// Unit KovaExtItems: the extra items that live in toolbars and menus: the edit item, the spin
// edit item, the drop-down and combo box items, and the label and colour items.
#pragma once

#include "items/KovaExtItemsCombo.h"
#include "items/KovaExtItemsEdit.h"
#include "items/KovaExtItemsLabels.h"
#include "items/KovaExtItemsSpin.h"
