// Resizing a docked panel by its outer edge and dragging the split between two panels of a
// multi dock: each a modal mouse loop run from the press on the edge.
#include <algorithm>

#include "framework/KovaUtils.h"
#include "panels/KovaDkPanels.h"
#include "tb/TBFrame.h"
#include "tb/TBMouseLoop.h"
#include "vcl/GdiHandles.h"

namespace kova {

namespace {

// The inverted bar that shows where a dragged edge will go, drawn on the screen.
class TDragBar {
 public:
  // A null window stands for the whole screen, so the bar can be drawn across window borders.
  TDragBar() : FScreen(nullptr) {}
  // A copy would also hide the bar when destroyed, and inverting it a second time would put it
  // back on the screen.
  TDragBar(const TDragBar&) = delete;
  TDragBar& operator=(const TDragBar&) = delete;
  // Takes the bar away on every way out of the scope, an exception included.
  ~TDragBar() { Hide(); }

  void Show(const vcl::TRect& R) {
    // Drawing inverts pixels, so showing the same rectangle again is skipped. Otherwise the old
    // rectangle goes along to be undone, or null when nothing is shown yet.
    if (FShown && R == FRect) return;
    DrawDragFrame(FScreen.Get(), &R, FShown ? &FRect : nullptr);
    FRect = R;
    FShown = true;
  }
  void Hide() {
    if (!FShown) return;
    DrawDragFrame(FScreen.Get(), nullptr, &FRect);
    FShown = false;
  }

