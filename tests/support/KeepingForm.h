// A form whose window class keeps what its client shows over a size change (no full redraw as
// the forms' class has): after a resize only what the program invalidates is painted again.
#pragma once

#include <windows.h>

#include "vcl/Forms.h"

namespace kova_test {

class TKeepingForm : public vcl::TForm {
 public:
  using vcl::TForm::TForm;

 protected:
  void CreateParams(vcl::TCreateParams& Params) override {
    vcl::TForm::CreateParams(Params);
    Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
    Params.WinClassName = L"KovaKeepingForm";
  }
};

}  // namespace kova_test
