/*
 * Does the arithmetic of docked panels without touching a window: sharing a dock's length, moving
 * a split, limiting a resize, and finding the frame part under a point. The functions keep no
 * state; whatever they need comes in as arguments, and sizes go back as new vectors. Sharing and
 * splitting both move sizes within each panel's limits, and what one panel cannot take passes to
 * others. The hit test builds on the same edge and close button geometry that is offered to
 * callers, so those must change together.
 */
#include "panels/KovaDkPanelsLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kova {

namespace {

constexpr int kDockedBorder = 2;
// How near an edge the pointer must be for the edge's resize or split code.
constexpr int kEdgeReach = 2;

template <typename T, typename F>
int SumOf(std::span<const T> Items, F Field) {
  return std::accumulate(Items.begin(), Items.end(), 0,
                         [&](int Sum, const T& Item) { return Sum + Field(Item); });
}

int Total(const std::vector<int>& Sizes) { return std::accumulate(Sizes.begin(), Sizes.end(), 0); }

// Shares Avail - the total among the panels that can still move that way, until it is all given.
void ShareDifference(int Avail, std::span<const TDPLength> Limits, std::vector<int>& Sizes) {
  int difference = Avail - Total(Sizes);
  const bool growing = difference > 0;
  std::vector<bool> marked(Sizes.size());
  // Only panels with room left in the needed direction take part.
  for (size_t i = 0; i < Sizes.size(); ++i)
    marked[i] = growing ? Sizes[i] < Limits[i].Max : Sizes[i] > Limits[i].Min;
  while (difference != 0) {
    const auto count = std::count(marked.begin(), marked.end(), true);
    // The total lies strictly between the sums of the limits, so some panel can always move.
#ifndef NDEBUG
    vcl::Assert(count > 0, L"KovaDkPanels");
#endif
    // Without assertions this ends the loop instead of dividing by zero.
    if (count == 0) return;
    const double step = double(difference) / double(count);
    double running = 0;
    int given = 0;
    for (size_t i = 0; i < Sizes.size(); ++i) {
      if (!marked[i]) continue;
      running += step;
      // Rounding the running sum, not each step, loses no pixel: 10 shared by three panels gives
      // 3, 4 and 3.
      const int rounded = int(std::nearbyint(running));
      Sizes[i] += rounded - given;
      given = rounded;
    }
    for (size_t i = 0; i < Sizes.size(); ++i) {
      if (!marked[i]) continue;
      // A panel that hits its limit drops out and the rest is shared again. For 300 pixels, two
      // panels of 100 with maxima 120 and 500 first become 120 and 150, then the missing 30 makes
      // the second 180. Each round either finishes or removes a panel, so the loop ends.
      if (Sizes[i] > Limits[i].Max) {
        Sizes[i] = Limits[i].Max;
        marked[i] = false;
      } else if (Sizes[i] < Limits[i].Min) {
        Sizes[i] = Limits[i].Min;
        marked[i] = false;
      }
    }
    difference = Avail - Total(Sizes);
  }
}

// Adds Carry to the panels from Index backwards; answers what they could not take.
int GrowLeading(std::span<const TDPSplitPanel> Panels, int Index, int Carry,
                std::vector<int>& Sizes) {
  // Carry may be negative, which shrinks the panels. A panel of 80 with maximum 100 and a carry of
  // 30 stops at 100 and passes 10 on; one of 60 with minimum 50 and a carry of -30 stops at 50 and
  // passes on -20.
  for (int i = Index; i >= 0 && Carry != 0; --i) {
    int& size = Sizes[size_t(i)];
    const TDPSplitPanel& p = Panels[size_t(i)];
    size += Carry;
    if (size > p.Max) {
      Carry = size - p.Max;
      size = p.Max;
    } else if (size < p.Min) {
      Carry = size - p.Min;
      size = p.Min;
    } else {
      Carry = 0;
    }
  }
  return Carry;
}

// Takes Carry from the panels after Index; answers what they could not give.
int ShrinkTrailing(std::span<const TDPSplitPanel> Panels, int Index, int Carry,
                   std::vector<int>& Sizes) {
  for (size_t j = size_t(Index) + 1; j < Sizes.size() && Carry != 0; ++j) {
    const TDPSplitPanel& p = Panels[j];
    // The remainder keeps the sign of Carry: 60 minus 30 with a minimum of 50 leaves 20 to take,
    // while 60 plus 30 with a maximum of 70 leaves -20.
    const int wanted = Sizes[j] - Carry;
    if (wanted > p.Max) {
      Sizes[j] = p.Max;
      Carry = p.Max - wanted;
    } else if (wanted < p.Min) {
      Sizes[j] = p.Min;
      Carry = p.Min - wanted;
    } else {
      Sizes[j] = wanted;
      Carry = 0;
    }
  }
  return Carry;
}

}  // namespace

