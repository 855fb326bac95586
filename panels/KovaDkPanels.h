// Unit KovaDkPanels: dockable panels, tool windows that hold ordinary controls and dock in any
// dock or float; multi docks, which hold only dockable panels and share their length among
// them at the dock's full thickness; and resizing docked panels and the splits between them
// with the mouse.
#pragma once

#include <functional>
#include <vector>

#include "core/Kova.h"
#include "panels/KovaDkPanelsControls.h"
#include "panels/KovaDkPanelsLayout.h"
#include "panels/KovaDkPanelsUnit.h"
#include "tb/TBDock.h"
#include "tb/TBDockable.h"

namespace kova {

class TKovaDockablePanel;

// A dock that holds only dockable panels, side by side in one row.
class TKovaMultiDock : public tb::TTBDock {
 public:
  VCL_CLASS(TKovaMultiDock)
  explicit TKovaMultiDock(vcl::TComponent* AOwner);

  // The thickness the last arrangement with panels chose: the dock keeps it while a panel is
  // dragged over it.
  int LastThickness() const { return FLastThickness; }

  bool Accepts(tb::TTBCustomDockableWindow* Window) override;
  // The shown panels in the order of their effective positions along the dock.
  std::vector<TKovaDockablePanel*> ShownPanels() const;

 protected:
  void ValidateInsert(vcl::TComponent* AComponent) override;
  // One row; the shown panels share the dock's length at its full thickness.
  void PlaceWindows() override;

 private:
  // The shown windows in the arrangement's order: by DockPos (none: last), or the list's order
  // for a window dragged along the dock.
  std::vector<tb::TTBCustomDockableWindow*> OrderedWindows(
      std::vector<tb::TTBCustomDockableWindow*> Windows) const;
  int ChooseThickness(const std::vector<tb::TTBCustomDockableWindow*>& Shown);

  int FLastThickness = 0;
};

// The kinds of dock a panel may dock in.
using TDockKinds = unsigned;
constexpr TDockKinds dkStandardDock = 1, dkMultiDock = 2;

enum TKovaResizingStage { rsBeginResizing, rsResizing, rsEndResizing };

// NewSize is the panel's whole size in the direction that changes (the height when Vertical).
using TKovaDockedResizing = std::function<void(vcl::TObject* Sender, bool Vertical, int& NewSize,
                                               TKovaResizingStage Stage, bool& AllowResize)>;

class TKovaDockablePanel : public tb::TTBCustomDockableWindow {
 public:
  VCL_CLASS(TKovaDockablePanel)
  explicit TKovaDockablePanel(vcl::TComponent* AOwner);
  ~TKovaDockablePanel() override;

  // ---- Sizes ----
  // The smallest client size; values below 8 are stored as 8.
  int MinClientWidth() const { return FMinClientWidth; }
  void SetMinClientWidth(int Value);
  int MinClientHeight() const { return FMinClientHeight; }
  void SetMinClientHeight(int Value);
  // The largest client size; 0: no limit.
  int MaxClientWidth() const { return FMaxClientWidth; }
  void SetMaxClientWidth(int Value) { FMaxClientWidth = Value; }
  int MaxClientHeight() const { return FMaxClientHeight; }
  void SetMaxClientHeight(int Value) { FMaxClientHeight = Value; }
  // The client width in a left or right dock, the client height in a top or bottom one.
  int DockedWidth() const { return FDockedWidth; }
  void SetDockedWidth(int Value);
  int DockedHeight() const { return FDockedHeight; }
  void SetDockedHeight(int Value);
  // The client size when floating; 0: taken from the docked size when the panel first floats.
  int FloatingWidth() const { return FFloatingWidth; }
  void SetFloatingWidth(int Value);
  int FloatingHeight() const { return FFloatingHeight; }
  void SetFloatingHeight(int Value);
  // The length the panel asks for along a horizontal (width) or vertical (height) multi dock.
  int SplitWidth() const { return FSplitWidth; }
  void SetSplitWidth(int Value);
  int SplitHeight() const { return FSplitHeight; }
  void SetSplitHeight(int Value);

  // ---- Appearance and behaviour ----
  TDPCaptionRotation CaptionRotation() const { return FCaptionRotation; }
  void SetCaptionRotation(TDPCaptionRotation Value);
  bool ShowCaptionWhenDocked() const { return FShowCaptionWhenDocked; }
  void SetShowCaptionWhenDocked(bool Value);
  // Docked resizing and splitting move the panels live rather than an inverted bar.
  bool SmoothDockedResize() const { return FSmoothDockedResize; }
  void SetSmoothDockedResize(bool Value) { FSmoothDockedResize = Value; }
  // Passed to the floating window; negative values are stored as 0.
  int SnapDistance() const { return FSnapDistance; }
  void SetSnapDistance(int Value);
  // Insets the aligned child controls on every side.
  int BorderSize() const { return FBorderSize; }
  void SetBorderSize(int Value);
  TDockKinds SupportedDocks() const { return FSupportedDocks; }
  void SetSupportedDocks(TDockKinds Value) { FSupportedDocks = Value; }

