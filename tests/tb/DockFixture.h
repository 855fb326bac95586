// A shown form with a dock on each side, dockable windows of a fixed size, and real mouse and
// keyboard input for them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "tb/TBDock.h"
#include "tb/TBDockable.h"
#include "tb/TBFloating.h"
#include "tb/TBFrame.h"
#include "vcl/ControlProbes.h"

namespace tb_test {

// Horizontal docks give it Horizontal; vertical ones the same turned; floating, Floated.
class TFixedWindow : public tb::TTBCustomDockableWindow {
 public:
  VCL_CLASS(TFixedWindow)
  explicit TFixedWindow(vcl::TComponent* AOwner) : tb::TTBCustomDockableWindow(AOwner) {}

  vcl::TSize Horizontal{60, 20};
  vcl::TSize Floated{90, 30};

  vcl::TSize CalcClientSize(tb::TTBDock* Dock, std::optional<int> MaxLength) override {
    if (!Dock) return Floated;
    vcl::TSize size = Dock->IsVertical() ? vcl::TSize{Horizontal.cy, Horizontal.cx} : Horizontal;
    // A full-size window takes the length it is given.
    if (FullSize() && MaxLength) (Dock->IsVertical() ? size.cy : size.cx) = *MaxLength;
    return size;
  }
};

// The frame's width on each side, measured on the real window.
inline vcl::TRect MeasuredFrame(HWND Wnd) {
  const vcl::TRect window = tb::WindowScreenRect(Wnd);
  RECT client{};
  GetClientRect(Wnd, &client);
  POINT origin{0, 0};
  ClientToScreen(Wnd, &origin);
  return {origin.x - window.Left, origin.y - window.Top,
          window.Right - (origin.x + client.right), window.Bottom - (origin.y + client.bottom)};
}

// Queues real input; it is handled when messages are next pumped.
class TInput {
 public:
  // The cursor goes there and stays: the queued messages carry each position.
  TInput& MoveTo(vcl::TPoint P) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = Normalized(P.X, GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = Normalized(P.Y, GetSystemMetrics(SM_CYSCREEN));
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    Send(in);
    return *this;
  }
  TInput& Down() { return Button(MOUSEEVENTF_LEFTDOWN); }
  TInput& Up() { return Button(MOUSEEVENTF_LEFTUP); }
  TInput& Click() { return Down().Up(); }
  TInput& KeyDown(WORD Key) { return Keyboard(Key, 0); }
  TInput& KeyUp(WORD Key) { return Keyboard(Key, KEYEVENTF_KEYUP); }
  TInput& Key(WORD Key) { return KeyDown(Key).KeyUp(Key); }

 private:
  // The screen pixel maps to the middle of its range of normalized coordinates.
  static LONG Normalized(int Pixel, int ScreenSize) {
    return LONG((int64_t(Pixel) * 65536 + 32768) / ScreenSize);
  }
  TInput& Button(DWORD Flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = Flags;
    Send(in);
    return *this;
  }
  TInput& Keyboard(WORD Key, DWORD Flags) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = Key;
    in.ki.dwFlags = Flags;
    Send(in);
    return *this;
  }
  static void Send(INPUT& In) { EXPECT_EQ(SendInput(1, &In, sizeof(INPUT)), 1u); }
};

// A form at (100, 100), 640 x 480, with the docks Top, Bottom, Left and Right.
class DockFixture : public testing::Test {
 protected:
  void SetUp() override {
    Form = new vcl::TForm(nullptr);
    Form->SetBounds(100, 100, 640, 480);
    static const wchar_t* const kNames[] = {L"Top", L"Bottom", L"Left", L"Right"};
    for (int i = 0; i < 4; ++i) {
      Docks[size_t(i)] = new tb::TTBDock(Form);
      Docks[size_t(i)]->SetName(kNames[i]);
      Docks[size_t(i)]->SetPosition(tb::TTBDockPosition(i));
      Docks[size_t(i)]->SetParent(Form);
    }
    Form->Show();
    kova_test::PumpMessages();
  }
  void TearDown() override {
    delete Form;
    kova_test::PumpMessages();
  }

  tb::TTBDock* Dock(tb::TTBDockPosition Position) const { return Docks[size_t(Position)]; }

  TFixedWindow* AddWindow(tb::TTBDock* Dock, const vcl::String& Name, int Row, int Pos) {
    auto* w = new TFixedWindow(Form);
    w->SetName(Name);
    w->SetCaption(Name);
    w->SetDockRow(Row);
    w->SetDockPos(Pos);
    w->SetParent(Dock);
    return w;
  }

  // Each shown window of the dock: "name row,pos left,top widthxheight", then the thickness.
  static std::string Arrangement(const tb::TTBDock* Dock) {
    std::ostringstream s;
    for (const tb::TTBCustomDockableWindow* w : Dock->ShownWindows()) {
      const vcl::String& name = w->Name();
      s << std::string(name.begin(), name.end()) << ' ' << w->EffectiveDockRow() << ','
        << w->EffectiveDockPos() << ' ' << w->Left() << ',' << w->Top() << ' ' << w->Width()
        << 'x' << w->Height() << " | ";
    }
    s << "thickness " << Dock->Thickness();
    return s.str();
  }

  // Handles the queued input and what follows from it.
  static void Settle() { kova_test::PumpUntilQuiet(); }

  // A point of a window, in screen coordinates, from its top-left corner.
  static vcl::TPoint At(HWND Wnd, int X, int Y) {
    const vcl::TRect r = tb::WindowScreenRect(Wnd);
    return {r.Left + X, r.Top + Y};
  }

  vcl::TForm* Form = nullptr;
  std::array<tb::TTBDock*, 4> Docks{};
};

}  // namespace tb_test
