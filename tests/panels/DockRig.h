// What the multi-dock and dockable-panel tests share: a shown form with a multi dock on each
// side, and dockable panels to put in them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "panels/KovaDkPanels.h"
#include "tb/DockFixture.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace kova_test {

// The docking fixture's form with a multi dock inside each of its docks.
class PanelRig : public tb_test::DockFixture {
 protected:
  void SetUp() override {
    DockFixture::SetUp();
    static const wchar_t* const kNames[] = {L"MultiTop", L"MultiBottom", L"MultiLeft",
                                            L"MultiRight"};
    for (int i = 0; i < 4; ++i) {
      auto* dock = new kova::TKovaMultiDock(Form);
      dock->SetName(kNames[i]);
      dock->SetPosition(tb::TTBDockPosition(i));
      dock->SetParent(Form);
      Docks[size_t(i)] = dock;
    }
    kova_test::PumpMessages();
  }

  kova::TKovaMultiDock* Dock(tb::TTBDockPosition Position) const { return Docks[size_t(Position)]; }

  kova::TKovaDockablePanel* AddPanel(tb::TTBDock* Dock, const vcl::String& Name) {
    auto* p = new kova::TKovaDockablePanel(Form);
    p->SetName(Name);
    p->SetCaption(Name);
    p->SetDefaultDock(Dock);
    p->SetCurrentDock(Dock);
    return p;
  }

  // Each shown panel: "name pos left,top widthxheight", then the thickness.
  static std::string Arrangement(const kova::TKovaMultiDock* Dock) {
    std::ostringstream s;
    for (const kova::TKovaDockablePanel* p : Dock->ShownPanels()) {
      const vcl::String& name = p->Name();
      s << std::string(name.begin(), name.end()) << ' ' << p->EffectiveDockPos() << ' ' << p->Left()
        << ',' << p->Top() << ' ' << p->Width() << 'x' << p->Height() << " | ";
    }
    s << "thickness " << Dock->Thickness();
    return s.str();
  }

  static int CaptionHeight() { return GetSystemMetrics(SM_CYSMCAPTION); }

  std::array<kova::TKovaMultiDock*, 4> Docks{};
};

}  // namespace kova_test
