// What the item and viewer tests share: a theme that answers known metrics and writes down every
// painting call with the state record it was handed, a window that answers KM_GETVIEWTYPE, and a
// view on it showing a themed root item's children.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Kova.h"
#include "tb/TBPopup.h"
#include "tb/TBView.h"
#include "vcl/Graphics.h"
#include "vcl/ImgList.h"

namespace kova_test {

// The measuring theme's answers and its log. The registry makes the instance, so its settings
// live here; ResetScript puts back the defaults below.
struct TThemeScript {
  std::map<int, int> IntMetrics;
  bool PopupOverlapsParent = false;
  vcl::TPoint ImageShift{1, 2};
  vcl::TColor FontColor = 0x123456;
  std::vector<std::string> Calls;
};

inline TThemeScript& Script() {
  static TThemeScript script;
  return script;
}

inline void ResetScript() {
  Script() = {};
  Script().IntMetrics = {
      {kova::METRIC_SPLITARROW_WIDTH, 11},    {kova::METRIC_DROPARROW_WIDTH, 8},
      {kova::METRIC_DROPARROW_MARGIN, 3},     {kova::METRIC_MENU_IMAGE_MARGIN, 2},
      {kova::METRIC_MENU_MARGIN, 1},          {kova::METRIC_MENU_IMAGE_GAP, 1},
      {kova::METRIC_MENU_TEXT_GAP, 2},        {kova::METRIC_MENU_SHORTCUT_GAP, 3},
      {kova::METRIC_MENU_SEPARATOR_SIZE, -1}, {kova::METRIC_TOOLBAR_SEPARATOR_SIZE, -1}};
}

// Takes the calls logged so far.
inline std::vector<std::string> TakeCalls() {
  std::vector<std::string> calls;
  calls.swap(Script().Calls);
  return calls;
}

inline std::string Describe(const vcl::TRect& R) {
  char text[64];
  std::snprintf(text, sizeof(text), "(%d,%d,%d,%d)", R.Left, R.Top, R.Right, R.Bottom);
  return text;
}

// The record as one line; ITEM_APPACTIVE is left out (it follows the test program's focus).
inline std::string Describe(const kova::TItemDrawInfo& I) {
  char text[160];
  std::snprintf(text, sizeof(text),
                "vt=%X opt=%02X en=%d pu=%d hover=%d ch=%d img=%d:%dx%d vert=%d split=%d popup=%d "
                "margin=%d",
                unsigned(I.ViewType), unsigned(I.ItemOptions & ~kova::ITEM_APPACTIVE), I.Enabled,
                I.Pushed, I.HoverKind, I.Checked, I.ImageShown, I.ImageWidth, I.ImageHeight,
                I.IsVertical, I.SplitPart, I.IsPopupParent, I.PopupMargin);
  return text;
}

inline std::string Narrow(const vcl::String& Text) { return std::string(Text.begin(), Text.end()); }

// Answers the script's metrics and logs "Operation rect [details] {record}" for every painting
// call. Nothing is painted: what the viewers hand the theme is what is tested.
class TMeasuringTheme : public kova::TKovaTheme {
 public:
  using TKovaTheme::TKovaTheme;
  using TItemDrawInfo = kova::TItemDrawInfo;

