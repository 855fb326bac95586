// The system's colour dialog.
#pragma once

#include <array>

#include "vcl/Classes.h"
#include "vcl/Colors.h"

namespace vcl {

class TColorDialog : public TComponent {
 public:
  VCL_CLASS(TColorDialog)
  explicit TColorDialog(TComponent* AOwner) : TComponent(AOwner) { FCustom.fill(0xFFFFFF); }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  // Shows the dialog, owned by the active form; true when the user accepted a colour.
  bool Execute();

 private:
  TColor FColor = clBlack;
  std::array<COLORREF, 16> FCustom{};
};

}  // namespace vcl
