// The colour dialog, closed by a hook as soon as it shows.
#include <gtest/gtest.h>

#include "vcl/ControlProbes.h"
#include "vcl/Dialogs.h"

using namespace vcl;

namespace {

int gAnswer = IDOK;
HWND gShown = nullptr;

// The answer waits in the queue until the dialog's own loop runs; activation is not waited
// for, as another program may hold the foreground.
LRESULT CALLBACK CloseDialog(int Code, WPARAM WParam, LPARAM LParam) {
  wchar_t name[16] = L"";
  if (Code == HCBT_CREATEWND && !gShown && GetClassNameW(HWND(WParam), name, 16) &&
      lstrcmpW(name, L"#32770") == 0) {
    gShown = HWND(WParam);
    PostMessageW(gShown, WM_COMMAND, WPARAM(gAnswer), 0);
  }
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

bool Execute(TColorDialog& Dialog, int Answer) {
  gAnswer = Answer;
  gShown = nullptr;
  HHOOK hook = SetWindowsHookExW(WH_CBT, CloseDialog, nullptr, GetCurrentThreadId());
  bool accepted = Dialog.Execute();
  UnhookWindowsHookEx(hook);
  return accepted;
}

TEST(ColorDialog, AcceptingGivesThePresetColourAsRGBAndCancellingKeepsIt) {
  TForm owner(nullptr);
  owner.Show();
  struct Case {
    TColor Preset;
    int Answer;
    bool Accepted;
    TColor After;
  };
  const Case cases[] = {
      {clRed, IDOK, true, clRed},
      {clBtnFace, IDOK, true, ColorToRGB(clBtnFace)},
      {clNone, IDOK, true, clBlack},
      {clLime, IDCANCEL, false, clLime},
  };
  for (const Case& c : cases) {
    TColorDialog dialog(nullptr);
    dialog.SetColor(c.Preset);
    EXPECT_EQ(Execute(dialog, c.Answer), c.Accepted) << c.Preset;
    EXPECT_NE(gShown, nullptr);
    EXPECT_EQ(dialog.Color(), c.After) << c.Preset;
  }
}

}  // namespace
