// The demo's main window: an MDI frame whose menu bar, toolbars, panels and status bar come
// from the pack.
#pragma once

#include "core/Kova.h"
#include "panels/KovaDkPanels.h"
#include "vcl/Forms.h"
#include "vcl/ImgList.h"
#include "vcl/StdCtrls.h"

namespace demo {

// The INI file the main form keeps its toolbars' and panels' positions in: read when it is
// created, written when it closes. Empty: none.
extern vcl::String PositionsFile;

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
  kova::TKovaMultiDock *KovaMultiDock1 = nullptr, *KovaMultiDock2 = nullptr,
                       *KovaMultiDock3 = nullptr, *KovaMultiDock4 = nullptr;
  kova::TKovaDockablePanel* DockablePanel = nullptr;  // "Theme"
  kova::TKovaDockablePanel *KovaDockablePanel1 = nullptr, *KovaDockablePanel2 = nullptr,
                           *KovaDockablePanel3 = nullptr;

  // Where the toolbars and panels are, kept in an INI file. Loading answers false, and changes
  // nothing, when the file is missing or damaged, or sends a window to a dock it cannot join.
  bool LoadPositions(const vcl::String& FileName);
  void SavePositions(const vcl::String& FileName);

  void FormCreate(vcl::TObject* Sender);
  void ListBox1Click(vcl::TObject* Sender);
  void MakeNewWindow(vcl::TObject* Sender);
  void KovaItem23Click(vcl::TObject* Sender);
  void KovaItem26Click(vcl::TObject* Sender);
  void KovaItem27Click(vcl::TObject* Sender);
  void KovaItem31Click(vcl::TObject* Sender);

 private:
  void CreateBars();
  void CreatePanels();
  kova::TKovaMultiDock* AddMultiDock(const vcl::String& AName, tb::TTBDockPosition Position);
  kova::TKovaDockablePanel* AddPanel(const vcl::String& AName, const vcl::String& Caption,
                                     kova::TKovaMultiDock* Dock);
  bool StoredDocksFit(tb::TTBPositionStorage& Storage);
  void CreateImageLists();
  void CreateMenuBar();
  void CreateStandardToolbar();
  void CreateFormattingToolbar();
  void CreateNavigationToolbar();
  void CreateContextMenu();
  void FillLongMenu();
  kova::TKovaDock* AddDock(const vcl::String& AName, tb::TTBDockPosition Position, bool FixAlign);
  kova::TKovaToolbar* AddToolbar(const vcl::String& AName, const vcl::String& Caption,
                                 kova::TKovaDock* Dock, vcl::TCustomImageList* Images);
};

}  // namespace demo
