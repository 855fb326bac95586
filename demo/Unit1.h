// The demo's main window: an MDI frame whose menu bar, toolbars, panels and status bar come
// from the pack.
#pragma once

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace demo {

class TForm1 : public vcl::TForm {
 public:
  VCL_CLASS(TForm1)
  explicit TForm1(vcl::TComponent* AOwner);

  vcl::TListBox* ListBox1 = nullptr;

  void FormCreate(vcl::TObject* Sender);
  void ListBox1Click(vcl::TObject* Sender);
  void MakeNewWindow(vcl::TObject* Sender);
};

}  // namespace demo
