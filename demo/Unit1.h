// The demo's main window: an MDI frame whose menu bar, toolbars, panels and status bar come
// from the pack.
#pragma once

#include <array>

#include "core/Kova.h"
#include "core/KovaMDI.h"
#include "core/KovaSwitcher.h"
#include "items/KovaExtItems.h"
#include "items/KovaLists.h"
#include "items/KovaToolPals.h"
#include "panels/KovaDkPanels.h"
#include "panels/KovaDkPanelsControls.h"
#include "panels/KovaStatusBars.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/ImgList.h"
#include "vcl/StdCtrls.h"

namespace demo {

// The INI file the main form keeps its toolbars' and panels' positions in: read when it is
// created, written when it closes. Empty: none.
extern vcl::String PositionsFile;

// The constructor builds in a fixed order, bars first, then panels, status bar and panel contents,
// because later steps use members that earlier ones filled, such as the image lists. Components
// are created with the form as their owner, so the form frees them and the pointers below must not
// be deleted by hand. A pointer stays null until its Create, Add or Build step has run. FormCreate
// comes after that work and dereferences the results without checking them.
class TForm1 : public vcl::TForm {
 public:
  VCL_CLASS(TForm1)
  explicit TForm1(vcl::TComponent* AOwner);

  // An image index has meaning only together with its list. This one serves the menu bar, the
  // "Standard", "Formatting" and embedded toolbars and the tool palette.
  vcl::TImageList* ImageList1 = nullptr;
  // Serves the navigation toolbar, the status bar and KovaLink1; index 1 here is a different entry
  // from index 1 in ImageList1.
  vcl::TImageList* ImageList2 = nullptr;
  // Top, left, right and bottom, in that order. The menu bar, "Standard" and "Formatting" start in
  // the first, the navigation toolbar in the last.
  kova::TKovaDock *TBDock1 = nullptr, *TBDock2 = nullptr, *TBDock3 = nullptr, *TBDock4 = nullptr;
  kova::TKovaToolbar* TBToolbar1 = nullptr;  // the menu bar
  kova::TKovaToolbar* KovaToolbar2 = nullptr;
  kova::TKovaToolbar* KovaToolbar3 = nullptr;
  kova::TKovaToolbar* TBToolbar3 = nullptr;  // navigation
  kova::TKovaSubmenuItem* mnEdit = nullptr;
  // Stays empty after CreateMenuBar; FormCreate fills it through FillLongMenu.
  kova::TKovaSubmenuItem* mnLong = nullptr;
  kova::TKovaSubmenuItem* mnUndoItems = nullptr;
  kova::TKovaSubmenuItem* bColorButton = nullptr;
  kova::TKovaVisibilityToggleItem* KovaVisibilityToggleItem1 = nullptr;  // shows "Theme"
  kova::TKovaPopupMenu* KovaPopupMenu1 = nullptr;
  kova::TKovaMDIWindowItem* KovaMDIWindowItem1 = nullptr;
  kova::TKovaMDIHandler* KovaMDIHandler1 = nullptr;
  // The check box and the three flat menu radio buttons of the "Theme" panel pass their settings
  // on through this component.
  kova::TKovaSwitcher* KovaSwitcher = nullptr;
  kova::TKovaEditItem* KovaEditItem2 = nullptr;
  kova::TKovaSpinEditItem* KovaSpinEditItem1 = nullptr;
  kova::TKovaUndoList* UndoList = nullptr;
  kova::TKovaLabelItem* UndoLabel = nullptr;
  kova::TKovaComboBoxItem* KovaComboList3 = nullptr;  // the spin edit's units
  kova::TKovaComboBoxItem* lstFonts = nullptr;
  kova::TKovaComboBoxItem* KovaComboList1 = nullptr;  // font sizes
  // Repeats the palette's colour and its name. ColorPaletteChange writes to it unchecked, so it
  // has to exist before the palette's colour first changes.
  kova::TKovaColorItem* bColorItem = nullptr;
  // BuildThemePanelContents moves this list into the "Theme" panel, so it must have been created
  // before that call.
  vcl::TListBox* ListBox1 = nullptr;
  kova::TKovaToolPalette* ToolPalette = nullptr;
  // Stands for clNone: it is checked exactly when ColorPaletteChange finds that the palette has no
  // colour.
  kova::TKovaColorItem* ClrDefault = nullptr;
  // Holds the one set of colour entries; bColorButton and LinkToColors link to its subitems and
  // have no copies of their own.
  kova::TKovaDropDownItem* ColorCombo = nullptr;
  kova::TKovaSubmenuItem* LinkToColors = nullptr;
  // Holds the current colour. The combo's text, bColorItem and the button's image are derived from
  // it, so change the colour here and let OnChange update them.
  kova::TKovaColorPalette* ColorPalette = nullptr;
  kova::TKovaItem* MoreColors = nullptr;
  vcl::TColorDialog* ColorDialog = nullptr;
  kova::TKovaMultiDock *KovaMultiDock1 = nullptr, *KovaMultiDock2 = nullptr,
                       *KovaMultiDock3 = nullptr, *KovaMultiDock4 = nullptr;
  kova::TKovaDockablePanel* DockablePanel = nullptr;  // "Theme"
  kova::TKovaDockablePanel *KovaDockablePanel1 = nullptr, *KovaDockablePanel2 = nullptr,
                           *KovaDockablePanel3 = nullptr;

