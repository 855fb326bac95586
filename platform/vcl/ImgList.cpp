/*
 * Wraps a comctl32 image list in a component and tells registered links whenever its images or
 * size change. The system list is made late: the adding methods go through HandleNeeded, while
 * Count and Clear cope with a list that does not exist yet. Methods that alter the list end in
 * Change, which calls the links and then DoChange, or between BeginUpdate and EndUpdate just
 * leaves a pending flag for EndUpdate. Links and lists point at each other, so the destructor of
 * either side breaks the tie.
 */
#include "vcl/ImgList.h"

#include <algorithm>

namespace vcl {

// ---- TChangeLink --------------------------------------------------------------------------------

TChangeLink::~TChangeLink() {
  if (FSender) FSender->UnRegisterChanges(this);
}

void TChangeLink::Change() {
  if (OnChange) OnChange(FSender);
}

// ---- TCustomImageList ---------------------------------------------------------------------------

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::~TCustomImageList() {
  Destroying();
  // A link that outlives the list would otherwise call UnRegisterChanges on a destroyed object
  // from its own destructor.
  for (TChangeLink* link : FLinks) link->SetSender(nullptr);
}

void TCustomImageList::HandleNeeded() {
  if (FHandle) return;
  // The size is taken from the fields at this moment, so SetSize before first use only has to
  // store it.
  FHandle.Reset(ImageList_Create(FWidth, FHeight, ILC_COLOR32 | ILC_MASK, 4, 4));
  Win32Check(bool(FHandle), L"ImageList_Create");
}

HIMAGELIST TCustomImageList::Handle() {
  HandleNeeded();
  return FHandle.Get();
}

int TCustomImageList::Count() const { return FHandle ? ImageList_GetImageCount(FHandle.Get()) : 0; }

void TCustomImageList::SetSize(int AWidth, int AHeight) {
  if (AWidth < 1 || AHeight < 1)
    throw EInvalidOperation(L"Invalid image size (" + std::to_wstring(AWidth) + L" x " +
                            std::to_wstring(AHeight) + L")");
  // An equal size must stop here: going on would empty the list for nothing.
  if (AWidth == FWidth && AHeight == FHeight) return;
  FWidth = AWidth;
  FHeight = AHeight;
  if (FHandle) ImageList_SetIconSize(FHandle.Get(), FWidth, FHeight);  // also removes the images
  Change();
}

// Shared tail of the adding methods: a negative index becomes an exception, and any other is
// returned once the change is announced.
int TCustomImageList::Added(int First) {
  if (First < 0)
    throw EInvalidGraphic(L"The image is narrower than the images of the list (" +
                          std::to_wstring(FWidth) + L" pixels)");
  Change();
  return First;
}

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
  if (!Image || Image->Empty()) throw EInvalidGraphic(L"No image to add to the image list");
  HandleNeeded();
  int before = Count();
  int first = ImageList_Add(FHandle.Get(), Image->Handle(), Mask ? Mask->Handle() : nullptr);
  // Success is judged by the count growing. In a list of 16-pixel images, a bitmap 48 pixels wide
  // adds three, while one 10 pixels wide adds none and is passed on as -1, which Added turns into
  // an exception.
  return Added(Count() > before ? first : -1);
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  if (!Image || Image->Empty()) throw EInvalidGraphic(L"No image to add to the image list");
  HandleNeeded();
  if (MaskColor == clDefault) MaskColor = Image->Canvas()->Pixels(0, Image->Height() - 1);
  // comctl32 blackens the masked pixels of the bitmap it is given: give it a copy.
  TBitmap copy;
  copy.Assign(Image);
  int before = Count();
  int first = ImageList_AddMasked(FHandle.Get(), copy.Handle(), COLORREF(ColorToRGB(MaskColor)));
  return Added(Count() > before ? first : -1);
}

int TCustomImageList::AddIcon(TIcon* Image) {
  if (!Image || Image->Empty()) throw EInvalidGraphic(L"No icon to add to the image list");
  HandleNeeded();
  return Added(ImageList_AddIcon(FHandle.Get(), Image->Handle()));
}

