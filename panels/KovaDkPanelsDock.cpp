/*
 * Lays out the shown windows of a dock in one single row. A layout pass orders the windows by
 * position, shares the dock's length among them through ShareDockLength, picks one thickness for
 * all and then writes placements, bounds and positions back. The last positive thickness is
 * remembered between passes, so a window being dragged does not change the thickness while others
 * are shown. Only dockable panels are admitted, both when a window asks to dock and when a
 * component is inserted.
 */
#include <algorithm>
#include <climits>
#include <optional>

#include "panels/KovaDkPanels.h"

namespace kova {

TKovaMultiDock::TKovaMultiDock(vcl::TComponent* AOwner) : tb::TTBDock(AOwner) {}

bool TKovaMultiDock::Accepts(tb::TTBCustomDockableWindow* Window) {
  return dynamic_cast<TKovaDockablePanel*>(Window) != nullptr;
}

void TKovaMultiDock::ValidateInsert(vcl::TComponent* AComponent) {
  if (!dynamic_cast<TKovaDockablePanel*>(AComponent))
    throw vcl::EInvalidOperation(L"Cannot insert " + AComponent->ClassName() +
                                 L" into TKovaMultiDock");
  tb::TTBDock::ValidateInsert(AComponent);
}

std::vector<TKovaDockablePanel*> TKovaMultiDock::ShownPanels() const {
  std::vector<TKovaDockablePanel*> panels;
  for (tb::TTBCustomDockableWindow* w : ShownWindows())
    if (auto* panel = dynamic_cast<TKovaDockablePanel*>(w)) panels.push_back(panel);
  // Stable sorting keeps the order of ShownWindows for panels whose effective positions are equal.
  std::stable_sort(panels.begin(), panels.end(), [](const auto* a, const auto* b) {
    return a->EffectiveDockPos() < b->EffectiveDockPos();
  });
  return panels;
}

std::vector<tb::TTBCustomDockableWindow*> TKovaMultiDock::OrderedWindows(
    std::vector<tb::TTBCustomDockableWindow*> Windows) const {
  // A window dragged along the dock keeps its place in the list while it moves.
  if (DraggingWindow() && DragMovingAlongRow()) return Windows;
  // A window without a position goes after the others, as in any dock of the toolbar layer.
  std::stable_sort(Windows.begin(), Windows.end(), [](const auto* a, const auto* b) {
    // INT_MAX stands for a negative position: windows at 40, -1 and 0 come out as 0, 40, -1.
    auto key = [](const tb::TTBCustomDockableWindow* w) {
      return w->DockPos() < 0 ? INT_MAX : w->DockPos();
    };
    return key(a) < key(b);
  });
  return Windows;
}

int TKovaMultiDock::ChooseThickness(const std::vector<tb::TTBCustomDockableWindow*>& Shown) {
  const bool vertical = IsVertical();
  for (tb::TTBCustomDockableWindow* w : Shown) {
    auto* panel = dynamic_cast<TKovaDockablePanel*>(w);
    if (!panel || !panel->InDockedResize()) continue;
    // The panel being resized across the dock sets the thickness, within every panel's limits.
    int thickness = vertical ? panel->Width() : panel->Height();
    int minAcross = 0;
    std::optional<int> maxAcross;
    for (tb::TTBCustomDockableWindow* other : Shown) {
      auto* p = dynamic_cast<TKovaDockablePanel*>(other);
      if (!p) continue;
      const vcl::TSizeConstraints c = p->SizeConstraints();
      const int lo = vertical ? c.MinWidth : c.MinHeight;
      const int hi = vertical ? c.MaxWidth : c.MaxHeight;
      if (hi < lo) continue;
      minAcross = std::max(minAcross, lo);
      maxAcross = maxAcross ? std::min(*maxAcross, hi) : hi;
    }
    // The maximum counts only if it lies above the largest minimum; otherwise the minimum wins.
    // With limits of 50 to 200 and 80 to 150, a panel dragged to 180 gives 150, and one dragged to
    // 60 gives 80.
    if (maxAcross && minAcross < *maxAcross && *maxAcross < thickness) thickness = *maxAcross;
    if (thickness < minAcross) thickness = minAcross;
    return thickness;
  }
  int thickness = 0;
  // A window dragged on its own still has to count, or the dock would collapse to thickness 0.
  const bool keepWhileDragged = Shown.size() > 1 && FLastThickness > 0;
  for (tb::TTBCustomDockableWindow* w : Shown) {
    if (keepWhileDragged && w == DraggingWindow()) continue;
    const vcl::TSize size = w->WindowSizeIn(this);
    thickness = std::max(thickness, vertical ? size.cx : size.cy);
  }
  return thickness;
}

void TKovaMultiDock::PlaceWindows() {
  const bool designing = HasState(vcl::csDesigning);
  const std::vector<tb::TTBCustomDockableWindow*> shown = OrderedWindows(ShownWindows());
  if (shown.empty()) {
    // An empty dock keeps 7 pixels in the designer so that it does not vanish there.
    // FLastThickness is left alone.
    SetThickness(designing ? 7 : int(FixAlign()));
    return;
  }
  // Clamped at 0 because a dock shorter than the 16 pixels held back while designing would give a
  // negative length.
  const int avail = std::max(0, ClientLength() - (designing ? 16 : 0));
  // One row: the windows' wanted rows do not count here.
  for (tb::TTBCustomDockableWindow* w : FDockList) w->SetDockRow(0);

  const bool vertical = IsVertical();
  // Filled in the order of shown, so that sizes[i] belongs to shown[i] below.
  std::vector<TDPLength> lengths;
  lengths.reserve(shown.size());
  for (tb::TTBCustomDockableWindow* w : shown) {
    TDPLength length;
    if (auto* panel = dynamic_cast<TKovaDockablePanel*>(w)) {
      const vcl::TSizeConstraints c = panel->SizeConstraints();
      length = {vertical ? panel->SplitHeight() : panel->SplitWidth(),
                vertical ? c.MinHeight : c.MinWidth, vertical ? c.MaxHeight : c.MaxWidth};
    }
    lengths.push_back(length);
  }
  const std::vector<int> sizes = ShareDockLength(avail, lengths);

  const int thickness = ChooseThickness(shown);
  // A zero result is not remembered, which keeps the last usable thickness for a later drag.
  if (thickness > 0) FLastThickness = thickness;
  int pos = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    tb::TTBCustomDockableWindow* w = shown[i];
    w->SetEffectivePlacement(0, pos, sizes[i]);
    if (vertical)
      w->SetBounds(0, pos, thickness, sizes[i]);
    else
      w->SetBounds(pos, 0, sizes[i], thickness);
    // Windows are set edge to edge: sizes of 100 and 60 start at 0 and 100, and a third window
    // would start at 160.
    pos += sizes[i];
  }
  // Always written back: the positions then tell where a panel dropped by the pointer goes
  // among panels that never had one of their own.
  CommitPositions(shown);
  SetThickness(thickness);
}

}  // namespace kova