  TKovaDockedResizing OnDockedResizing;

  // ---- State ----
  // Color, or the theme's colour for the panel's view type when Color is clNone.
  TColor EffectiveColor() const { return FEffectiveColor; }
  bool InDockedResize() const { return FInDockedResize; }
  bool InternalSizing() const { return FInternalSizing; }
  // Docked with the caption bar down the left side.
  bool IsCaptionVertical() const;
  // The non-client size where the panel is now: (0, 0) floating.
  vcl::TPoint NC() const { return NonClientSize(CurrentDock()); }
  // Whole-window limits: the client limits plus NC, each 0 (none) when the client limit is 0.
  vcl::TSizeConstraints SizeConstraints() const;
  // Whether an edge of the docked panel is a split between it and a neighbour in a multi dock.
  bool IsSplitEdge(int SplitCode) const;

  // ---- Docked resizing stages (each fires OnDockedResizing) ----
  // Answers whether the resize may start; the panel takes the size the handler gives.
  virtual bool BeginDockedResizing(bool Vertical);
  // Cuts NewSize to what the form and the client limits allow, then asks the handler.
  virtual bool ConstrainDockedResizing(bool Vertical, int& NewSize);
  virtual bool EndDockedResizing(bool Vertical);

  // ---- Answers to the toolbar layer ----
  vcl::TSize CalcClientSize(tb::TTBDock* Dock, std::optional<int> MaxLength) override;
  vcl::TRect NonClientEdges(tb::TTBDock* Dock) const override;
  vcl::TPoint GetFloatingBorderSize() override;
  vcl::TRect GetDockedCloseButtonRect(bool LeftRight) override;
  void GetMinMaxSize(vcl::TSize& MinClient, vcl::TSize& MaxClient) override;
  bool IsAutoResized() override { return true; }
  bool CanDockTo(tb::TTBDock* Dock) override;
  void ReadPositionData(tb::TTBPositionStorage& Storage) override;
  void WritePositionData(tb::TTBPositionStorage& Storage) override;
  void SetParent(vcl::TWinControl* AParent) override;

 protected:
  void Dispatch(vcl::TMessage& Message) override;
  void PaintNCArea(HDC DC, const TRect& R) override;
  void SizeChanging(int AWidth, int AHeight) override;
  std::unique_ptr<tb::TTBFloatingWindowParent> CreateFloatingWindowParent() override;
  void AdjustClientRect(vcl::TRect& Rect) const override;
  virtual void DoDockedResizing(bool Vertical, int& NewSize, TKovaResizingStage Stage,
                                bool& AllowResize);

 private:
  friend class TKovaMultiDock;

  int ViewTypeFlags() const;
  void UpdateEffectiveColor();
  void NotifyChildrenOfColor();
  void ThemeChanged();
  // Recomputes the docked frame (a caption change), keeping the panel where it is.
  void DockedFrameChanged();
  // Whether the edges before and after the panel along a multi dock are splits.
  void SplitEdges(bool& Leading, bool& Trailing) const;
  void HandleHitTest(vcl::TMessage& Message);
  bool HandleSetCursor(vcl::TMessage& Message);
  // Sets the bounds without the size hook storing them as docked or floating sizes.
  void SetBoundsInternally(int ALeft, int ATop, int AWidth, int AHeight);
  bool RunStage(bool Vertical, int& NewSize, TKovaResizingStage Stage);
  // Begin and End: the handler may give the panel a new size, which it takes when allowed.
  bool RunSizingStage(bool Vertical, TKovaResizingStage Stage);

  // The mouse loops (KovaDkPanelsResize.cpp).
  void DockedResize(int HitCode, vcl::TPoint StartPos);
  void SplitDrag(int HitCode, vcl::TPoint StartPos);

  int FMinClientWidth = 32, FMinClientHeight = 32;
  int FMaxClientWidth = 0, FMaxClientHeight = 0;
  int FDockedWidth = 128, FDockedHeight = 128;
  int FFloatingWidth = 0, FFloatingHeight = 0;
  int FSplitWidth = 0, FSplitHeight = 0;
  TDPCaptionRotation FCaptionRotation = dpcrAuto;
  bool FShowCaptionWhenDocked = true;
  bool FSmoothDockedResize = true;
  int FSnapDistance = 0;
  int FBorderSize = 0;
  TDockKinds FSupportedDocks = dkStandardDock | dkMultiDock;

  TColor FEffectiveColor = vcl::clBtnFace;
  bool FInDockedResize = false;
  bool FInternalSizing = false;
  // The dock whose arrangement a theme change holds back until it ends.
  tb::TTBDock* FThemeSuspendedDock = nullptr;
};

}  // namespace kova