// A maximum below the minimum means no maximum, so the available length takes its place. Min 50
// and Max 0 give 300 when 300 is available, but 50 when only 30 is.
int EffectiveMaximum(int Min, int Max, int Avail) {
  if (Max < Min) Max = Avail;
  return std::max(Max, Min);
}

std::vector<int> ShareDockLength(int Avail, std::span<const TDPLength> Panels) {
  std::vector<TDPLength> limits(Panels.begin(), Panels.end());
  std::vector<int> sizes;
  sizes.reserve(limits.size());
  for (TDPLength& p : limits) {
    p.Max = EffectiveMaximum(p.Min, p.Max, Avail);
    // std::clamp requires Min <= Max, which EffectiveMaximum has just ensured.
    sizes.push_back(std::clamp(p.Size, p.Min, p.Max));
  }
  if (Total(sizes) == Avail) return sizes;
  const std::span<const TDPLength> all(limits);
  // If even the minima fill the length, the result may be longer than Avail; if the maxima do not
  // reach it, the result is shorter. ShareDifference gets just the cases strictly in between,
  // where an exact fit exists.
  if (SumOf(all, [](const TDPLength& p) { return p.Min; }) >= Avail) {
    for (size_t i = 0; i < sizes.size(); ++i) sizes[i] = limits[i].Min;
  } else if (SumOf(all, [](const TDPLength& p) { return p.Max; }) <= Avail) {
    for (size_t i = 0; i < sizes.size(); ++i) sizes[i] = limits[i].Max;
  } else {
    ShareDifference(Avail, all, sizes);
  }
  return sizes;
}

bool CanDragSplit(int Avail, std::span<const TDPSplitPanel> Panels) {
  return SumOf(Panels, [](const TDPSplitPanel& p) { return p.Min; }) <= Avail &&
         SumOf(Panels, [](const TDPSplitPanel& p) { return p.Max; }) >= Avail;
}

// Moves the split after panel Index by Delta and keeps the total. The leading side shows how much
// it can take, then the trailing side gives that much. Two panels of 100, each limited to 50 to
// 200, with a Delta of 80 first give 180 and 50; 30 are missing, so the leading side is redone
// with 50 and the result is 150 and 50.
std::vector<int> DragSplit(std::span<const TDPSplitPanel> Panels, int Index, int Delta) {
  std::vector<int> sizes;
  sizes.reserve(Panels.size());
  for (const TDPSplitPanel& p : Panels) sizes.push_back(p.Size);
  if (Delta == 0) return sizes;
  Delta -= GrowLeading(Panels, Index, Delta, sizes);
  const int missing = ShrinkTrailing(Panels, Index, Delta, sizes);
  if (missing != 0) {
    Delta -= missing;
    // Back to the starting sizes, since the shortened Delta would otherwise be added on top of the
    // first move.
    for (int i = 0; i <= Index; ++i) sizes[size_t(i)] = Panels[size_t(i)].Size;
    GrowLeading(Panels, Index, Delta, sizes);
  }
  return sizes;
}

int DockedResizeRequest(int HitCode, const vcl::TRect& Start, vcl::TPoint StartPos,
                        vcl::TPoint Pos) {
  // On the left and top edges the panel grows as the pointer moves to smaller coordinates, so the
  // difference is reversed. HTBOTTOM is handled by the default branch.
  switch (HitCode) {
    case HTLEFT:
      return Start.Width() + (StartPos.X - Pos.X) + 1;
    case HTRIGHT:
      return Start.Width() + (Pos.X - StartPos.X);
    case HTTOP:
      return Start.Height() + (StartPos.Y - Pos.Y) + 1;
    default:
      return Start.Height() + (Pos.Y - StartPos.Y);
  }
}

