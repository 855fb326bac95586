// A window that docks in a TTBDock or floats in a TTBFloatingWindowParent: its non-client frame
// (border, drag handle, close button), the docking drag started from the frame, the close
// button, and the size queries the dock and the floating window ask. Toolbars and dockable
// panels derive from it and answer the queries for their content.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "tb/TBGeometry.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

namespace tb {

class TTBDock;
class TTBFloatingWindowParent;
class TTBPositionStorage;

using TTBDockChangingEvent =
    std::function<void(vcl::TObject* Sender, bool Floating, TTBDock* DockingTo)>;

class TTBCustomDockableWindow : public vcl::TCustomControl {
 public:
  VCL_CLASS(TTBCustomDockableWindow)
  explicit TTBCustomDockableWindow(vcl::TComponent* AOwner);
  ~TTBCustomDockableWindow() override;

  // ---- Where the window is ----
  // The dock that is the window's parent, or null.
  TTBDock* CurrentDock() const;
  // Docks the window (a null dock floats it).
  void SetCurrentDock(TTBDock* Value);
  // The window's parent is its floating window.
  bool Floating() const;
  // True floats the window at FloatingPosition, kept on the screen's work area; False docks it
  // in LastDock (when UseLastDock) or DefaultDock, and fails with EInvalidOperation when there
  // is neither.
  void SetFloating(bool Value);
  // Screen position of the floating window's top-left corner, kept while docked.
  vcl::TPoint FloatingPosition() const { return FFloatingPosition; }
  void SetFloatingPosition(vcl::TPoint Value);
  // The window has floated or was given a floating position; until then it floats where it is.
  bool FloatingPositionSet() const { return FFloatingPositionSet; }
  // The floating window, made the first time the window floats and kept for later.
  TTBFloatingWindowParent* FloatingWindowParent() const { return FFloatingParent.get(); }
  // The form whose docks the window drags to and that owns its floating window.
  vcl::TCustomForm* DockForm() const;

  TTBDock* DefaultDock() const { return FDefaultDock; }
  void SetDefaultDock(TTBDock* Value);
  // The dock the window was last docked in (kept up to date while UseLastDock).
  TTBDock* LastDock() const { return FLastDock; }
  void SetLastDock(TTBDock* Value);
  bool UseLastDock() const { return FUseLastDock; }
  void SetUseLastDock(bool Value) { FUseLastDock = Value; }

  // The wanted row and position along it; the dock's arrangement decides the effective ones.
  // A negative DockPos places the window after the others of its row.
  int DockRow() const { return FDockRow; }
  void SetDockRow(int Value);
  int DockPos() const { return FDockPos; }
  void SetDockPos(int Value);
  TTBDockableTo DockableTo() const { return FDockableTo; }
  void SetDockableTo(TTBDockableTo Value) { FDockableTo = Value; }
  TTBDockMode DockMode() const { return FDockMode; }
  void SetDockMode(TTBDockMode Value) { FDockMode = Value; }
  // fmOnTopOfParentForm: the floating window stays above its form; fmOnTopOfAllForms: above
  // every window (topmost).
  TTBFloatingMode FloatingMode() const { return FFloatingMode; }
  void SetFloatingMode(TTBFloatingMode Value);

  // ---- What the dock's arrangement decided (set by the dock) ----
  int EffectiveDockRow() const { return FEffectiveDockRow; }
  int EffectiveDockPos() const { return FEffectiveDockPos; }
  // The window's length along its dock.
  int CurrentSize() const { return FCurrentSize; }
  void SetEffectivePlacement(int Row, int Pos, int Size);

