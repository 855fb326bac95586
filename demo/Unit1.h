// The demo's main window: an MDI frame whose menu bar, toolbars, panels and status bar come
// from the pack.
#pragma once

#include <array>

#include "core/Kova.h"
#include "panels/KovaDkPanelsControls.h"
#include "panels/KovaStatusBars.h"
#include "vcl/Forms.h"
#include "vcl/ImgList.h"
#include "vcl/StdCtrls.h"

namespace demo {

class TForm1 : public vcl::TForm {
 public:
  VCL_CLASS(TForm1)
  explicit TForm1(vcl::TComponent* AOwner);

  vcl::TImageList* ImageList1 = nullptr;
  vcl::TImageList* ImageList2 = nullptr;
  kova::TKovaDock *TBDock1 = nullptr, *TBDock2 = nullptr, *TBDock3 = nullptr, *TBDock4 = nullptr;
  kova::TKovaToolbar* TBToolbar1 = nullptr;  // the menu bar
  kova::TKovaToolbar* KovaToolbar2 = nullptr;
  kova::TKovaToolbar* KovaToolbar3 = nullptr;
  kova::TKovaToolbar* TBToolbar3 = nullptr;  // navigation
  kova::TKovaSubmenuItem* mnEdit = nullptr;
  kova::TKovaSubmenuItem* mnLong = nullptr;
  kova::TKovaSubmenuItem* mnUndoItems = nullptr;
  kova::TKovaSubmenuItem* bColorButton = nullptr;
  kova::TKovaPopupMenu* KovaPopupMenu1 = nullptr;
  vcl::TListBox* ListBox1 = nullptr;
  kova::TKovaStatusBar* KovaStatusBar = nullptr;
  vcl::TEdit* Edit1 = nullptr;
  kova::TKovaPageScroller* ThemeScroller = nullptr;
  kova::TKovaLabel* KovaLabel1 = nullptr;
  kova::TKovaCheckBox *KovaCheckBox1 = nullptr, *KovaCheckBox2 = nullptr;
  kova::TKovaCheckBox *KovaCheckBox3 = nullptr, *KovaCheckBox4 = nullptr;
  kova::TKovaRadioButton *KovaRadioButton1 = nullptr, *KovaRadioButton2 = nullptr,
                         *KovaRadioButton3 = nullptr;
  // "dpcrAuto", "dpcrAlwaysHorz", "dpcrAlwaysVert" (KovaRadioButton4 to 6), tags 0 to 2.
  std::array<kova::TKovaRadioButton*, 3> CaptionRotationButtons{};
  kova::TKovaLink* KovaLink1 = nullptr;
  kova::TKovaToolbar* KovaToolbar1 = nullptr;  // embedded in the "Theme" panel

  void FormCreate(vcl::TObject* Sender);
  void ListBox1Click(vcl::TObject* Sender);
  void MakeNewWindow(vcl::TObject* Sender);
  void KovaItem23Click(vcl::TObject* Sender);
  void KovaItem26Click(vcl::TObject* Sender);
  void KovaItem27Click(vcl::TObject* Sender);
  void KovaItem31Click(vcl::TObject* Sender);
  void KovaStatusBarPanelClick(kova::TKovaCustomStatusBar* Sender, kova::TKovaStatusPanel* Panel);
  void KovaCheckBox1Change(vcl::TObject* Sender);
  void KovaRadioButton1Change(vcl::TObject* Sender);
  void KovaRadioButton2Change(vcl::TObject* Sender);
  void KovaRadioButton3Change(vcl::TObject* Sender);

  // The contents of the "Theme" panel, "DP1" and "DP2", built onto Parent.
  void BuildThemePanelContents(vcl::TWinControl* Parent);
  void BuildCaptionRotationContents(vcl::TWinControl* Parent);
  void BuildMouseBehaviorContents(vcl::TWinControl* Parent);

 private:
  void CreateBars();
  void CreateImageLists();
  void CreateMenuBar();
  void CreateStandardToolbar();
  void CreateFormattingToolbar();
  void CreateNavigationToolbar();
  void CreateContextMenu();
  void FillLongMenu();
  void CreateStatusBar();
  void PlacePanelContents();
  kova::TKovaDock* AddDock(const vcl::String& AName, tb::TTBDockPosition Position, bool FixAlign);
  kova::TKovaToolbar* AddToolbar(const vcl::String& AName, const vcl::String& Caption,
                                 kova::TKovaDock* Dock, vcl::TCustomImageList* Images);
};

}  // namespace demo