int ConstrainDockedSize(int NewSize, int FormClient, int Current, int NonClient, int MinClient,
                        int MaxClient) {
  // The panel's current size counts as room because it is given up when resizing. The client
  // limits come afterwards, so the minimum wins even where the form is too small; a MaxClient not
  // above MinClient is ignored.
  NewSize = std::min(NewSize, FormClient + Current - DOCKED_RESIZE_RESERVE);
  int client = NewSize - NonClient;
  if (client < MinClient)
    client = MinClient;
  else if (MaxClient > MinClient && client > MaxClient)
    client = MaxClient;
  return client + NonClient;
}

bool IsCaptionVertical(TDPCaptionRotation Rotation, tb::TTBDockPosition DockPosition) {
  switch (Rotation) {
    case dpcrAlwaysHorz:
      return false;
    case dpcrAlwaysVert:
      return true;
    default:
      // The automatic mode puts the caption on the left side in top and bottom docks.
      return DockPosition == tb::dpTop || DockPosition == tb::dpBottom;
  }
}

vcl::TRect DockedPanelEdges(bool ShowCaption, bool CaptionVertical, int CaptionHeight) {
  vcl::TRect edges(kDockedBorder, kDockedBorder, kDockedBorder, kDockedBorder);
  if (ShowCaption) (CaptionVertical ? edges.Left : edges.Top) += CaptionHeight;
  return edges;
}

vcl::TRect DockedPanelCloseButton(bool CaptionVertical, vcl::TSize ClientSize, int CaptionHeight) {
  // The result is relative to the window's corner, although the size passed in is the client's.
  // With a caption height of 16 and a client width of 100, the button spans 87 to 102, ending
  // flush with the client area's right edge.
  const int side = CaptionHeight - 1;
  if (CaptionVertical)
    return vcl::Bounds(kDockedBorder, ClientSize.cy - CaptionHeight + 3, side, side);
  return vcl::Bounds(ClientSize.cx - CaptionHeight + 3, kDockedBorder, side, side);
}

int DockedPanelHitTest(const TDPHitFrame& Frame, const vcl::TRect& Window, vcl::TPoint P) {
  if (!Window.Contains(P)) return HTNOWHERE;
  const vcl::TRect edges =
      DockedPanelEdges(Frame.ShowCaption, Frame.CaptionVertical, Frame.CaptionHeight);
  const vcl::TRect client(Window.Left + edges.Left, Window.Top + edges.Top,
                          Window.Right - edges.Right, Window.Bottom - edges.Bottom);
  // Tested before the edges, because their reach can touch the first client pixels.
  if (client.Contains(P)) return HTCLIENT;
  const bool nearLeft = P.X <= Window.Left + kEdgeReach;
  const bool nearTop = P.Y <= Window.Top + kEdgeReach;
  const bool nearRight = P.X >= Window.Right - kEdgeReach;
  const bool nearBottom = P.Y >= Window.Bottom - kEdgeReach;
  // Resizing goes before splitting, so a corner where both apply resizes.
  if (Frame.Resizable) {
    // The edge that faces the form's client area.
    switch (Frame.DockPosition) {
      case tb::dpTop:
        if (nearBottom) return HTBOTTOM;
        break;
      case tb::dpBottom:
        if (nearTop) return HTTOP;
        break;
      case tb::dpLeft:
        if (nearRight) return HTRIGHT;
        break;
      case tb::dpRight:
        if (nearLeft) return HTLEFT;
        break;
    }
  }
  if (nearRight && Frame.SplitRight) return HT_SPLITRIGHT;
  if (nearBottom && Frame.SplitBottom) return HT_SPLITBOTTOM;
  if (nearLeft && Frame.SplitLeft) return HT_SPLITLEFT;
  if (nearTop && Frame.SplitTop) return HT_SPLITTOP;
  vcl::TRect inner = Window;
  inner.Inflate(-kDockedBorder, -kDockedBorder);
  // Leaves the outer border without a code of its own. While designing, the caption and close
  // button do not respond, but the resize and split edges above still do.
  if (!inner.Contains(P) || !Frame.ShowCaption || Frame.Designing) return HTNOWHERE;
  if (Frame.CloseButton) {
    vcl::TRect button = DockedPanelCloseButton(
        Frame.CaptionVertical, {client.Width(), client.Height()}, Frame.CaptionHeight);
    // The button rectangle starts from the window's corner and has to be moved into the
    // coordinates of P.
    button.Offset(Window.Left, Window.Top);
    if (button.Contains(P)) return tb::HT_TB_CLOSE;
  }
  return tb::HT_TB_BORDER;
}

}  // namespace kova