  // ---- Appearance and behaviour ----
  // bsSingle (a raised border) or bsNone; other styles fail with EInvalidOperation.
  vcl::TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(vcl::TFormBorderStyle Value);
  TTBDragHandleStyle DragHandleStyle() const { return FDragHandleStyle; }
  void SetDragHandleStyle(TTBDragHandleStyle Value);
  bool CloseButton() const { return FCloseButton; }  // on the floating caption
  void SetCloseButton(bool Value);
  bool CloseButtonWhenDocked() const { return FCloseButtonWhenDocked; }  // in the drag handle
  void SetCloseButtonWhenDocked(bool Value);
  bool ShowCaption() const { return FShowCaption; }  // the floating window's caption band
  void SetShowCaption(bool Value);
  bool Resizable() const { return FResizable; }  // the floating window has sizing edges
  void SetResizable(bool Value);
  bool FullSize() const { return FFullSize; }  // docked, it spans its dock alone in its row
  void SetFullSize(bool Value);
  // A double click on the docked frame floats the window (when it may float).
  bool DblClickUndock() const { return FDblClickUndock; }
  void SetDblClickUndock(bool Value) { FDblClickUndock = Value; }
  bool SmoothDrag() const { return FSmoothDrag; }  // the window moves live while dragged
  void SetSmoothDrag(bool Value) { FSmoothDrag = Value; }
  bool HideWhenInactive() const { return FHideWhenInactive; }  // floating, hidden with the app
  void SetHideWhenInactive(bool Value) { FHideWhenInactive = Value; }
  bool ActivateParent() const { return FActivateParent; }  // a click keeps the form active
  void SetActivateParent(bool Value) { FActivateParent = Value; }
  // Neither docked nor floating, the window takes its calculated size (see IsAutoResized).
  bool AutoResize() const { return FAutoResize; }
  void SetAutoResize(bool Value);

  // ---- Sizes ----
  // The client size the window wants in Dock (null: floating); MaxLength, when given, is the
  // longest client length along the dock it may have. The base keeps the client size its bounds
  // were last set to.
  virtual vcl::TSize CalcClientSize(TTBDock* Dock, std::optional<int> MaxLength = std::nullopt);
  // The client size in the current dock (or floating): what the window is at rest.
  vcl::TSize BaseSize() { return CalcClientSize(CurrentDock()); }
  // The whole window size in Dock: the client size plus the non-client size there.
  vcl::TSize WindowSizeIn(TTBDock* Dock, std::optional<int> MaxLength = std::nullopt);
  // The width of the non-client frame on each side (Left, Top, Right, Bottom) when docked in
  // Dock; none when Dock is null (floating or placed on another control).
  virtual vcl::TRect NonClientEdges(TTBDock* Dock) const;
  // The totals of NonClientEdges: across (X) and down (Y).
  vcl::TPoint NonClientSize(TTBDock* Dock) const;
  // The frame a dock gives the window, as the geometry table reads it.
  TTBDockedFrame DockedFrame(TTBDock* Dock) const;
  // The frame of the floating window that carries it.
  TTBFloatingFrame FloatingFrame();
  virtual vcl::TPoint GetFloatingBorderSize();
  // The docked close button in window coordinates; LeftRight: the dock is a left or right one.
  virtual vcl::TRect GetDockedCloseButtonRect(bool LeftRight);
  // The floating window is resized by its edges to a client size of Wanted (within the limits
  // of GetMinMaxSize): the window keeps what it needs of it and answers the client size it
  // takes, which the floating window gets. The base takes Wanted.
  virtual vcl::TSize ResizeFloating(vcl::TSize Wanted);
  // Limits of the client size while floating and resized; 0 means no limit.
  virtual void GetMinMaxSize(vcl::TSize& MinClient, vcl::TSize& MaxClient);
  // Whether the window takes its calculated size: always when docked or floating.
  virtual bool IsAutoResized();
  // How a docked window gives up length when its row is too short.
  virtual TTBShrinkMode DockedShrinkMode() { return tbsmNone; }
  virtual bool CanDockTo(TTBDock* Dock);

  // Re-sizes the window after its content changed: the dock re-arranges, the floating window
  // takes the floating size, or the window takes its own calculated size.
  void Arrange();
  // Re-computes the frame (SWP_FRAMECHANGED) and repaints it.
  void RecalcNCArea();
  void RedrawNCArea();

