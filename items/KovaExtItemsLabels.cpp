// The label item and its viewer, and the colour item with its swatch.
#include <algorithm>

#include "items/KovaExtItemsLabels.h"
#include "tb/TBText.h"
#include "tb/TBView.h"

using vcl::TCanvas;
using vcl::TSize;

namespace kova {

// ---- TKovaLabelItem ----------------------------------------------------------------------------

TKovaLabelItem::TKovaLabelItem(vcl::TComponent* AOwner)
    : tb::TTBCustomItem(AOwner), FFontSettings(std::make_unique<TFontSettings>()) {
  // Edits made inside the settings object reach the item only through this callback. It
  // re-measures, because a different font changes the label's extent.
  FFontSettings->OnChange = [this](vcl::TObject*) { Change(true); };
  SetItemStyle((ItemStyle() & ~tb::tbisSelectable) | tb::tbisClicksPassThrough | tb::tbisStretch);
}

TKovaLabelItem::~TKovaLabelItem() = default;

std::unique_ptr<tb::TTBItemViewer> TKovaLabelItem::CreateViewer(tb::TTBView* View) {
  return std::make_unique<TKovaLabelItemViewer>(View, this);
}

void TKovaLabelItem::SetCaption(const String& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Change(true);
}

void TKovaLabelItem::SetMargin(int Value) {
  if (Value == FMargin) return;
  FMargin = Value;
  Change(true);
}

void TKovaLabelItem::SetOrientation(TKovaLabelOrientation Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  Change(true);
}

// Unlike SetCaption, this does not compare with the old text and keeps the measured size. A longer
// caption is drawn in the old rectangle until something re-measures.
void TKovaLabelItem::UpdateCaption(const String& Value) {
  FCaption = Value;
  Change(false);
}

// ---- TKovaLabelItemViewer ----------------------------------------------------------------------

String TKovaLabelItemViewer::GetCaptionText() const {
  // Without a tab, find returns npos and substr then yields the whole caption. "Undo\tCtrl+Z"
  // gives "Undo".
  const String& caption = static_cast<const TKovaLabelItem*>(Item())->Caption();
  return caption.substr(0, caption.find(L'\t'));
}

bool TKovaLabelItemViewer::IsToolbarSize() const {
  return TTBItemViewer::IsToolbarSize() || HasViewKind(GetViewType(View()), VIEW_TOOLBOXPOPUP);
}

bool TKovaLabelItemViewer::IsToolbarStyle() const {
  return TTBItemViewer::IsToolbarStyle() || HasViewKind(GetViewType(View()), VIEW_TOOLBOXPOPUP);
}

bool TKovaLabelItemViewer::IsHorizontal() const {
  switch (static_cast<const TKovaLabelItem*>(Item())->Orientation()) {
    case kovaoHorizontal:
      return true;
    case kovaoVertical:
      return false;
    // kovaoAuto lands here, and every view orientation except tbvoVertical counts as horizontal.
    default:
      return View()->Orientation() != tb::tbvoVertical;
  }
}

void TKovaLabelItemViewer::DoAdjustFont(vcl::TFont* Font, int StateFlags) {
  auto* label = dynamic_cast<TKovaLabelItem*>(Item());
  if (!label) return;
  // The settings go in first, so the handler sees their result and can override it. CalcSize
  // always passes 0 as StateFlags, so a handler that changes the font's size for STATE_DISABLED
  // would draw text that was never measured that way.
  label->FontSettings()->Apply(Font);
  if (label->OnAdjustFont) label->OnAdjustFont(label, this, Font, StateFlags);
}

void TKovaLabelItemViewer::CalcSize(TCanvas* Canvas, int& AWidth, int& AHeight) {
  // Paint prepares the font in the same order, view font and then DoAdjustFont. The two must stay
  // in step, or the text no longer fits the measured area.
  Canvas->SetFont(View()->Font());
  DoAdjustFont(Canvas->Font(), 0);
  String text = GetCaptionText();
  if (text.empty()) text = L"0";  // an empty label keeps the height of a line
  const int margin = static_cast<const TKovaLabelItem*>(Item())->Margin();
  const HDC dc = Canvas->Handle();
  if (IsToolbarStyle()) {
    // Toolbar style starts from one margin and the end of the method adds two more. A 30 x 13 text
    // with margin 4 becomes 34 x 17 here and 43 x 26 in the end; in a menu it becomes 39 x 22.
    AWidth = AHeight = margin;
    if (IsHorizontal()) {
      TEXTMETRICW metrics{};
      GetTextMetricsW(dc, &metrics);
      AHeight += metrics.tmHeight;
      AWidth += tb::PrefixTextWidth(dc, text);
    } else {
      const TSize turned = tb::RotatedTextSize(dc, text);
      AWidth += turned.cx;
      AHeight += turned.cy;
    }
  } else {
    const TSize extent = Canvas->TextExtent(text);
    AWidth = extent.cx;
    AHeight = extent.cy;
  }
  // The minimum of 6 applies before the margins, so a 3 pixel wide text with margin 0 still gets
  // 7.
  AWidth = std::max(AWidth, 6) + 2 * margin + 1;
  AHeight = std::max(AHeight, 6) + 2 * margin + 1;
}

void TKovaLabelItemViewer::Paint(TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool, bool,
                                 bool) {
  TItemDrawInfo info;
  info.ViewType = GetViewType(View());
  // The toolbar flag is set in menus too, so the theme picks the label's colours as for a toolbar
  // item.
  info.ItemOptions = ITEM_TOOLBARSTYLE | (Item()->HasState(vcl::csDesigning) ? ITEM_DESIGNING : 0);
  // While the view is being customized, a disabled label is painted as enabled.
  info.Enabled = Item()->Enabled() || View()->Customizing();
  info.IsVertical = !IsHorizontal();
  Canvas->SetFont(View()->Font());
  // The theme's colour must be set before DoAdjustFont, so that the font settings or the handler
  // can replace it.
  Canvas->Font()->SetColor(CurrentTheme->GetItemFontColor(info));
  DoAdjustFont(Canvas->Font(), info.Enabled ? 0 : STATE_DISABLED);
  Canvas->Brush()->SetStyle(vcl::bsClear);
  CurrentTheme->DrawItemCaption(Canvas, ClientAreaRect, info, GetCaptionText(),
                                DT_CENTER | DT_VCENTER | DT_SINGLELINE, info.IsVertical);
  // Puts the solid style back, since the canvas outlives this call and later fills rely on it.
  Canvas->Brush()->SetStyle(vcl::bsSolid);
}

// ---- TKovaColorItem ----------------------------------------------------------------------------

void TKovaColorItem::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Change(false);
}

