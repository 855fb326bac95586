// List items: the abstract list with its row painting and events, the string list and the undo
// list.
#include <algorithm>

#include "items/KovaLists.h"

using vcl::TCanvas;

namespace kova {

// The cast accepts descendants such as TKovaUndoList as well, and gives False for a null item.
void KovaListsInitialize() {
  SetListItemTest([](const tb::TTBCustomItem* Item) {
    return dynamic_cast<const TKovaCustomList*>(Item) != nullptr;
  });
}

void KovaListsFinalize() { SetListItemTest(nullptr); }

// ---- TKovaCustomList ---------------------------------------------------------------------------

TKovaCustomList::TKovaCustomList(vcl::TComponent* AOwner) : TKovaCustomItem(AOwner) {}

TKovaCustomList::~TKovaCustomList() = default;

std::unique_ptr<tb::TTBItemViewer> TKovaCustomList::CreateViewer(tb::TTBView* View) {
  return std::make_unique<TKovaCustomListViewer>(View, this);
}

void TKovaCustomList::SetMinWidth(int Value) { SetAndRemeasure(FMinWidth, Value); }
void TKovaCustomList::SetMaxWidth(int Value) { SetAndRemeasure(FMaxWidth, Value); }
void TKovaCustomList::SetMaxVisibleItems(int Value) { SetAndRemeasure(FMaxVisibleItems, Value); }
void TKovaCustomList::SetShowImages(bool Value) { SetAndRemeasure(FShowImages, Value); }

// The index is stored before the viewers and OnChange are told, so code they run already reads the
// new ItemIndex. Setting the same index again goes through all of it once more.
void TKovaCustomList::SetItemIndex(int Value) {
  if (Value < 0) Value = -1;
  FItemIndex = Value;
  // A viewer's handling may close others (a handler rebuilding the menu): walk a copy and skip
  // the ones gone meanwhile.
  const std::vector<TKovaCustomListViewer*> viewers = FViewers;
  for (TKovaCustomListViewer* viewer : viewers)
    if (std::find(FViewers.begin(), FViewers.end(), viewer) != FViewers.end())
      viewer->SelectionChanged(Value);
  DoChange();
}

// The list holds bare pointers and does not own the viewers, so each one must be unregistered
// before it is destroyed.
void TKovaCustomList::RegisterViewer(TKovaCustomListViewer* Viewer) { FViewers.push_back(Viewer); }

void TKovaCustomList::UnregisterViewer(TKovaCustomListViewer* Viewer) {
  std::erase(FViewers, Viewer);
}

// True, also the result without a handler, lets DrawItem fill the row. The brush already has the
// row's colour at this point, so a handler can fill with it and return False.
bool TKovaCustomList::DoClearItem(TCanvas* Canvas, const TRect& ARect, int AIndex,
                                  int AHoverIndex) {
  bool drawDefault = true;
  if (OnClearItem) OnClearItem(this, Canvas, ARect, AIndex, AHoverIndex, drawDefault);
  return drawDefault;
}

// False ends DrawItem here, so neither image nor text is drawn; the font colour is already set for
// the handler.
bool TKovaCustomList::DoDrawItem(TCanvas* Canvas, const TRect& ARect, int AIndex, int AHoverIndex) {
  bool drawDefault = true;
  if (OnDrawItem) OnDrawItem(this, Canvas, ARect, AIndex, AHoverIndex, drawDefault);
  return drawDefault;
}

void TKovaCustomList::DoMeasureHeight(TCanvas* Canvas, int& AHeight) {
  if (OnMeasureHeight) OnMeasureHeight(this, Canvas, AHeight);
}

void TKovaCustomList::DoMeasureWidth(TCanvas* Canvas, int AIndex, int& AWidth) {
  if (OnMeasureWidth) OnMeasureWidth(this, Canvas, AIndex, AWidth);
}

// Row 3 shows image 3 unless the event picks another.
int TKovaCustomList::GetImageIndex(int AIndex) {
  int imageIndex = AIndex;
  if (OnAdjustImageIndex) OnAdjustImageIndex(this, AIndex, imageIndex);
  return imageIndex;
}

// Pointing at a row leaves ItemIndex alone here; TKovaUndoList overrides this to select.
void TKovaCustomList::HoverChanged(int) {}

namespace {

// The row's text rectangle: 4 pixels in from the sides, one beyond the top and bottom.
TRect RowTextRect(const TRect& Row) {
  // A row {0, 20, 100, 36} gives {4, 19, 96, 37}. Top and bottom grow equally, so the vertical
  // centre stays where it was.
  return {Row.Left + 4, Row.Top - 1, Row.Right - 4, Row.Bottom + 1};
}

void DrawRowText(TCanvas* Canvas, const String& Text, TRect R, UINT Format) {
  if (Text.empty()) return;
  // A clear brush draws the letters without a background box, so the row's fill, or what a handler
  // painted, shows through.
  Canvas->Brush()->SetStyle(vcl::bsClear);
  DrawTextW(Canvas->Handle(), Text.c_str(), int(Text.size()), R.Win(), Format);
  // The canvas is shared with the caller and the rows that follow, whose fills need a solid brush.
  Canvas->Brush()->SetStyle(vcl::bsSolid);
}

}  // namespace

// Colours are set first, then the background, image and text follow, each event being able to
// replace the default step. Only the hot row is highlighted; ItemIndex plays no part in the
// painting.
void TKovaCustomList::DrawItem(TCanvas* Canvas, TKovaCustomListViewer* Viewer, int AHoverIndex,
                               int AIndex, const TRect& ARect) {
  const bool hot = AIndex == AHoverIndex;
  Canvas->Brush()->SetColor(hot ? vcl::clHighlight : vcl::clWindow);
  if (DoClearItem(Canvas, ARect, AIndex, AHoverIndex)) Canvas->FillRect(ARect);
  Canvas->Font()->SetColor(hot ? vcl::clHighlightText : vcl::clWindowText);
  if (!DoDrawItem(Canvas, ARect, AIndex, AHoverIndex)) return;
  TRect r = RowTextRect(ARect);
  // Without a viewer there is no image list to ask, so the row is drawn as text only.
  vcl::TCustomImageList* images = FShowImages && Viewer ? Viewer->GetImageList() : nullptr;
  if (images) {
    // Centres the image: with r from 19 to 37 and a height of 16, y is (56 - 16) / 2 = 20.
    const int y = (r.Top + r.Bottom - images->Height()) / 2;
    const int imageIndex = GetImageIndex(AIndex);
    if (Enabled())
      images->Draw(Canvas, r.Left, y, imageIndex);
    else
      DrawControlImage(Canvas, vcl::Bounds(r.Left, y, images->Width(), images->Height()), images,
                       imageIndex, STATE_DISABLED);
    // The text starts 4 pixels after the image; rows without an image list keep the full width.
    r.Left += images->Width() + 4;
  }
  String text;
  GetItemText(AIndex, text);
  // DT_NOPREFIX shows an "&" as itself, and DT_VCENTER takes effect only together with
  // DT_SINGLELINE.
  DrawRowText(Canvas, text, r, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

// ---- TKovaStringList ---------------------------------------------------------------------------

TKovaStringList::TKovaStringList(vcl::TComponent* AOwner)
    : TKovaCustomList(AOwner), FStrings(std::make_unique<vcl::TStringList>()) {
  // Editing through Strings() thus reaches the item too, not only SetStrings.
  FStrings->OnChange = [this](vcl::TObject*) { Change(true); };
}

TKovaStringList::~TKovaStringList() = default;

// AIndex is passed on unchecked; callers keep it within 0 to GetCount() - 1.
void TKovaStringList::GetItemText(int AIndex, String& Text) { Text = FStrings->Strings(AIndex); }

// ---- TKovaUndoList -----------------------------------------------------------------------------

std::unique_ptr<tb::TTBItemViewer> TKovaUndoList::CreateViewer(tb::TTBView* View) {
  return std::make_unique<TKovaUndoListViewer>(View, this);
}

void TKovaUndoList::DrawItem(TCanvas* Canvas, TKovaCustomListViewer*, int AHoverIndex, int AIndex,
                             const TRect& ARect) {
  // With row 2 hot, rows 0, 1 and 2 are highlighted; a hot row of -1 highlights none.
  const bool selected = AIndex <= AHoverIndex;
  Canvas->Brush()->SetColor(selected ? vcl::clHighlight : vcl::clWindow);
  Canvas->Font()->SetColor(selected ? vcl::clHighlightText : vcl::clWindowText);
  Canvas->FillRect(ARect);
  String text;
  GetItemText(AIndex, text);
  DrawRowText(Canvas, text, RowTextRect(ARect), DT_SINGLELINE | DT_VCENTER);
}

// Each call goes the whole way through SetItemIndex: the open viewers are told and OnChange fires,
// and -1 clears the selection.
void TKovaUndoList::HoverChanged(int AIndex) { SetItemIndex(AIndex); }

}  // namespace kova