  // ---- Actions ----
  // OnCloseQuery, then hides the window and fires OnClose.
  void Close();
  // Runs the docking drag from a press at ScreenPos; returns when the button is released (the
  // window is dropped) or the drag is cancelled (Esc, or the capture lost: it goes back).
  void BeginMoving(vcl::TPoint ScreenPos);

  // The docked close button is held down / the pointer is over it.
  bool CloseButtonDown() const { return FCloseButtonDown; }
  bool CloseButtonHover() const { return FCloseButtonHover; }

  // ---- Position storage: the window's own keys are written by the storage functions; these
  // add whatever else a derived window keeps (under the window's Name). ----
  virtual void ReadPositionData(TTBPositionStorage& Storage);
  virtual void WritePositionData(TTBPositionStorage& Storage);

  void Loaded() override;
  void SetParent(vcl::TWinControl* AParent) override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  vcl::TNotifyEvent OnClose, OnDockChanged, OnMove, OnVisibleChanged;
  vcl::TCloseQueryEvent OnCloseQuery;
  TTBDockChangingEvent OnDockChanging;

 protected:
  void CreateParams(vcl::TCreateParams& Params) override;
  void Dispatch(vcl::TMessage& Message) override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

  // Paints the docked frame through PaintFrame. DrawToDC: DC is given (printing); otherwise DC
  // is the window DC and Clip the update region of WM_NCPAINT (screen coordinates; null or 1:
  // the whole frame).
  void DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip);
  // Paints the docked frame over R (the window at the origin) on DC, which is clipped to what
  // needs painting, the client area left out. The base paints a raised border and the drag
  // handle in the window's colour.
  virtual void PaintNCArea(HDC DC, const vcl::TRect& R);
  // Called before the window's size changes to (AWidth, AHeight).
  virtual void SizeChanging(int AWidth, int AHeight);
  virtual std::unique_ptr<TTBFloatingWindowParent> CreateFloatingWindowParent();

  virtual void DoClose();
  virtual void DoCloseQuery(bool& CanClose);
  virtual void DoDockChanging(bool AFloating, TTBDock* DockingTo);
  virtual void DoDockChanged();
  virtual void DoMove();
  virtual void DoVisibleChanged();

 private:
  friend class TTBDock;
  friend class TTBFloatingWindowParent;
  friend class TTBDockingDrag;

  void MoveToFloating(vcl::TPoint WindowPos);
  void MoveToDock(TTBDock* Dock);
  void UpdateFloatingParentBounds();
  TTBFloatingWindowParent* NeedFloatingParent();
  void TrackCloseButton();
  void SetCloseButtonHover(bool Value);
  void SetLastDockFromDocking(TTBDock* Dock);
  void SetDockReference(TTBDock*& Field, TTBDock* Value);
  void HandleNCHitTest(vcl::TMessage& Message);
  void HandleEraseBackground(vcl::TMessage& Message);

  TTBDock* FDefaultDock = nullptr;
  TTBDock* FLastDock = nullptr;
  bool FUseLastDock = true;
  int FDockRow = 0, FDockPos = -1;
  int FEffectiveDockRow = 0, FEffectiveDockPos = 0, FCurrentSize = 0;
  vcl::TSize FClientSize{};
  TTBDockableTo FDockableTo = tbDockableToAll;
  TTBDockMode FDockMode = dmCanFloat;
  TTBFloatingMode FFloatingMode = fmOnTopOfParentForm;
  vcl::TPoint FFloatingPosition{};
  bool FFloatingPositionSet = false;
  bool FFloatWhenLoaded = false;
  std::unique_ptr<TTBFloatingWindowParent> FFloatingParent;

  vcl::TFormBorderStyle FBorderStyle = vcl::bsSingle;
  TTBDragHandleStyle FDragHandleStyle = dhDouble;
  bool FCloseButton = true, FCloseButtonWhenDocked = false, FShowCaption = true;
  bool FResizable = true, FFullSize = false, FDblClickUndock = true, FSmoothDrag = true;
  bool FHideWhenInactive = true, FActivateParent = true, FAutoResize = true;

  bool FCloseButtonDown = false, FCloseButtonHover = false;
};

}  // namespace tb
