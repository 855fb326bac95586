/*
 * Runs the system colour picker seeded with the current colour, clNone opening as black;
 * cancelling leaves that colour untouched, while FCustom receives the custom colours, so they last
 * between calls.
 */
#include "vcl/Dialogs.h"

#include <commdlg.h>

#include "vcl/Forms.h"

namespace vcl {

bool TColorDialog::Execute() {
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof(cc);
  TCustomForm* owner = Screen ? Screen->ActiveForm() : nullptr;
  if (!owner && Application) owner = Application->MainForm();
  cc.hwndOwner = owner && owner->HandleAllocated() ? owner->Handle() : nullptr;
  cc.rgbResult = COLORREF(ColorToRGB(FColor == clNone ? clBlack : FColor));
  cc.lpCustColors = FCustom.data();
  cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorW(&cc)) return false;
  FColor = TColor(cc.rgbResult);
  return true;
}

}  // namespace vcl