  // Where the toolbars and panels are, kept in an INI file. Loading answers false, and changes
  // nothing, when the file is missing or damaged, or sends a window to a dock it cannot join.
  bool LoadPositions(const vcl::String& FileName);
  // Called from OnClose when PositionsFile is not empty, as the counterpart of the load in
  // FormCreate.
  void SavePositions(const vcl::String& FileName);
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

  // Runs as OnCreate and needs the finished controls: it disables the visual styles label and
  // check box below Windows 5.1, fills the theme, font and "&Long" lists, and restores positions
  // last.
  void FormCreate(vcl::TObject* Sender);
  void ListBox1Click(vcl::TObject* Sender);
  void MakeNewWindow(vcl::TObject* Sender);
  void KovaItem23Click(vcl::TObject* Sender);
  void KovaItem26Click(vcl::TObject* Sender);
  // Shared by the entries of "Change Options" and, through KovaItem31Click, by the three alignment
  // buttons: it checks whichever item sent the event.
  void KovaItem27Click(vcl::TObject* Sender);
  void KovaItem31Click(vcl::TObject* Sender);
  // The single place where a new palette colour reaches the other items; ClrDefaultClick and
  // MoreColorsClick just set the palette's colour.
  void ColorPaletteChange(vcl::TObject* Sender);
  void ClrDefaultClick(vcl::TObject* Sender);
  void MoreColorsClick(vcl::TObject* Sender);
  void bColorButtonDrawImage(tb::TTBCustomItem* Item, tb::TTBItemViewer* Viewer,
                             vcl::TCanvas* Canvas, const vcl::TRect& ImageRect,
                             vcl::TPoint ImageOffset, int StateFlags);
  void KovaSpinEditItem1Convert(kova::TKovaCustomSpinEditItem* Sender, const vcl::String& APrefix,
                                const vcl::String& APostfix, double& AValue, bool& CanConvert);
  void KovaSpinEditItem1TextToValue(kova::TKovaCustomSpinEditItem* Sender, const vcl::String& AText,
                                    double& AValue, bool& CanConvert);
  void KovaSpinEditItem1ValueToText(kova::TKovaCustomSpinEditItem* Sender, double AValue,
                                    vcl::String& Text);
  void mnUndoItemsPopup(vcl::TObject* Sender);
  void UndoListChange(vcl::TObject* Sender);
  void KovaComboList3Change(vcl::TObject* Sender, const vcl::String& Text);
  void lstFontsDrawItem(kova::TKovaCustomList* Sender, vcl::TCanvas* ACanvas,
                        const vcl::TRect& ARect, int AIndex, int AHoverIndex, bool& DrawDefault);
  void lstFontsMeasureHeight(kova::TKovaCustomList* Sender, vcl::TCanvas* ACanvas, int& AHeight);
  void KovaStatusBarPanelClick(kova::TKovaCustomStatusBar* Sender, kova::TKovaStatusPanel* Panel);
  void KovaCheckBox1Change(vcl::TObject* Sender);
  void KovaRadioButton1Change(vcl::TObject* Sender);
  void KovaRadioButton2Change(vcl::TObject* Sender);
  void KovaRadioButton3Change(vcl::TObject* Sender);
  // Serves the three caption rotation buttons, telling them apart by tag.
  void KovaRadioButton4Click(vcl::TObject* Sender);
  void KovaCheckBox3Change(vcl::TObject* Sender);
  void KovaCheckBox4Change(vcl::TObject* Sender);

  // The contents of the "Theme" panel, "DP1" and "DP2", built onto Parent.
  void BuildThemePanelContents(vcl::TWinControl* Parent);
  void BuildCaptionRotationContents(vcl::TWinControl* Parent);
  void BuildMouseBehaviorContents(vcl::TWinControl* Parent);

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
  // Appends without clearing first, so a second call would double the entries.
  void FillLongMenu();
  void AddToolPalette(tb::TTBCustomItem* Parent);
  void AddColorEntries(tb::TTBCustomItem* Parent);
  void AddEditMenuItem();
  void AddSpinEditItem(tb::TTBCustomItem* Bar);
  void AddColorMenuItem();
  void AddUndoItems();
  void AddZoomList(tb::TTBCustomItem* Zoom);
  void AddUnitList(tb::TTBCustomItem* Bar);
  void AddFontFields(tb::TTBCustomItem* Bar);
  void CreateStatusBar();
  // The four dockable panels.
  std::array<kova::TKovaDockablePanel*, 4> Panels() const;
  kova::TKovaDock* AddDock(const vcl::String& AName, tb::TTBDockPosition Position, bool FixAlign);
  kova::TKovaToolbar* AddToolbar(const vcl::String& AName, const vcl::String& Caption,
                                 kova::TKovaDock* Dock, vcl::TCustomImageList* Images);
};

}  // namespace demo
