// Real input for the themed fields: clicking into a field and running a live script in the edit
// that starts, typing, keys and wheel notches.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "items/KovaExtItems.h"
#include "tb/DockFixture.h"
#include "tb/LiveScript.h"
#include "vcl/ControlProbes.h"

namespace kova_test {

// A point of the viewer on screen: the field's centre, or the first column of a spin strip in
// its upper or lower half.
enum TFieldSpot { fsField, fsUpButton, fsDownButton };
inline vcl::TPoint FieldOnScreen(kova::TKovaEditItemViewer* Viewer, TFieldSpot Spot = fsField) {
  const vcl::TRect& r = Viewer->BoundsRect();
  POINT p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  if (Spot != fsField)
    p = {r.Right - Viewer->GetIndentAfter(), Spot == fsUpButton ? r.Top + 2 : r.Bottom - 3};
  ClientToScreen(Viewer->View()->Window()->Handle(), &p);
  return {p.x, p.y};
}

// Clicks into the viewer's field and runs Steps in the edit that starts, until it is over.
inline void EditLive(kova::TKovaEditItemViewer* Viewer, std::vector<TLiveScript::TStepFn> Steps) {
  TLiveScript script(std::move(Steps));
  tb::SetMessageSource(&script);
  tb_test::TInput().MoveTo(FieldOnScreen(Viewer)).Click();
  EXPECT_TRUE(PumpUntil([&] { return script.Started() && !Viewer->Editing(); }, 15000))
      << "no edit ran to its end";
  EXPECT_TRUE(script.Finished()) << "the edit ended before the script did";
  tb::SetMessageSource(nullptr);
}

// Lower-case letters, digits, blanks and "." as keys.
inline TLiveScript::TStepFn TypeKeys(const char* Keys) {
  return live::Do([=] {
    for (const char* k = Keys; *k; ++k)
      tb_test::TInput().Key(*k == '.' ? VK_DECIMAL : WORD(*k >= 'a' ? *k - 32 : *k));
  });
}
inline TLiveScript::TStepFn PressKey(WORD Key) {
  return live::Do([=] { tb_test::TInput().Key(Key); });
}
inline TLiveScript::TStepFn WheelNotches(int Delta) {
  return live::Do([=] {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    in.mi.mouseData = DWORD(Delta);
    EXPECT_EQ(SendInput(1, &in, sizeof(INPUT)), 1u);
  });
}
inline TLiveScript::TStepFn ExpectEditText(kova::TKovaEditItemViewer* Viewer, const wchar_t* Text) {
  return live::Do([=] {
    ASSERT_TRUE(Viewer->Editing());
    EXPECT_EQ(Viewer->EditControl()->Text(), Text);
  });
}

}  // namespace kova_test