  void GetImageShift(vcl::TCanvas*, const TItemDrawInfo&, vcl::TCustomImageList*,
                     vcl::TPoint& Shift) override {
    Shift = Script().ImageShift;
  }
  vcl::TColor GetItemBackColor(const TItemDrawInfo&) override { return vcl::clBtnFace; }
  vcl::TColor GetItemFontColor(const TItemDrawInfo&) override { return Script().FontColor; }
  vcl::TColor GetImageBackColor(const TItemDrawInfo&) override { return vcl::clBtnFace; }
  void GetPartMargins(int, kova::TMarginSet& Margins) override { Margins = {}; }
  int GetShadowKind() override { return kova::SHADOW_SYSTEM; }
  void GetViewBorderSize(int, vcl::TPoint& Size) override { Size = {}; }
  vcl::TColor GetViewBackColor(int) override { return vcl::clBtnFace; }
  void GetViewContentMargins(int, kova::TMarginSet& Margins) override { Margins = {}; }
  void DrawBackground(vcl::TCanvas*, const vcl::TRect&, const vcl::TRect& R, const vcl::TRect&,
                      vcl::TColor, bool, int) override {
    Log("Background " + Describe(R));
  }
  void DrawItemButton(vcl::TCanvas*, const vcl::TRect& R, const TItemDrawInfo& Info) override {
    Log("Button " + Describe(R), Info);
  }
  void DrawItemCaption(vcl::TCanvas* Canvas, const vcl::TRect& R, const TItemDrawInfo& Info,
                       const vcl::String& Caption, UINT Format, bool Rotated) override {
    char details[96];
    std::snprintf(details, sizeof(details), " '%s' format=%X rotated=%d color=%X",
                  Narrow(Caption).c_str(), Format, Rotated, unsigned(Canvas->Font()->Color()));
    Log("Caption " + Describe(R) + details, Info);
  }
  void DrawCheckMark(vcl::TCanvas*, const vcl::TRect& R, const TItemDrawInfo& Info) override {
    Log("CheckMark " + Describe(R), Info);
  }
  void DrawChevron(vcl::TCanvas*, const vcl::TRect& R, const TItemDrawInfo& Info) override {
    Log("Chevron " + Describe(R), Info);
  }
  void DrawEditFrame(vcl::TCanvas*, const vcl::TRect& R, const TItemDrawInfo& Info,
                     const kova::TEditDrawInfo&) override {
    Log("EditFrame " + Describe(R), Info);
  }
  void DrawEditButton(vcl::TCanvas*, const vcl::TRect& R, const TItemDrawInfo& Info,
                      const kova::TEditButtonInfo&) override {
    Log("EditButton " + Describe(R), Info);
  }
  void DrawDockBackground(vcl::TCanvas*, const vcl::TRect& R, const vcl::TRect&, int) override {
    Log("DockBackground " + Describe(R));
  }
  void DrawPanelNonClient(vcl::TCanvas*, const vcl::TRect& R,
                          const kova::TPanelDrawInfo&) override {
    Log("PanelNonClient " + Describe(R));
  }
  void DrawDropDownArrow(vcl::TCanvas*, const vcl::TRect& R, const TItemDrawInfo& Info) override {
    Log("Arrow " + Describe(R), Info);
  }
  void DrawFloatingNonClient(vcl::TCanvas*, const vcl::TRect& R,
                             const kova::TFloatingDrawInfo&) override {
    Log("FloatingNonClient " + Describe(R));
  }
  void DrawItemFrame(vcl::TCanvas*, const vcl::TRect& R, const TItemDrawInfo& Info) override {
    Log("ItemFrame " + Describe(R), Info);
  }
  void DrawItemImage(vcl::TCanvas*, const vcl::TRect& R, const TItemDrawInfo& Info,
                     vcl::TCustomImageList*, int ImageIndex) override {
    Log("Image " + Describe(R) + " index=" + std::to_string(ImageIndex), Info);
  }
  void DrawMDIButton(vcl::TCanvas*, const vcl::TRect& R, const TItemDrawInfo& Info, UINT) override {
    Log("MDIButton " + Describe(R), Info);
  }
  // Shrinks the line by one pixel on every side, as a theme may.
  void DrawMenuItem(vcl::TCanvas*, vcl::TRect& R, const TItemDrawInfo& Info) override {
    Log("MenuItem " + Describe(R), Info);
    R.Inflate(-1, -1);
  }
  void DrawMenuItemFrame(vcl::TCanvas*, const vcl::TRect& R, const TItemDrawInfo& Info) override {
    Log("MenuItemFrame " + Describe(R), Info);
  }
  void DrawScrollButton(vcl::TCanvas*, const vcl::TRect& R, int, bool) override {
    Log("ScrollButton " + Describe(R));
  }
  void DrawPopupNonClient(vcl::TCanvas*, const vcl::TRect& R,
                          const kova::TPopupDrawInfo&) override {
    Log("PopupNonClient " + Describe(R));
  }
  void DrawSeparator(vcl::TCanvas*, const vcl::TRect& R, const TItemDrawInfo& Info, bool Horizontal,
                     bool LineSeparator) override {
    Log("Separator " + Describe(R) + " horizontal=" + std::to_string(Horizontal) +
            " line=" + std::to_string(LineSeparator),
        Info);
  }
  void DrawToolbarNonClient(vcl::TCanvas*, const vcl::TRect& R,
                            const kova::TToolbarDrawInfo&) override {
    Log("ToolbarNonClient " + Describe(R));
  }
  void DrawCheckControl(vcl::TCanvas*, const vcl::TRect& R, int, unsigned) override {
    Log("CheckControl " + Describe(R));
  }
  void DrawStatusBarPart(vcl::TCanvas*, const vcl::TRect& R, int) override {
    Log("StatusBarPart " + Describe(R));
  }
  int GetIntMetric(int Index) override {
    auto it = Script().IntMetrics.find(Index);
    return it == Script().IntMetrics.end() ? -1 : it->second;
  }
  bool GetBoolMetric(int Index) override {
    return Index == kova::BOOL_POPUP_OVERLAPS_PARENT && Script().PopupOverlapsParent;
  }

