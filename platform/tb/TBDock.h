// A dock: a strip along one side of a form that holds dockable windows in rows. Its thickness
// follows its rows; an optional bitmap is tiled behind the windows.
#pragma once

#include <memory>
#include <vector>

#include "tb/TBDockLayout.h"
#include "vcl/Controls.h"

namespace tb {

class TTBCustomDockableWindow;

class TTBDock : public vcl::TCustomControl {
 public:
  VCL_CLASS(TTBDock)
  explicit TTBDock(vcl::TComponent* AOwner);
  ~TTBDock() override;

  // The side of the form: the dock aligns itself there.
  TTBDockPosition Position() const { return FPosition; }
  void SetPosition(TTBDockPosition Value);
  bool IsVertical() const { return IsVerticalDock(FPosition); }
  // Windows may be dragged out of and into the dock; their frames then have a drag handle.
  bool AllowDrag() const { return FAllowDrag; }
  void SetAllowDrag(bool Value);
  // The background shows behind the docked windows' content too.
  bool BackgroundOnToolbars() const { return FBackgroundOnToolbars; }
  void SetBackgroundOnToolbars(bool Value);
  // Tiled from the dock's top-left corner; an empty bitmap means none. Setting copies it.
  vcl::TBitmap* Background() const { return FBackground.get(); }
  void SetBackground(const vcl::TBitmap* Value);
  // An empty dock keeps a thickness of 1, so it holds its place among the aligned controls.
  bool FixAlign() const { return FFixAlign; }
  void SetFixAlign(bool Value);

  // Whether the dock paints a background of its own (the base: a background bitmap).
  virtual bool UsingBackground();
  // Paints the dock's background on DC over DrawRect: the dock's client rectangle in DC's
  // coordinates (a docked window passes it offset by its own position).
  virtual void DrawBackground(HDC DC, const vcl::TRect& DrawRect);
  // Whether the docking drag may drop Window here.
  virtual bool Accepts(TTBCustomDockableWindow* Window);
  // Places the shown windows: rows, positions, sizes, and the dock's thickness (PlaceWindows),
  // with the arrangement suspended meanwhile. Deferred while suspended or loading.
  virtual void ArrangeToolbars();

  // Suspends the arrangement; the last EndUpdate runs it when one was asked for meanwhile.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  bool ArrangeNeeded() const { return FArrangeNeeded; }
  // The next arrangement writes the effective rows and positions back to DockRow and DockPos
  // and orders the window list by them.
  bool CommitNewPositions() const { return FCommitNewPositions; }
  void SetCommitNewPositions(bool Value) { FCommitNewPositions = Value; }

  // The docked windows, in the dock's order (ties of DockPos keep it).
  const std::vector<TTBCustomDockableWindow*>& DockList() const { return FDockList; }
  // The docked windows that take part in the arrangement: visible and not being destroyed.
  std::vector<TTBCustomDockableWindow*> ShownWindows() const;
  bool IsShown(const TTBCustomDockableWindow* Window) const;

  // The window a docking drag is moving over the dock, and whether it moves along the row it
  // is in (rather than to another row or dock).
  TTBCustomDockableWindow* DraggingWindow() const { return FDraggingWindow; }
  bool DragMovingAlongRow() const { return FDragMovingAlongRow; }
  void SetDragState(TTBCustomDockableWindow* Window, bool MovingAlongRow);

  // Lengths along and across the dock: the non-client part, the client part, and the whole.
  int NonClientLength() const;
  int NonClientThickness() const;
  int ClientLength() const;
  int Thickness() const;
  // Makes the dock's client part Value thick.
  void SetThickness(int Value);

  void Loaded() override;

 protected:
  void Dispatch(vcl::TMessage& Message) override;
  void ValidateInsert(vcl::TComponent* AComponent) override;
  // Without the class's full redraw on a size change: the background does not depend on the
  // dock's size (a dock whose background does invalidates itself in Resize).
  void CreateParams(vcl::TCreateParams& Params) override;
  // The resize notification: a new length re-arranges the windows.
  void Resize() override;

  // What the arrangement does. A derived dock may replace it wholly; it sets each shown window's
  // effective placement and bounds, which the docking drag reads the rows from.
  virtual void PlaceWindows();
  // The order rows and positions are written back in when committing.
  void CommitPositions(const std::vector<TTBCustomDockableWindow*>& Shown);
  // Invalidates the docked windows with their frames (the background behind them changed).
  void InvalidateDockedWindows();

  std::vector<TTBCustomDockableWindow*> FDockList;
  int FUpdateCount = 0;
  bool FArrangeNeeded = false;
  bool FCommitNewPositions = false;

 private:
  friend class TTBDockingDrag;

  void WindowInserted(TTBCustomDockableWindow* Window);
  void WindowRemoved(vcl::TControl* Control);
  void UpdateAlign();
  void FramesChanged();

  TTBDockPosition FPosition = dpTop;
  bool FAllowDrag = true, FBackgroundOnToolbars = true, FFixAlign = false;
  std::unique_ptr<vcl::TBitmap> FBackground;
  TTBCustomDockableWindow* FDraggingWindow = nullptr;
  bool FDragMovingAlongRow = false;
  int FLastLength = -1;
};

// The docks of Form, in the order of its control tree (depth first).
std::vector<TTBDock*> FindDocks(vcl::TWinControl* Form);

}  // namespace tb
