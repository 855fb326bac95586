// Drawing primitives that skip clNone: fills, frames, lines, 3D frames, dithering, the drag
// outline, and the client size of a control.
#include "framework/KovaUtils.h"

#include "tb/TBDragOutline.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"

namespace kova {

namespace {

// The system's own brush for a system colour (never deleted), or a new solid brush.
class TColorBrush {
 public:
  explicit TColorBrush(TColor Color) {
    if (Color < 0)
      FBrush = GetSysColorBrush(Color & 0xFF);
    else {
      FOwned.Reset(CreateSolidBrush(COLORREF(Color)));
      FBrush = FOwned.Get();
    }
  }
  HBRUSH Get() const { return FBrush; }

 private:
  vcl::UniqueBrush FOwned;
  HBRUSH FBrush = nullptr;
};

}  // namespace

bool FillRectDC(HDC DC, const TRect& R, TColor Color) {
  if (Color == vcl::clNone) return false;
  TColorBrush brush(Color);
  FillRect(DC, R.Win(), brush.Get());
  return true;
}

bool FillRectEx(vcl::TCanvas* Canvas, const TRect& R, TColor Color) {
  if (Color == vcl::clNone) return false;
  return FillRectDC(Canvas->Handle(), R, Color);
}

bool FrameRectEx(vcl::TCanvas* Canvas, TRect& R, TColor Color, bool Deflate) {
  const bool drawn = Color != vcl::clNone;
  if (drawn) {
    TColorBrush brush(Color);
    FrameRect(Canvas->Handle(), R.Win(), brush.Get());
  }
  if (Deflate) R.Inflate(-1, -1);
  return drawn;
}

void DrawLineEx(vcl::TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  Canvas->MoveTo(X1, Y1);
  Canvas->LineTo(X2, Y2);
}

void DrawFrame3D(vcl::TCanvas* Canvas, TRect& R, TColor TopLeftColor, TColor BottomRightColor) {
  vcl::TPen* pen = Canvas->Pen();
  pen->SetWidth(1);
  --R.Bottom;
  --R.Right;
  pen->SetColor(TopLeftColor);
  Canvas->Polyline({{R.Left, R.Bottom}, {R.Left, R.Top}, {R.Right, R.Top}});
  pen->SetColor(BottomRightColor);
  Canvas->Polyline({{R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left - 1, R.Bottom}});
  ++R.Left;
  ++R.Top;
}

void DitherRect(vcl::TCanvas* Canvas, const TRect& R, TColor Color1, TColor Color2) {
  // The pattern bitmap belongs to the platform's cache (emptied by ResetWorkObjects); only the
  // brush is ours.
  vcl::TBitmap* pattern = vcl::AllocPatternBitmap(Color1, Color2);
  vcl::UniqueBrush brush(CreatePatternBrush(pattern->Handle()));
  FillRect(Canvas->Handle(), R.Win(), brush.Get());
}

void DrawDragFrame(HDC DC, const TRect* NewRect, const TRect* OldRect) {
  const vcl::TSize thickness{3, 2};
  tb::DrawHalftoneInvertRect(DC, NewRect, OldRect, thickness, thickness);
}

void GetClientSizeEx(vcl::TControl* Control, vcl::TPoint& Size) {
  auto* form = dynamic_cast<vcl::TCustomForm*>(Control);
  if (form && form->FormStyle() == vcl::fsMDIForm && !form->HasState(vcl::csDesigning) &&
      form->ClientHandle()) {
    RECT r{};
    GetClientRect(form->ClientHandle(), &r);
    Size = {r.right - r.left, r.bottom - r.top};
    return;
  }
  const TRect r = Control->ClientRect();
  Size = {r.Width(), r.Height()};
}

}  // namespace kova