 private:
  static void Log(const std::string& Call) { Script().Calls.push_back(Call); }
  static void Log(const std::string& Call, const TItemDrawInfo& Info) {
    Log(Call + " {" + Describe(Info) + "}");
  }
};

// A window as toolbars and popups are to the viewers: it answers its view type.
class TViewWindow : public vcl::TWinControl {
 public:
  explicit TViewWindow(int ViewType) : TWinControl(nullptr), FViewType(ViewType) {}

 protected:
  void Dispatch(vcl::TMessage& Message) override {
    if (Message.Msg == kova::KM_GETVIEWTYPE) {
      Message.Result = FViewType;
      return;
    }
    TWinControl::Dispatch(Message);
  }

 private:
  int FViewType;
};

// A popup window that answers its view type, as the themed popups do.
class TTypedPopup : public tb::TTBPopupWindow {
 public:
  TTypedPopup(tb::TTBCustomItem* Item, int ViewType)
      : TTBPopupWindow(nullptr, nullptr, Item, false, false), FViewType(ViewType) {}

 protected:
  void Dispatch(vcl::TMessage& Message) override {
    if (Message.Msg == kova::KM_GETVIEWTYPE) {
      Message.Result = FViewType;
      return;
    }
    TTBPopupWindow::Dispatch(Message);
  }

 private:
  int FViewType;
};

// Makes the measuring theme current for a test and the start-up theme current again after it.
class TMeasuringThemeTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!kova::IsThemeRegistered(L"Measuring"))
      kova::RegisterTheme(L"Measuring", kova::KovaThemeClass<TMeasuringTheme>);
    ResetScript();
    kova::SelectTheme(L"Measuring");
    ASSERT_EQ(kova::CurrentThemeName(), L"Measuring");
  }
  void TearDown() override { kova::SelectTheme(L"Default"); }
};

// A themed root item's children in a view on a window that answers ViewType. Items added are
// the root's: it frees them.
class TItemRig {
 public:
  TItemRig(int ViewType, tb::TTBViewStyle Style,
           tb::TTBViewOrientation Orientation = tb::tbvoHorizontal)
      : FWindow(ViewType), FView(std::make_unique<tb::TTBView>(&FWindow, nullptr, &FRoot, Style)) {
    FView->SetOrientation(Orientation);
    // A fixed font keeps the image column at 20 pixels (16 x 16 images, margin 2).
    FView->Font()->SetName(L"Tahoma");
    FView->Font()->SetHeight(13);
    FImages.SetSize(16, 16);
    vcl::TBitmap image(32, 16, vcl::pf32bit);
    image.Canvas()->Brush()->SetColor(vcl::clRed);
    image.Canvas()->FillRect({0, 0, 32, 16});
    FImages.AddMasked(&image, vcl::clFuchsia);
  }

  tb::TTBView* View() const { return FView.get(); }
  kova::TKovaRootItem* Root() { return &FRoot; }
  vcl::TCustomImageList* Images() { return &FImages; }

  template <class T>
  T* Add(const vcl::String& Caption = L"") {
    auto* item = new T(nullptr);
    item->SetCaption(Caption);
    FRoot.Add(item);
    return item;
  }
  // An item with the rig's images (two of them) showing image ImageIndex.
  template <class T>
  T* AddWithImage(const vcl::String& Caption, int ImageIndex = 0) {
    T* item = Add<T>(Caption);
    item->SetImages(&FImages);
    item->SetImageIndex(ImageIndex);
    return item;
  }

  tb::TTBItemViewer* ViewerOf(const tb::TTBCustomItem* Item) const { return FView->Find(Item); }

  // The viewer's CalcSize on a canvas with the view's font, as the view measures.
  vcl::TSize Measure(const tb::TTBCustomItem* Item) {
    vcl::TBitmap bitmap(1, 1, vcl::pf32bit);
    bitmap.Canvas()->SetFont(FView->Font());
    int w = 0, h = 0;
    ViewerOf(Item)->CalcSize(bitmap.Canvas(), w, h);
    return {w, h};
  }

  // The theme calls of one Paint of the item's viewer in a Size client.
  std::vector<std::string> Paint(const tb::TTBCustomItem* Item, vcl::TSize Size, bool IsSelected,
                                 bool IsPushed) {
    vcl::TBitmap bitmap(Size.cx, Size.cy, vcl::pf32bit);
    bitmap.Canvas()->SetFont(FView->Font());
    TakeCalls();
    ViewerOf(Item)->Paint(bitmap.Canvas(), {0, 0, Size.cx, Size.cy}, IsSelected, IsPushed, true);
    return TakeCalls();
  }

 private:
  TViewWindow FWindow;
  vcl::TCustomImageList FImages{nullptr};  // outlives the items that show it
  kova::TKovaRootItem FRoot{nullptr};
  std::unique_ptr<tb::TTBView> FView;
};

}  // namespace kova_test