 private:
  vcl::WindowDC FScreen;
  vcl::TRect FRect;
  bool FShown = false;
};

// The two pixels around the edge HitCode of R, spanning Across (the dock's client rectangle).
vcl::TRect EdgeBar(int HitCode, const vcl::TRect& R, const vcl::TRect& Across) {
  // The bar is centred on the edge: a right edge at 300 gives a bar from 299 to 301.
  switch (HitCode) {
    case HTLEFT:
      return {R.Left - 1, Across.Top, R.Left + 1, Across.Bottom};
    case HTRIGHT:
      return {R.Right - 1, Across.Top, R.Right + 1, Across.Bottom};
    case HTTOP:
      return {Across.Left, R.Top - 1, Across.Right, R.Top + 1};
    default:
      return {Across.Left, R.Bottom - 1, Across.Right, R.Bottom + 1};
  }
}

vcl::TRect DockClientOnScreen(tb::TTBDock* Dock) {
  const vcl::TPoint origin = Dock->ClientOrigin();
  return vcl::Bounds(origin.X, origin.Y, Dock->ClientWidth(), Dock->ClientHeight());
}

// The docked sizes of a dock's panels, put back when the end of a resize vetoes it.
struct TDockedSizes {
  TKovaDockablePanel* Panel;
  int Width, Height;
};

}  // namespace

// ---- The stages -----------------------------------------------------------------------------

void TKovaDockablePanel::DoDockedResizing(bool Vertical, int& NewSize, TKovaResizingStage Stage,
                                          bool& AllowResize) {
  // Without a handler, NewSize and AllowResize stay as the caller set them.
  if (OnDockedResizing) OnDockedResizing(this, Vertical, NewSize, Stage, AllowResize);
}

bool TKovaDockablePanel::RunStage(bool Vertical, int& NewSize, TKovaResizingStage Stage) {
  // Resizing is allowed unless DoDockedResizing clears this.
  bool allow = true;
  DoDockedResizing(Vertical, NewSize, Stage, allow);
  return allow;
}

bool TKovaDockablePanel::BeginDockedResizing(bool Vertical) {
  return RunSizingStage(Vertical, rsBeginResizing);
}

bool TKovaDockablePanel::RunSizingStage(bool Vertical, TKovaResizingStage Stage) {
  // The handler receives the present whole size and may change it; what it leaves there becomes
  // the panel's bounds. FInternalSizing is not set here, so SizeChanging can record the new
  // thickness.
  int size = Vertical ? Height() : Width();
  if (!RunStage(Vertical, size, Stage)) return false;
  if (Vertical)
    SetBounds(Left(), Top(), Width(), size);
  else
    SetBounds(Left(), Top(), size, Height());
  return true;
}

bool TKovaDockablePanel::ConstrainDockedResizing(bool Vertical, int& NewSize) {
  tb::TTBDock* dock = CurrentDock();
  // The limits depend on the client area of the dock's parent, so both must exist.
  vcl::Assert(dock && dock->Parent(), L"KovaDkPanels");
  vcl::TPoint formClient;
  GetClientSizeEx(dock->Parent(), formClient);
  const vcl::TPoint nc = NC();
  NewSize = Vertical ? ConstrainDockedSize(NewSize, formClient.Y, Height(), nc.Y, FMinClientHeight,
                                           FMaxClientHeight)
                     : ConstrainDockedSize(NewSize, formClient.X, Width(), nc.X, FMinClientWidth,
                                           FMaxClientWidth);
  // The handler runs after the limits and its size is not limited again here. The setters that
  // store it later still enforce the client minimum.
  return RunStage(Vertical, NewSize, rsResizing);
}

bool TKovaDockablePanel::EndDockedResizing(bool Vertical) {
  return RunSizingStage(Vertical, rsEndResizing);
}

// ---- Docked resize --------------------------------------------------------------------------

void TKovaDockablePanel::DockedResize(int HitCode, vcl::TPoint StartPos) {
  // This is the direction of the movement, not of the dock: a top or bottom edge is dragged in a
  // horizontal dock.
  const bool vertical = HitCode == HTTOP || HitCode == HTBOTTOM;
  if (!BeginDockedResizing(vertical)) return;
  tb::TTBDock* dock = CurrentDock();
  // Read after the begin stage, which may have changed the bounds.
  const vcl::TRect start = tb::WindowScreenRect(Handle());
  const vcl::TRect dockClient = DockClientOnScreen(dock);
  const bool smooth = FSmoothDockedResize;
  std::vector<TDockedSizes> startSizes;
  // Sizes of all the dock's panels are saved, not just this one's, because arranging the dock can
  // change the others too.
  for (tb::TTBCustomDockableWindow* w : dock->DockList())
    if (auto* panel = dynamic_cast<TKovaDockablePanel*>(w))
      startSizes.push_back({panel, panel->FDockedWidth, panel->FDockedHeight});
  // The docked size stored for the whole size Bounds has.
  auto storeSize = [&](const vcl::TRect& Bounds) {
    // The setter also arranges the dock; the flag covers that as well, so the resulting bounds do
    // not come back through SizeChanging.
    vcl::TFlagScope sizing(FInternalSizing);
    const vcl::TPoint nc = NC();
    if (vertical)
      SetDockedHeight(Bounds.Height() - nc.Y);
    else
      SetDockedWidth(Bounds.Width() - nc.X);
  };

  vcl::TFlagScope resizing(FInDockedResize);
  TDragBar bar;
  if (!smooth) bar.Show(EdgeBar(HitCode, start, dockClient));
  vcl::TRect last = start;
  tb::TrackMouse(
      [&](vcl::TPoint p) {
        // Each move is worked out from the starting bounds, so nothing accumulates. If the step is
        // refused, next stays equal to start and the edge goes back there.
        vcl::TRect next = start;
        int size = DockedResizeRequest(HitCode, start, StartPos, p);
        if (ConstrainDockedResizing(vertical, size)) {
          // Only the dragged edge moves. With HTLEFT, a panel from 500 to 700 and a size of 250,
          // Left becomes 450 and Right stays 700.
          switch (HitCode) {
            case HTLEFT:
              next.Left = next.Right - size;
              break;
            case HTRIGHT:
              next.Right = next.Left + size;
              break;
            case HTTOP:
              next.Top = next.Bottom - size;
              break;
            default:
              next.Bottom = next.Top + size;
              break;
          }
        }
        if (next == last) return;
        last = next;
        if (smooth) {
          // The setter in storeSize calls ArrangeToolbars itself, so it is bracketed and the dock
          // is arranged explicitly afterwards.
          dock->BeginUpdate();
          storeSize(next);
          dock->EndUpdate();
          dock->ArrangeToolbars();
        } else {
          bar.Show(EdgeBar(HitCode, next, dockClient));
        }
      },
      {}, LoadCursorW(nullptr, vertical ? IDC_SIZENS : IDC_SIZEWE));

  // Without smooth resizing only the bar has moved, so the end stage still sees the panel's old
  // size; the dragged size is stored below, once allowed.
  const bool allowed = EndDockedResizing(vertical);
  // Hidden before the layout changes: undoing the inversion over pixels painted anew would leave
  // marks.
  bar.Hide();
  // The other two cases need nothing: a smooth resize that is allowed is in place already, and a
  // refused one without smooth resizing never changed the panel.
  if (!smooth && allowed) {
    storeSize(last);
    dock->ArrangeToolbars();
  } else if (smooth && !allowed) {
    // Every panel of the dock back to its size at the start: they followed this one.
    dock->BeginUpdate();
    for (const TDockedSizes& s : startSizes) {
      // The setters act on s.Panel, so it is that panel's flag that has to be set, not this one's.
      vcl::TFlagScope sizing(s.Panel->FInternalSizing);
      s.Panel->SetDockedWidth(s.Width);
      s.Panel->SetDockedHeight(s.Height);
    }
    dock->EndUpdate();
    // Lowered by hand because the scope above would do so only on return, after this last
    // arrangement.
    FInDockedResize = false;
    dock->ArrangeToolbars();
  }
}

// ---- Split drag -----------------------------------------------------------------------------

void TKovaDockablePanel::SplitDrag(int HitCode, vcl::TPoint StartPos) {
  auto* dock = dynamic_cast<TKovaMultiDock*>(CurrentDock());
  if (!dock) return;
  const std::vector<TKovaDockablePanel*> panels = dock->ShownPanels();
  // The lengths are worked out for panels alone, so a dock that also shows another kind of window
  // cannot be split-dragged.
  if (panels.size() != dock->ShownWindows().size()) return;
  const bool vertical = dock->IsVertical();
  const int avail = dock->ClientLength();
  std::vector<TDPSplitPanel> limits;
  std::vector<int> cross;
  limits.reserve(panels.size());
  for (TKovaDockablePanel* p : panels) {
    const vcl::TSizeConstraints c = p->SizeConstraints();
    TDPSplitPanel limit;
    limit.Min = vertical ? c.MinHeight : c.MinWidth;
    limit.Max = EffectiveMaximum(limit.Min, vertical ? c.MaxHeight : c.MaxWidth, avail);
    // EffectiveMaximum never goes below Min, which std::clamp needs. The drag thus starts from
    // sizes inside their limits, whatever the windows have now.
    limit.Size = std::clamp(vertical ? p->Height() : p->Width(), limit.Min, limit.Max);
    limits.push_back(limit);
    // Sizes across the dock are kept so that apply can put them back unchanged.
    cross.push_back(vertical ? p->Width() : p->Height());
  }
  // Two panels limited to 100 each, for example, cannot fill a dock of 300, so there is nothing to
  // drag.
  if (!CanDragSplit(avail, limits)) return;
  const auto self = std::find(panels.begin(), panels.end(), this);
  const bool trailingEdge = HitCode == HT_SPLITRIGHT || HitCode == HT_SPLITBOTTOM;
  // The split is always the trailing edge of the panel before it.
  const int index = int(self - panels.begin()) - (trailingEdge ? 0 : 1);
  vcl::Assert(self != panels.end() && index >= 0 && index + 1 < int(panels.size()),
              L"KovaDkPanels");
  // One panel without smooth resizing is enough to fall back to the bar, as a split changes its
  // neighbours too.
  const bool smooth = std::all_of(panels.begin(), panels.end(),
                                  [](const auto* p) { return p->SmoothDockedResize(); });

  const vcl::TRect dockClient = DockClientOnScreen(dock);
  std::vector<int> sizes;
  for (const TDPSplitPanel& l : limits) sizes.push_back(l.Size);
  auto apply = [&] {
    dock->BeginUpdate();
    // The panels are packed end to end from 0: lengths of 100, 150 and 50 start at 0, 100 and 250.
    int pos = 0;
    for (size_t i = 0; i < panels.size(); ++i) {
      TKovaDockablePanel* p = panels[i];
      // The setter and SetBounds both act on p, so its own flag keeps these bounds out of its
      // stored docked sizes.
      vcl::TFlagScope sizing(p->FInternalSizing);
      if (vertical) {
        p->SetSplitHeight(sizes[i]);
        p->SetBounds(0, pos, cross[i], sizes[i]);
      } else {
        p->SetSplitWidth(sizes[i]);
        p->SetBounds(pos, 0, sizes[i], cross[i]);
      }
      pos += sizes[i];
    }
    dock->EndUpdate();
  };

  TDragBar bar;
  if (!smooth)
    bar.Show(EdgeBar(vertical ? HTBOTTOM : HTRIGHT,
                     tb::WindowScreenRect(panels[size_t(index)]->Handle()),
                     tb::WindowScreenRect(panels[size_t(index)]->Handle())));
  tb::TrackMouse(
      [&](vcl::TPoint p) {
        const int delta = vertical ? p.Y - StartPos.Y : p.X - StartPos.X;
        // Starts from the sizes at the press, not from the last result, so moving the pointer back
        // restores the earlier lengths.
        std::vector<int> next = DragSplit(limits, index, delta);
        if (next == sizes) return;
        sizes = std::move(next);
        if (smooth) {
          apply();
          return;
        }
        // Along the dock, the edge where the panel after the split now starts.
        int edge = vertical ? dockClient.Top : dockClient.Left;
        // With the dock's client area starting at 40 and lengths 100 and 150 up to the split, the
        // edge is at 290.
        for (int i = 0; i <= index; ++i) edge += sizes[size_t(i)];
        // Only the edge's coordinate matters here; EdgeBar takes the other two sides from the
        // dock.
        const vcl::TRect at =
            vertical ? vcl::TRect(0, edge, 0, edge) : vcl::TRect(edge, 0, edge, 0);
        bar.Show(EdgeBar(vertical ? HTBOTTOM : HTRIGHT, at, dockClient));
      },
      {}, LoadCursorW(nullptr, vertical ? IDC_SIZENS : IDC_SIZEWE));
  // A smooth drag has applied its last sizes already; otherwise they take effect only now, with
  // the bar gone.
  if (!smooth) {
    bar.Hide();
    apply();
  }
}

}  // namespace kova