void TCustomImageList::LoadResourceMasked(HINSTANCE Instance, const String& ResName, int AWidth,
                                          TColor MaskColor) {
  TBitmap image;
  // Loaded before anything is touched, so a missing resource leaves the list as it was.
  image.LoadFromResourceName(Instance, ResName);
  // SetSize, Clear and AddMasked each announce a change; the update bracket folds them into one.
  BeginUpdate();
  try {
    SetSize(AWidth, std::max(image.Height(), 1));
    // Still needed after SetSize, which keeps the old images when the size is unchanged.
    Clear();
    AddMasked(&image, MaskColor);
  } catch (...) {
    // The count must come down on failure too, or later changes would stay pending. Changes
    // already made are announced here before the exception goes on.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCustomImageList::Delete(int Index) {
  CheckIndex(Index, Count());
  ImageList_Remove(FHandle.Get(), Index);
  Change();
}

void TCustomImageList::Clear() {
  // Index -1 removes all images.
  if (FHandle) ImageList_Remove(FHandle.Get(), -1);
  Change();
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) {
  if (!Canvas) throw EInvalidOperation(L"An image list needs a canvas to draw on");
  // Count is 0 while there is no system list, so this test also covers a null handle.
  if (Index < 0 || Index >= Count()) return;
  HDC dc = Canvas->Handle();
  if (Enabled) ImageList_Draw(FHandle.Get(), Index, dc, X, Y, ILD_TRANSPARENT);
  else DrawDisabled(dc, X, Y, Index);
}

// The image's shape (every pixel not white once drawn on white) is stamped in the highlight
// colour one pixel down and right, then in the shadow colour in place: the classic engraved look.
void TCustomImageList::DrawDisabled(HDC DC, int X, int Y, int Index) {
  constexpr DWORD ropDSPDxax = 0x00E20746;  // set source bits keep the destination
  FWorkImage.SetSize(FWidth, FHeight);
  FWorkMask.SetSize(FWidth, FHeight);
  HDC work = FWorkImage.Canvas()->Handle();
  PatBlt(work, 0, 0, FWidth, FHeight, WHITENESS);
  ImageList_Draw(FHandle.Get(), Index, work, 0, 0, ILD_TRANSPARENT);
  HDC mask = FWorkMask.Canvas()->Handle();
  // In a colour to monochrome copy, pixels equal to the background colour become set bits and all
  // others clear bits. White pixels of the image itself therefore count as surroundings.
  SetBkColor(work, RGB(255, 255, 255));  // white gives set bits
  BitBlt(mask, 0, 0, FWidth, FHeight, work, 0, 0, SRCCOPY);

  // Going from monochrome to colour, clear bits take the text colour and set bits the background
  // colour. The shape thus arrives white, where the raster operation paints the brush, and the
  // surroundings black, where it leaves the destination alone.
  COLORREF oldText = SetTextColor(DC, RGB(255, 255, 255));
  COLORREF oldBack = SetBkColor(DC, RGB(0, 0, 0));
  {
    SelectGuard brush(DC, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    // This copy reaches one pixel past the image's right and bottom edges.
    BitBlt(DC, X + 1, Y + 1, FWidth, FHeight, mask, 0, 0, ropDSPDxax);
  }
  {
    SelectGuard brush(DC, GetSysColorBrush(COLOR_BTNSHADOW));
    BitBlt(DC, X, Y, FWidth, FHeight, mask, 0, 0, ropDSPDxax);
  }
  SetTextColor(DC, oldText);
  SetBkColor(DC, oldBack);
}

void TCustomImageList::GetBitmap(int Index, TBitmap* Image) {
  if (!Image) throw EInvalidGraphic(L"No bitmap to copy the image into");
  CheckIndex(Index, Count());
  Image->SetPixelFormat(pf32bit);
  Image->SetSize(FWidth, FHeight);
  HDC dc = Image->Canvas()->Handle();
  PatBlt(dc, 0, 0, FWidth, FHeight, WHITENESS);
  ImageList_Draw(FHandle.Get(), Index, dc, 0, 0, ILD_TRANSPARENT);
}

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
  if (!Value) return;
  // A link belongs to one list at a time, so it leaves its former list first.
  if (Value->Sender() && Value->Sender() != this) Value->Sender()->UnRegisterChanges(Value);
  Value->SetSender(this);
  if (std::find(FLinks.begin(), FLinks.end(), Value) == FLinks.end()) FLinks.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
  auto it = std::find(FLinks.begin(), FLinks.end(), Value);
  // A link not registered here keeps its Sender, which may be another list.
  if (it == FLinks.end()) return;
  FLinks.erase(it);
  Value->SetSender(nullptr);
}

void TCustomImageList::EndUpdate() {
  if (FUpdateCount > 0) --FUpdateCount;
  if (FUpdateCount == 0 && FChangePending) Change();
}

void TCustomImageList::Change() {
  if (FUpdateCount > 0) {
    FChangePending = true;
    return;
  }
  // Cleared before the handlers run: one that opens and closes an update of its own would
  // otherwise find the flag set and announce again.
  FChangePending = false;
  // A link's handler may unregister links: call only those still registered.
  std::vector<TChangeLink*> links = FLinks;
  for (TChangeLink* link : links)
    if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end()) link->Change();
  DoChange();
}

void TCustomImageList::Assign(const TPersistent* Source) {
  auto* list = dynamic_cast<const TCustomImageList*>(Source);
  if (!list) return TComponent::Assign(Source);
  if (list == this) return;
  UniqueImageList copy;
  if (list->FHandle) {
    // Duplicated into a local first, so a failure throws while this list still has its old images
    // and size.
    copy.Reset(ImageList_Duplicate(list->FHandle.Get()));
    Win32Check(bool(copy), L"ImageList_Duplicate");
  }
  FWidth = list->FWidth;
  FHeight = list->FHeight;
  FHandle = std::move(copy);
  Change();
}

}  // namespace vcl
