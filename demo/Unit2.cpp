/*
 * Builds an MDI child window filled by a single memo, numbers its caption from a shared counter,
 * and suppresses background erasing because the memo hides it.
 */
#include "demo/Unit2.h"

#include "vcl/SysUtils.h"

using namespace vcl;

namespace demo {

int32_t WindowCounter = 1;

TForm2::TForm2(TComponent* AOwner) : TForm(AOwner) {
  BeginLoad();
  SetFormStyle(fsMDIChild);
  SetBounds(0, 0, 320, 200);
  Font()->SetName(L"Tahoma");
  Font()->SetHeight(-11);
  Memo1 = new TMemo(this);
  Memo1->SetName(L"Memo1");
  Memo1->SetAlign(alClient);
  Memo1->SetBorderStyleSingle(false);
  Memo1->Lines()->Add(L"Kova Package");
  Memo1->Lines()->Add(L"Themed toolbars, menus, docks and panels for Win32 programs.");
  Memo1->Lines()->Add(L"Pick a theme from the list; every window follows at once.");
  Memo1->SetParent(this);
  EndLoad();
  // The memo covers the whole client area: nothing to erase beneath it.
  SetControlStyle(ControlStyle() | csOpaque);
  // Read before the increment, so the first window is number 1.
  SetCaption(L"MDI Child Window " + IntToStr(WindowCounter));
  ++WindowCounter;
}

void TForm2::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_ERASEBKGND) {
    // A nonzero result tells Windows the background is already handled; other messages go to
    // TForm.
    Message.Result = 1;
    return;
  }
  TForm::Dispatch(Message);
}

}  // namespace demo
