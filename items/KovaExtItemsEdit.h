// The themed edit item: a text field in a toolbar or a menu, measured and painted through the
// current theme, edited in place with a real edit control. Derived viewers (spin, drop-down,
// combo box) see the edit control's messages first through HandleEditMessage.
#pragma once

#include <functional>
#include <memory>

#include "core/KovaFontSettings.h"
#include "framework/KovaThemes.h"
#include "tb/TBEditItem.h"
#include "vcl/StdCtrls.h"

namespace kova {

class TKovaEditItemViewer;

// The edit control of the themed edit items. Alignment maps to ES_LEFT, ES_RIGHT or ES_CENTER
// and a change recreates the window; the items set it, and the password character, before the
// window exists.
class TKovaEdit : public vcl::TEdit {
 public:
  VCL_CLASS(TKovaEdit)
  explicit TKovaEdit(vcl::TComponent* AOwner) : vcl::TEdit(AOwner) {}
  tb::TTBWeakRef<TKovaEdit> Ref() const { return FLife.Ref(this); }

 private:
  tb::TTBLifeToken<TKovaEdit> FLife;
};

// Fired with the edit control's text on every change of it.
using TKovaEditChange = std::function<void(vcl::TObject* Sender, const vcl::String& Text)>;

class TKovaEditItem : public tb::TTBEditItem {
 public:
  VCL_CLASS(TKovaEditItem)
  explicit TKovaEditItem(vcl::TComponent* AOwner);
  ~TKovaEditItem() override;

  // The text's place in the field, painted and in the edit control.
  vcl::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(vcl::TAlignment Value);
  // Owned; a change re-measures the item. Serves the caption, the text and the edit control.
  TFontSettings* FontSettings() const { return FFontSettings.get(); }
  void SetFontSettings(const TFontSettings* Value) { FFontSettings->Assign(Value); }
  // Not 0: the field shows this character once per character of the text.
  wchar_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(wchar_t Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  // The image of Images/ImageIndex at the left inside the field.
  bool ShowImage() const { return FShowImage; }
  void SetShowImage(bool Value);

  TKovaEditChange OnChange;

  // The themed field where the view is not vertical or tboUseEditWhenVertical is set; otherwise
  // a plain themed item.
  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;
  tb::TTBPopupWindow* CreatePopupWindow(tb::TTBView* ParentView, tb::TTBItemViewer* ParentViewer,
                                        bool PositionAsSubmenu, bool SelectFirst) override;
  // The layer's placement; a list popup opens without the menu sound.
  void GetPopupPosition(tb::TTBView* ParentView, tb::TTBPopupWindow* PopupWindow,
                        tb::TTBPopupPositionRec& Rec) override;

  // ---- The pack's operations
  // Every change of the edit control's text: fires OnChange.
  virtual void HandleEditChange(vcl::TControl* Sender, const vcl::String& Text);
  // The image drawn in the field.
  virtual int GetImageIndex() const;

 protected:
  // The field is shown: the view is not vertical, or tboUseEditWhenVertical is set.
  bool ShowsField(const tb::TTBView* View) const;
  // Sets up the new edit control from the item, fires OnBeginEdit, then lets a themed viewer
  // hook the control.
  void DoBeginEdit(tb::TTBEditItemViewer* Viewer) override;

 private:
  vcl::TAlignment FAlignment = vcl::taLeftJustify;
  std::unique_ptr<TFontSettings> FFontSettings;
  wchar_t FPasswordChar = 0;
  bool FReadOnly = false;
  bool FShowImage = false;
};

class TKovaEditItemViewer : public tb::TTBEditItemViewer {
 public:
  VCL_CLASS(TKovaEditItemViewer)
  using tb::TTBEditItemViewer::TTBEditItemViewer;
  // Gives a live edit control its own window procedure back.
  ~TKovaEditItemViewer() override;

  TKovaEditItem* KovaEditItem() const { return static_cast<TKovaEditItem*>(Item()); }

  void CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) override;
  void Paint(vcl::TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected, bool IsPushed,
             bool UseDisabledShadow) override;
  // In a tool-box popup the field is measured and drawn as on a toolbar.
  bool IsToolbarSize() const override;
  bool IsToolbarStyle() const override;

  // ---- The pack's operations
  // Sees every message of the edit control before the control does; true consumes it.
  virtual bool HandleEditMessage(vcl::TMessage& Message);
  // The edit control's text changed: the item's HandleEditChange.
  virtual void DoEditChange(vcl::TControl* EditControl, const vcl::String& Text);
  // The theme's record of the item's state, built for one call.
  virtual void GetItemInfo(TItemDrawInfo& ItemInfo, bool IsHoverItem, bool IsPushed,
                           bool UseDisabledShadow);
  // The field's record: the room kept left and right of the text, and the buttons drawn there.
  virtual void GetEditInfo(TEditDrawInfo& EditInfo, const TItemDrawInfo& ItemInfo);
  // Room left of the text: the image and a gap when ShowImage and there are images.
  virtual int GetIndentBefore();
  // Room right of the text, for a button strip.
  virtual int GetIndentAfter();
  virtual bool ShowImage() const;

 protected:
  vcl::TEdit* CreateEditControl() override;
  void GetEditRect(vcl::TRect& R) override;
  // The edit control's text := the item's, all of it selected.
  void ShowItemTextInEdit();

 private:
  friend class TKovaEditItem;
  // Where the parts go in a client rectangle of Width x Height at (0, 0).
  struct TFieldGeometry {
    vcl::TRect Caption;   // the caption text, empty on a toolbar
    vcl::TRect Frame;     // the menu-item frame behind the caption; empty when there is none
    vcl::TRect Field;     // the edit frame
    vcl::TRect TextArea;  // inside the frame and its margins, less the indents
  };
  TFieldGeometry Geometry(vcl::TCanvas* Canvas, int Width, int Height);
  // The view's font in Color (clNone: the view font's), then the item's font settings.
  void SelectItemFont(vcl::TCanvas* Canvas, TColor Color = vcl::clNone);
  void HookEditControl();
  void EditControlMessage(vcl::TMessage& Message);

  tb::TTBWeakRef<TKovaEdit> FHookedEdit;
  vcl::TWndMethodRef FSavedWndProc;  // empty while no edit control is hooked
};

}  // namespace kova
