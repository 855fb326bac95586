// The MDI child window of the demo: an about text, numbered by a counter that is never reset.
#pragma once

#include <cstdint>

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace demo {

// The number the next child window takes.
extern int32_t WindowCounter;

class TForm2 : public vcl::TForm {
 public:
  VCL_CLASS(TForm2)
  explicit TForm2(vcl::TComponent* AOwner);

  vcl::TMemo* Memo1 = nullptr;

 protected:
  void Dispatch(vcl::TMessage& Message) override;
};

}  // namespace demo