std::unique_ptr<tb::TTBItemViewer> TKovaColorItem::CreateViewer(tb::TTBView* View) {
  return std::make_unique<TKovaColorItemViewer>(View, this);
}

TKovaColorItemViewer::TKovaColorItemViewer(tb::TTBView* AView, tb::TTBCustomItem* AItem)
    : TKovaItemViewer(AView, AItem) {
  SetWide(false);
}

TSize TKovaColorItemViewer::GetImageSize() const {
  return IsToolbarStyle() ? TSize{12, 12} : TSize{16, 16};
}

bool TKovaColorItemViewer::IsImageShown() const { return DisplayModeShowsImage(); }

void TKovaColorItemViewer::DoPaintCaption(TCanvas*, const TRect& ClientAreaRect, TRect& CaptionRect,
                                          bool, bool&) {
  if (!HasViewKind(GetViewType(View()), VIEW_TOOLBOXPOPUP)) return;
  const int width = CaptionRect.Width();
  // The width was saved before Left moves. With a client right edge of 100 and a caption 40 wide,
  // the caption runs from 30 to 70.
  CaptionRect.Left = (ClientAreaRect.Right - width) / 2;
  CaptionRect.Right = CaptionRect.Left + width;
}

void TKovaColorItemViewer::PaintItemImage(TCanvas* Canvas, const TRect& ARect,
                                          const TItemDrawInfo& Info) {
  TRect r = ARect;
  if (!Info.Enabled) {
    ++r.Right;
    ++r.Bottom;
    DrawEdge(Canvas->Handle(), r.Win(), EDGE_ETCHED, BF_RECT);
    return;
  }
  // Outside toolbar style the 16 x 16 image area shrinks to 12 x 12, the size of the toolbar
  // swatch.
  if (!(Info.ItemOptions & ITEM_TOOLBARSTYLE)) r.Inflate(-2, -2);
  const TColor color = static_cast<const TKovaColorItem*>(Item())->Color();
  // Leaves before the frame is drawn, so clNone paints nothing at all.
  if (color == vcl::clNone) return;
  Canvas->Brush()->SetColor(vcl::clBtnShadow);
  Canvas->FrameRect(r);
  // The colour goes inside the one-pixel frame: a 12 x 12 swatch has 10 x 10 of colour.
  r.Inflate(-1, -1);
  Canvas->Brush()->SetColor(color);
  Canvas->FillRect(r);
}

}  // namespace kova
