// Image lists over comctl32, and the links through which their users hear of changes.
#pragma once

#include <vector>

#include "vcl/Graphics.h"

namespace vcl {

class TCustomImageList;

// Registered with an image list, it hears of every change to the list. It unregisters itself
// when freed; a list that is freed first clears Sender.
class TChangeLink : public TObject {
 public:
  VCL_CLASS(TChangeLink)
  ~TChangeLink() override;

  TCustomImageList* Sender() const { return FSender; }
  void SetSender(TCustomImageList* Value) { FSender = Value; }
  TNotifyEvent OnChange;
  // Fires OnChange with the list as Sender.
  virtual void Change();

 private:
  TCustomImageList* FSender = nullptr;
};

// Images of one size in a comctl32 image list (32-bit colour with a mask). Changing the size
// empties the list.
class TCustomImageList : public TComponent {
 public:
  VCL_CLASS(TCustomImageList)
  explicit TCustomImageList(TComponent* AOwner);
  ~TCustomImageList() override;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetWidth(int Value) { SetSize(Value, FHeight); }
  void SetHeight(int Value) { SetSize(FWidth, Value); }
  // Sizes below 1 fail with EInvalidOperation.
  void SetSize(int AWidth, int AHeight);
  int Count() const;

  // The list, made when first asked for.
  HIMAGELIST Handle();
  bool HandleAllocated() const { return bool(FHandle); }

  // Adds the images of Image (its width divided into images of Width pixels); set bits of the
  // monochrome Mask are transparent (no mask: opaque). Returns the index of the first image.
  // A nil or empty image fails with EInvalidGraphic.
  int Add(TBitmap* Image, TBitmap* Mask);
  // Pixels of MaskColor are transparent; clDefault takes the colour of the bottom-left pixel.
  int AddMasked(TBitmap* Image, TColor MaskColor);
  int AddIcon(TIcon* Image);
  // Replaces the list by the images of a bitmap resource, Width pixels each, MaskColor
  // transparent. EResNotFound when the resource is missing.
  void LoadResourceMasked(HINSTANCE Instance, const String& ResName, int AWidth, TColor MaskColor);
  void Delete(int Index);  // EListError when out of range
  void Clear();
  // Draws image Index with its transparency; disabled draws the system's disabled look (the
  // image's shape embossed in the highlight and shadow colours). An index out of range draws
  // nothing.
  void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true);
  // Image Index on white, in Image (which becomes Width by Height, 32-bit).
  void GetBitmap(int Index, TBitmap* Image);

  void RegisterChanges(TChangeLink* Value);
  void UnRegisterChanges(TChangeLink* Value);
  // Changes made between BeginUpdate and EndUpdate are told once, at the end.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

  void Assign(const TPersistent* Source) override;

  TNotifyEvent OnChange;

 protected:
  // Tells the change links, then OnChange.
  virtual void Change();
  virtual void DoChange() {
    if (OnChange) OnChange(this);
  }

 private:
  void HandleNeeded();
  int Added(int First);
  void DrawDisabled(HDC DC, int X, int Y, int Index);

  int FWidth = 16, FHeight = 16;
  UniqueImageList FHandle;
  std::vector<TChangeLink*> FLinks;
  int FUpdateCount = 0;
  bool FChangePending = false;
  TBitmap FWorkImage{0, 0, pf32bit};  // the disabled look is made here
  TBitmap FWorkMask{0, 0, pf1bit};
};

class TImageList : public TCustomImageList {
 public:
  VCL_CLASS(TImageList)
  using TCustomImageList::TCustomImageList;
};

}  // namespace vcl
